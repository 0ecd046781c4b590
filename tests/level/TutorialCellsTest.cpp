// The shipped levels that start a board tutorial: each step's move, played as the player would
// through the tutorial's gate, is taken and does what the step shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "field/CellData.h"
#include "field/FieldData.h"
#include "match/live/GameField.h"
#include "field/ItemData.h"
#include "field/BoosterInput.h"
#include "match/live/InputManager.h"
#include "engine/core/Scene.h"
#include "level/GameController.h"
#include "level/GameScene.h"
#include "harness/autoplay/TutorialAutoplay.h"
#include "tutorial/TutorialFixture.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// One step that asks for a move: `line` are the cells whose pieces the move takes away. With
// `bonus` the step sets off the bonus standing on the one cell of `line`.
struct StepCase {
  // Level, tutorial id and step index together are the key by which the test looks up its row; a
  // step reached without a row fails the test.
  int level, tutorial;
  int step;
  Cells line;
  bool bonus = false;
};

std::string Name(const StepCase& c) {
  return "level " + std::to_string(c.level) + " tutorial " + std::to_string(c.tutorial) + " step " +
         std::to_string(c.step);
}

// The board row by row: a chip's colour number, B a bonus, # another piece, . an empty cell, X no cell.
std::string Dump(const FieldData& data) {
  std::string text;
  for (int y = 1; y + 1 < data.FieldHeight(); ++y) {
    for (int x = 1; x + 1 < data.fieldWidth; ++x) {
      const CellData* cell = data.GetCellByCoords(x, y);
      const ItemData* item = cell->itemData;
      if (!cell->exist) text += 'X';
      else if (!item) text += '.';
      else if (item->gameItem == GameItem::ColorChip) text += std::to_string(static_cast<int>(item->itemColor));
      else text += item->IsBonus() ? 'B' : '#';
    }
    text += '\n';
  }
  return text;
}

class TutorialCellsTest : public TutorialLevelFixture,
                          public ::testing::WithParamInterface<std::tuple<int, unsigned>> {
 protected:
  // Compares addresses only and never reads through `item`, so it can be asked about a piece the
  // board has already dropped.
  static bool Alive(const FieldData& data, const ItemData* item) {
    return std::find(data.itemsData.begin(), data.itemsData.end(), item) != data.itemsData.end();
  }
};

// Every shipped step that asks for a move on the board.
const StepCase kSteps[] = {
    {1, 1, 0, {{3, 2}, {4, 2}, {5, 2}}},
    {2, 3, 0, {{1, 5}}, true},
    {2, 3, 1, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
    {2, 3, 2, {{5, 4}}, true},
    {3, 4, 0, {{5, 2}, {6, 2}, {7, 2}, {6, 3}, {6, 4}}},
    {3, 4, 1, {{6, 4}}, true},
    {4, 5, 0, {{8, 1}, {9, 1}, {8, 2}, {9, 2}}},
    {4, 5, 1, {{8, 2}}, true},
    {5, 6, 0, {{4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}},
    {5, 6, 1, {{6, 2}}, true},
};

// Waits for a calm board, notes the pieces the step's row names, lets the autoplay act, waits
// again and checks that those pieces are gone. This repeats until the tutorial ends, a check fails
// or the frames run out.
TEST_P(TutorialCellsTest, EachStepsMoveIsTakenAndClearsTheCellsItShows) {
  const auto [level, seed] = GetParam();
  // Seeded before the level opens, so that random draws made while opening it follow the seed too.
  engine::Random::Seed(seed);
  player.gameLevel = level;
  TutorialManager& m = Manager();
  GameScene* scene = Open(level);
  ASSERT_TRUE(scene->Game());
  ASSERT_TRUE(m.ActiveTutorial());
  Tutorial& tutorial = *m.ActiveTutorial();
  int frames = 0, calm = 0;
  // At most 7200 waiting frames; those spent settling after a move are not counted.
  while (m.TutorialIsActive() && frames < 60 * 120) {
    GameController* game = scene->Game();
    GameField* field = game->ActiveGameField();
    // Counts frames in a row: one frame with the tutorial hidden, input shut or the board moving
    // puts it back to 0, and the move waits for 30.
    calm = m.TutorialIsShow() && game->InputOpen() && scene->OwnBoard().FieldIsCalm(*field) ? calm + 1 : 0;
    if (calm < 30) {
      Step();
      ++frames;
      continue;
    }
    // A copy, because the action below may advance the tutorial's own index and the two are
    // compared afterwards.
    const int stepIndex = tutorial.stepIndex;
    const StepCase* row = nullptr;
    for (const StepCase& c : kSteps)
      if (c.level == level && c.tutorial == tutorial.id && c.step == stepIndex) row = &c;
    ASSERT_TRUE(row) << "no row for tutorial " << tutorial.id << " step " << stepIndex;
    SCOPED_TRACE(Name(*row));
    FieldData& data = *field->fieldData;
    const std::string before = Dump(data);
    const TutorialStep& step = tutorial.steps[static_cast<size_t>(stepIndex)];
    // The pieces that stand on the line's cells once the step's two cells have swapped.
    auto pieceFor = [&](std::pair<int, int> at) {
      // The lookup runs before the swap, so a swapped cell is read from its partner: with swipe
      // cells (5, 1) and (5, 2), asking for (5, 2) gives the piece now on (5, 1). Other cells, and
      // steps without exactly two swipe cells, are read in place.
      if (step.swipeCells.size() == 2) {
        if (at == step.swipeCells[0]) at = step.swipeCells[1];
        else if (at == step.swipeCells[1]) at = step.swipeCells[0];
      }
      CellData* cell = data.GetCellByCoords(at.first, at.second);
      return cell ? cell->itemData : nullptr;
    };
    if (row->bonus) {
      CellData* cell = data.GetCellByCoords(row->line[0].first, row->line[0].second);
      ASSERT_TRUE(cell && cell->itemData && cell->itemData->IsBonus()) << "no bonus on the step's cell\n" << before;
    }
    // Pieces are remembered by pointer, since after the move a refill may stand on the same cells.
    // Their order matches `line`, so the index finds the cell for the message.
    std::vector<ItemData*> pieces;
    for (const auto& at : row->line) {
      // A bonus is read where it stands, without the swap. The cell is not tested here: the check
      // above did so for the first cell, the only one a bonus row lists.
      ItemData* piece = row->bonus ? data.GetCellByCoords(at.first, at.second)->itemData : pieceFor(at);
      ASSERT_TRUE(piece) << "no piece for (" << at.first << ", " << at.second << ")\n" << before;
      if (!row->bonus) {
        EXPECT_EQ(piece->gameItem, GameItem::ColorChip) << before;
        // The first piece sets the colour that the rest of the line must share.
        if (!pieces.empty()) {
          EXPECT_EQ(piece->itemColor, pieces[0]->itemColor) << "(" << at.first << ", " << at.second << ")\n" << before;
        }
      }
      pieces.push_back(piece);
    }
    TutorialAutoplay::Act(m, field);
    // A move on the last step ends the tutorial instead of raising the index, so either outcome
    // counts as taken.
    EXPECT_TRUE(!m.TutorialIsActive() || tutorial.stepIndex != stepIndex) << "the step's move was refused\n" << before;
    // Up to 1200 frames for 30 calm ones in a row. Running out is no failure in itself; the piece
    // checks follow either way.
    for (int i = 0, still = 0; i < 60 * 20 && still < 30; ++i) {
      still = scene->OwnBoard().FieldIsCalm(*field) ? still + 1 : 0;
      Step();
    }
    for (size_t i = 0; i < pieces.size(); ++i)
      EXPECT_FALSE(Alive(data, pieces[i])) << "(" << row->line[i].first << ", " << row->line[i].second
                                          << ") still holds its piece\nbefore:\n" << before << "after:\n" << Dump(data);
    // The expectations above don't stop the test, so this keeps a failed step from being played on
    // or repeated.
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_FALSE(m.TutorialIsActive()) << "stuck at step " << tutorial.stepIndex;
}

// The booster tutorials: the first step's continue object chooses the booster, the second is
// its use on the cells the step cuts out.
struct BoosterCase {
  int level, tutorial;
  BoosterType booster;
};

class BoosterTutorialTest : public TutorialLevelFixture, public ::testing::WithParamInterface<BoosterCase> {};

// Acts on every frame with open input, while watching for the selection and for the drop in the
// booster count.
TEST_P(BoosterTutorialTest, TheBoosterIsChosenAndUsedOnCellsOfTheBoardAndTheTutorialEnds) {
  const BoosterCase& c = GetParam();
  engine::Random::Seed(1);
  player.gameLevel = c.level;
  // Exactly one of each, so a final count of 0 means the booster was used.
  player.hammers = player.hands = player.verticalLines = player.horizontalLines = 1;
  TutorialManager& m = Manager();
  GameScene* scene = OpenWithBoosters(c.level);
  ASSERT_TRUE(scene && scene->Game());
  ASSERT_TRUE(m.ActiveTutorial());
  Tutorial& tutorial = *m.ActiveTutorial();
  ASSERT_EQ(tutorial.id, c.tutorial);
  GameField* field = scene->Game()->ActiveGameField();
  // Checks the cells of all steps before anything is played; steps without swipe cells add
  // nothing.
  for (const TutorialStep& step : tutorial.steps)
    for (const auto& [x, y] : step.swipeCells) {
      const CellData* cell = TutorialManager::BoardCell(field, x, y);
      EXPECT_TRUE(cell && cell->exist) << "(" << x << ", " << y << ") is not on the board";
    }
  UserDataManager& users = *UserDataManager::Instance();
  bool chosen = false;
  for (int frames = 0; m.TutorialIsActive() && frames < 60 * 60; ++frames) {
    Step();
    auto* input = engine::SceneManager::FindObjectOfType<InputManager>();
    ASSERT_TRUE(input && input->boosters);
    // Looked at before this frame's action, so a choice made by the previous action is seen before
    // the booster can be spent. The flag stays set once the selection is gone.
    if (tutorial.stepIndex == 1 && input->boosters->SelectedBooster() == c.booster) chosen = true;
    if (!scene->Game()->InputOpen()) continue;
    // Taken right before the action, so a lower count after it is due to that call.
    const int owned = users.GetBoosterAmount(c.booster);
    TutorialAutoplay::Act(m, scene->Game()->ActiveGameField());
    if (users.GetBoosterAmount(c.booster) < owned) {
      EXPECT_TRUE(!m.TutorialIsActive() || tutorial.stepIndex > 1) << "the booster's use left the step";
    }
  }
  EXPECT_FALSE(m.TutorialIsActive()) << "stuck at step " << tutorial.stepIndex;
  EXPECT_TRUE(chosen) << "the step's continue press did not choose the booster";
  StepSeconds(2);  // the hammer lands
  EXPECT_EQ(users.GetBoosterAmount(c.booster), 0) << "the booster was not used";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoosterTutorialTest,
                         ::testing::Values(BoosterCase{8, 8, BoosterType::Hammer}, BoosterCase{14, 9, BoosterType::Hand},
                                           BoosterCase{17, 10, BoosterType::VerticalLine},
                                           BoosterCase{19, 11, BoosterType::HorizontalLine}),
                         [](const auto& info) { return "Tutorial" + std::to_string(info.param.tutorial); });

// `Range` leaves out its end, so the seeds are 1 to 8: five levels give 40 tests.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, TutorialCellsTest,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5), ::testing::Range(1u, 9u)),
                         [](const auto& info) {
                           // Level and seed are both in the name because googletest needs unique
                           // names, as in Level2Seed3.
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace

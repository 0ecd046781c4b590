// What the live board reports to the level's event counts: pieces made in play and dropped by
// generators, the dead of a bonus-making match, and what colour bombs gather.
#include <gtest/gtest.h>

#include <vector>

#include "field/FieldData.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/bonuses/BonusesActivator.h"
#include "level/GoalHitHooks.h"
#include "level/LevelEvents.h"
#include "liveboard/AsciiBoard.h"

namespace {

using Counts = LevelEvents::Counts;
using E = EventEntityType;

// The gathering reports that reach the hooks behind the level's, with their amounts.
struct GatherReports : HitRecorder {
  std::vector<int> amounts;
  void CountGameItemAffectedByRainbow(engine::Vector3, int amount) override { amounts.push_back(amount); }
};

class LevelEventCountsTest : public AsciiBoardTest {
 protected:
  void Listen() {
    hooks.events = &counts;
    hooks.next = &reports;
    board.hitHooks = &hooks;
  }
  void TearDown() override {
    for (int s = 0; s < 300; ++s) Advance(1.0f / 60);
    board.hitHooks = &recorder;
    AsciiBoardTest::TearDown();
  }
  void Settle(int frames = 60) {
    for (int s = 0; s < frames; ++s) Advance(1.0f / 60);
  }

  GoalHitHooks hooks;
  GatherReports reports;
  BoardBonuses bonuses;
  Counts counts;
};

// A piece made in play and a piece a generator drops count as the kind they are.
TEST_F(LevelEventCountsTest, PiecesMadeInPlayAndDroppedByGeneratorsCount) {
  struct Case {
    GameItem kind;
    bool generated;
    Counts expected;
  };
  const Case cases[] = {
      {GameItem::Airplane, false, {{E::AirplaneInit, 1}, {E::BonusInit, 1}}},
      {GameItem::ColorBomb, false, {{E::BonusInit, 1}}},
      {GameItem::Jelly, false, {}},
      {GameItem::LineHorizontal, true, {{E::RocketInit, 1}, {E::BonusInit, 1}}},
      {GameItem::Bomb, true, {{E::BonusInit, 1}}},
      {GameItem::ColorChip, true, {}},
  };
  for (const Case& c : cases) {
    GameField* f = Draw({"* * *", "* * *", "* * *"});
    Listen();
    counts.clear();
    CellData* cell = Cell(1, 0);
    if (c.generated) {
      if (ItemData* old = cell->itemData) {
        f->fieldData->RemoveItem(old);
        cell->itemData = nullptr;
      }
      ItemData* item = f->fieldData->Make<ItemData>(c.kind, ItemColor::Red);
      ASSERT_NE(board.GenerateItem(*f, item, *cell, true, 0), nullptr);
    } else {
      ASSERT_NE(f->CreateItem(c.kind, cell->cellView.Get(), true), nullptr);
    }
    EXPECT_EQ(counts, c.expected) << BoardEnum::Name(c.kind) << (c.generated ? " generated" : " made");
    Settle();
    board.hitHooks = &recorder;
  }
}

// A match that makes a bonus reports its dead after the bonus is placed, with the first cell's
// kind and colour: when that first cell is the bonus's own, the report carries the bonus and no
// chip counts. Blocked cells are left out of the amount.
TEST_F(LevelEventCountsTest, ABonusMatchCountsItsDeadByTheFirstCellAfterTheBonusIsPlaced) {
  bonuses.Attach(board);
  struct Case {
    const char* what;
    int bonusColumn;  // the swiped cell, where the bonus goes
    bool chainOnLast;
    Counts expected;
  };
  const Case cases[] = {
      {"bonus in the first cell", 0, false, {{E::RocketInit, 1}, {E::BonusInit, 1}}},
      {"bonus in the last cell", 3, false, {{E::RocketInit, 1}, {E::BonusInit, 1}, {E::ColorChipRed, 4}}},
      {"a chained cell is left out", 1, true, {{E::RocketInit, 1}, {E::BonusInit, 1}, {E::ColorChipRed, 3}}},
  };
  for (const Case& c : cases) {
    GameField* f = Draw({std::string("* * * ") + (c.chainOnLast ? "r/C1" : "*") + " *", "* * * * *", "* * * * *"});
    for (int x = 0; x < 4; ++x) Item(x, 0)->itemColor = ItemColor::Red;
    Listen();
    counts.clear();
    std::vector<CellData*> swiped{Cell(c.bonusColumn, 0)};
    ASSERT_TRUE(board.MakeCombinations(*f, {Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(3, 0)}, &swiped)) << c.what;
    EXPECT_EQ(counts, c.expected) << c.what;
    Settle();
    board.hitHooks = &recorder;
  }
}

// A bomb fired by a colour-bomb match reports what its blast gathered once, at its cell; the
// same blast outside such a match gathers nothing.
TEST_F(LevelEventCountsTest, AColourBombMatchBlastReportsWhatItGathered) {
  bonuses.Attach(board);
  for (bool rainbowMatch : {true, false}) {
    GameField* f = Draw({"r g b", "y r g", "b y r"});
    Listen();
    counts.clear();
    reports.amounts.clear();
    const int gathered = BonusesActivator::For(*f)->ActivateBomb(Cell(1, 1), 999, 0, nullptr, rainbowMatch);
    if (rainbowMatch) {
      EXPECT_EQ(gathered, 9);
      EXPECT_EQ(reports.amounts, std::vector<int>{9});
      EXPECT_EQ(counts[E::GatherByRainbow], 9);
    } else {
      EXPECT_TRUE(reports.amounts.empty());
      EXPECT_EQ(counts.count(E::GatherByRainbow), 0u);
    }
    Settle(120);
    board.hitHooks = &recorder;
  }
}

// A colour bomb reports each bolt on its own, one cell at a time.
TEST_F(LevelEventCountsTest, AColourBombReportsOneCellPerBolt) {
  bonuses.Attach(board);
  GameField* f = Draw({"r g r", "g b g", "r g r"});
  f->CreateItem(GameItem::ColorBomb, Cell(1, 1)->cellView.Get(), true);
  Settle(30);
  Listen();
  BonusesActivator::For(*f)->ActivateColorBomb(*Item(1, 1));
  Settle(30);
  int targets = 0;
  for (const CellData& c : f->fieldData->cellsData) targets += c.itemData && c.itemData->colorBombTarget;
  ASSERT_EQ(targets, 4);
  EXPECT_EQ(reports.amounts, std::vector<int>(4, 1));
  EXPECT_EQ(counts, (Counts{{E::GatherByRainbow, 4}}));
}

}  // namespace

// Bonus creation from a match: the statistics of the kind made, goals and plaid goals counted
// per chip with its delay, the chips killed but the receiving one, and the new piece.
#include <algorithm>

#include "BonusBoardFixture.h"
#include "field/GameParameters.h"
#include "match/bonuses/BombBonus.h"
#include "match/bonuses/BonusMaker.h"
#include "match/bonuses/LineBonus.h"
#include "engine/core/GameObject.h"
#include "match/views/Deformations.h"

namespace {
// Bonus firing as the board's hooks, with a goals panel that wants red chips.
class FakeGoals : public BoardBonuses {
 public:
  // One reported count. UpdatePlaids is passed no kind, so its entries are stored as ColorChip.
  struct Update {
    GameItem kind;
    ItemColor color;
    int count;
    float delay;
  };
  ItemColor goalColor = ItemColor::Red;
  // With None the plaids refuse the red chips until a test sets another colour.
  ItemColor plaidColor = ItemColor::None;
  std::vector<Update> goals, plaids;

  // The call is recorded whether or not the colour is wanted, so a test can also count the refused
  // offers.
  bool UpdatePlaids(GameField&, ItemColor color, int count, float delay) override {
    plaids.push_back({GameItem::ColorChip, color, count, delay});
    return color == plaidColor;
  }
  bool ContainsGoal(GameItem kind, ItemColor color) override {
    return kind == GameItem::ColorChip && color == goalColor;
  }
  // Nothing is filtered here: an entry for an unwanted colour would show that the caller had not
  // heeded ContainsGoal.
  void UpdateGoal(GameItem kind, ItemColor color, int count, float delay) override {
    goals.push_back({kind, color, count, delay});
  }
};
}  // namespace

// Two BoardBonuses objects are in play: `bonuses` makes the piece and keeps the statistics, while
// `goals` stands in as the board's hooks and receives the goal and plaid counts.
class BonusMakerTest : public BonusBoardTest {
 protected:
  // Four red chips in picture row 1; the bonus goes to picture (1, 1).
  GameField* BuildRow() {
    GameField* f = BuildAscii({"....",
                               "....",
                               "...."});
    // BuildAscii attaches `bonuses` to the board, so the fake is put in as the hooks only
    // afterwards.
    board.hitHooks = &goals;
    for (int x = 0; x < 4; ++x) {
      At(f, x, 1)->itemData->itemColor = ItemColor::Red;
      // The cells are appended, left to right. A test that builds more than one row must clear the
      // list first, or it would keep pointers into the old field.
      cells.push_back(At(f, x, 1));
    }
    return f;
  }
  FakeGoals goals;
  std::vector<CellData*> cells;
};

TEST_F(BonusMakerTest, ChipsAreCountedForGoalsWithTheirDelayAndAllButTheReceivingOneKilled) {
  GameField* f = BuildRow();
  goals.plaidColor = ItemColor::Red;
  std::vector<ItemData*> chips;
  // Taken before the match, since the cells' items are about to change. A Ref reads as null once
  // its view is destroyed, which the end of the test relies on.
  std::vector<engine::Ref<ItemView>> views;
  for (CellData* c : cells) {
    chips.push_back(c->itemData);
    views.emplace_back(c->itemData->itemView.Get());
  }
  bonuses.MakeBonus(*f, cells, At(f, 1, 1), GameItem::LineHorizontal);
  const GameParameters& p = GameParameters::Instance();

  ASSERT_EQ(goals.goals.size(), 4u);
  ASSERT_EQ(goals.plaids.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // The delays are staggered by place in the list: the first chip waits only the flight time,
    // the fourth three chipDieDelay more. The receiving chip counts too, hence four entries.
    float delay = p.chipDieDelay * static_cast<float>(i) + p.chipFlyToPlaidGoalTime;
    EXPECT_NEAR(goals.goals[i].delay, delay, 1e-5) << i;
    EXPECT_NEAR(goals.plaids[i].delay, delay, 1e-5) << i;
    EXPECT_EQ(goals.goals[i].count, 1);
    EXPECT_EQ(goals.goals[i].color, ItemColor::Red);
    EXPECT_TRUE(views[i]->flyToGoal) << i;
  }
  auto kills = recorder.Of("KillItem");
  ASSERT_EQ(kills.size(), 3u) << "not the receiving chip";
  for (const auto& k : kills) {
    // Picture column 1 is data column 2, the receiving cell.
    EXPECT_NE(k.x, 2);
    // No frame has passed since MakeBonus, so subtracting Now() gives back the plain delay. It is
    // the same for all three chips, unlike the staggered goal counts.
    EXPECT_NEAR(k.at - Now(), p.combinationRemoveDataDelay, 1e-4);
    EXPECT_NEAR(k.removeAt - Now(), p.combinationRemoveDataDelay, 1e-4);
  }
  EXPECT_FALSE(chips[1]->killed) << "the receiving chip dies with its view, not by a kill";
  EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), chips[1]), 0);

  // The new item takes the cell within the call itself, before the merge has played.
  ItemData* bonus = At(f, 1, 1)->itemData;
  ASSERT_TRUE(bonus && bonus != chips[1]);
  EXPECT_EQ(bonus->gameItem, GameItem::LineHorizontal);
  EXPECT_EQ(bonus->itemColor, ItemColor::None);
  EXPECT_FALSE(bonus->activated);
  EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), bonus), 1);
  auto* line = dynamic_cast<LineBonus*>(bonus->itemView.Get());
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->horizontal);
  EXPECT_TRUE(line->GetComponent<AppearanceDeformation>()) << "the new piece grows in";
  EXPECT_EQ(bonuses.counters.matchHorizontal, 1);
  EXPECT_TRUE(engine::GameObject::Find("BonusMaker"));

  // Thirty frames are half a second, well past the merge.
  Step(30);  // makeBonusTime 0.2 s
  EXPECT_FALSE(engine::GameObject::Find("BonusMaker")) << "the merge ends and its object goes";
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(views[i].Get()) << "chip view " << i;
  EXPECT_EQ(At(f, 1, 1)->itemData, bonus);
  EXPECT_TRUE(bonus->itemView.Get());
}

// The chips are red and the panel wants blue, so no goal may be updated.
TEST_F(BonusMakerTest, ChipsOfNoGoalAreNotCounted) {
  GameField* f = BuildRow();
  goals.goalColor = ItemColor::Blue;
  bonuses.MakeBonus(*f, cells, At(f, 1, 1), GameItem::Bomb);
  EXPECT_TRUE(goals.goals.empty());
  EXPECT_EQ(goals.plaids.size(), 4u) << "every chip is offered to the plaids";
}

TEST_F(BonusMakerTest, EachKindMadeCountsItsOwnStatisticAndGetsItsView) {
  struct Case {
    GameItem kind;
    // A pointer to member lets one loop name the counter that each kind should raise.
    int MatchCounters::*counter;  // null: no statistic
  } cases[] = {{GameItem::LineHorizontal, &MatchCounters::matchHorizontal},
               {GameItem::LineVertical, &MatchCounters::matchVertical},
               {GameItem::Bomb, &MatchCounters::match5},
               {GameItem::BigBomb, &MatchCounters::match6},
               {GameItem::MegaBomb, &MatchCounters::match7},
               {GameItem::ColorBomb, nullptr},
               {GameItem::Airplane, nullptr},
               {GameItem::Rainbow, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // BuildRow appends to the cells, and the counters add up over calls, so both start afresh for
    // each kind.
    cells.clear();
    bonuses.counters = {};
    GameField* f = BuildRow();
    bonuses.MakeBonus(*f, cells, At(f, 1, 1), c.kind);
    MatchCounters expected;
    if (c.counter) expected.*(c.counter) = 1;
    const MatchCounters& got = bonuses.counters;
    // All five counters are compared, so raising a wrong one fails as well as missing the right
    // one.
    EXPECT_EQ(got.matchHorizontal, expected.matchHorizontal);
    EXPECT_EQ(got.matchVertical, expected.matchVertical);
    EXPECT_EQ(got.match5, expected.match5);
    EXPECT_EQ(got.match6, expected.match6);
    EXPECT_EQ(got.match7, expected.match7);
    ItemData* bonus = At(f, 1, 1)->itemData;
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->gameItem, c.kind);
    EXPECT_EQ(bonus->activateOnMatchFind, c.kind == GameItem::Rainbow) << "a rainbow fires at its next match check";
    if (c.kind == GameItem::LineVertical) {
      auto* line = dynamic_cast<LineBonus*>(bonus->itemView.Get());
      ASSERT_TRUE(line);
      EXPECT_FALSE(line->horizontal);
    }
    if (c.kind == GameItem::Bomb) {
      EXPECT_TRUE(dynamic_cast<BombBonus*>(bonus->itemView.Get()));
    }
    // Lets the merge finish before its field is cleared.
    Step(30);
    f->Clear();
  }
}

TEST_F(BonusMakerTest, AMatchOfFourOnTheLiveBoardBecomesOnePieceThatLandsAndFires) {
  GameField* f = BuildRow();
  // Here the board itself picks the kind and the receiving cell, so the checks count pieces and
  // sum the counters instead of naming one.
  board.MakeCombinations(*f, cells, nullptr);
  int pieces = 0;
  for (CellData* c : cells)
    if (c->itemData && c->itemData->IsBonus()) ++pieces;
  ASSERT_EQ(pieces, 1);
  const MatchCounters& n = bonuses.counters;
  EXPECT_EQ(n.matchHorizontal + n.matchVertical + n.match5 + n.match6 + n.match7, 1);
  Step(120);
  ItemData* bonus = nullptr;
  // The piece may have moved in those two seconds, so the whole board is searched, not just the
  // matched row.
  for (CellData& c : f->fieldData->cellsData)
    if (c.itemData && c.itemData->IsBonus()) bonus = c.itemData;
  ASSERT_TRUE(bonus) << "the piece stays on the board";
  EXPECT_TRUE(board.FieldIsCalm(*f));
  // The tap comes last because it sets the piece off, and the check for calm must see the board at
  // rest.
  EXPECT_TRUE(hub->Tap(*bonus->cellData)) << "it has landed and can be tapped";
}

// Start packs and the win streak: the streak's bookkeeping by the server (levels 14 and 15,
// chest levels, the clamp at 3), the pieces each pack and streak level puts on the board, what
// the level start queues, the placement on a live field, and the pack buttons.
#include <gtest/gtest.h>

#include <array>

#include "match/live/GameField.h"
#include "field/ItemData.h"
#include "bonuses/BonusBoardFixture.h"
#include "inprocess/LocalServerFixture.h"
#include "level/GameCounters.h"
#include "level/LevelLaunch.h"
#include "level/StartBonuses.h"
#include "match/views/ItemView.h"
#include "match/views/SpecialDeformations.h"
#include "match/views/ViewDeformationController.h"
#include "client/GameFlowServices.h"
#include "rules/TimeUtil.h"
#include "protocol/UserData.h"

namespace {

using inprocess_test::LocalServerTest;
const GameItem LH = GameItem::LineHorizontal, LV = GameItem::LineVertical, A = GameItem::Airplane,
               B = GameItem::Bomb, C = GameItem::ColorBomb;

// Seeds the stored profile with a streak and reads it back after a server request. `WinStack` is
// the streak held now, and `LastWinStack` is the one the level in play was started with.
class StreakServerTest : public LocalServerTest {
 protected:
  // Writes every value the streak rules look at, so cases can follow one another in a single test
  // without carrying anything over.
  void Streak(int gameLevel, int winStack, int lastWinStack, bool chestActive = false) {
    Edit([&](UserData& p) {
      p.GameLevel = gameLevel;
      p.Boosters->WinStack = winStack;
      p.Boosters->LastWinStack = lastWinStack;
      p.Live->EnergyAmount = 5;
      if (chestActive) {
        p.UserChestLevels = UserChestLevels{};
        p.UserChestLevels->State = static_cast<int>(ChestsState::Active);
        p.UserChestLevels->LevelGroup = 1;
        p.UserChestLevels->Level = 3;
        // One hour after the fixture's start time, in milliseconds, so the chest event is still
        // running when the request arrives.
        p.UserChestLevels->EndTime = inprocess_test::kStartTime + 3600 * 1000;
      } else {
        // Cleared explicitly, because an earlier call may have left an active chest event in the
        // profile.
        p.UserChestLevels.reset();
      }
    });
  }
  // Returns `WinStack` first and `LastWinStack` second; the expected pairs below follow that
  // order.
  std::pair<int, int> Stored() {
    UserData p = StoredProfile();
    return {p.Boosters->WinStack, p.Boosters->LastWinStack};
  }
};

// The level being left decides: a win that leaves 14 gives nothing, one that leaves 15 starts
// the streak; a win at 3 stays at 3.
TEST_F(StreakServerTest, AWinRaisesTheStreakAboveLevel14UpToThree) {
  // A win sets `WinStack` to `LastWinStack` plus one, held between 0 and 3. From 2 it becomes 3,
  // from 5 it is cut to 3, and from -2 it gives 0 and not -1.
  struct Case {
    int gameLevel, last, winStack;
  } cases[] = {{14, 0, 0}, {14, 2, 0}, {15, 0, 1}, {15, 2, 3}, {40, 3, 3}, {40, 5, 3}, {40, -2, 0}};
  for (const Case& c : cases) {
    Streak(c.gameLevel, 0, c.last);
    Ask<APILevelCompleteMessage>("level_complete");
    // `LastWinStack` ends at 0 in every case, including the wins at level 14 that give no streak.
    EXPECT_EQ(Stored(), std::make_pair(c.winStack, 0)) << c.gameLevel << "/" << c.last;
  }
}

TEST_F(StreakServerTest, AStartSpendsTheStreakAndAChestLevelNeitherRaisesNorResetsIt) {
  Streak(40, 2, 0);
  Ask<APIStartLevelMessage>("level_start");
  // The start moves the 2 from `WinStack` to `LastWinStack`. Only a win brings it back, one
  // higher.
  EXPECT_EQ(Stored(), std::make_pair(0, 2)) << "a loss now would keep nothing";
  // An ordinary win from these values would store 2 and 0, so the 1 left in `LastWinStack` is what
  // shows that the completion was skipped.
  Streak(40, 2, 1, true);
  Ask<APILevelCompleteMessage>("level_complete");
  EXPECT_EQ(Stored(), std::make_pair(2, 1)) << "a chest level's completion leaves both";
  Streak(40, 2, 0, true);
  Ask<APIStartLevelMessage>("level_start");
  EXPECT_EQ(Stored(), std::make_pair(0, 2)) << "but its start still spends it";
}

TEST(StartBonusRulesTest, PiecesOfEachPackAndStreakLevel) {
  // A draw above one half gives the horizontal line here, the reverse of
  // `PriceUtils::GetStartBoosters`, where it gives the vertical one. Exactly 0.5 falls on the
  // other side in both.
  EXPECT_EQ(StartBonusRules::PackPiece(0, 0.51f), LH);
  EXPECT_EQ(StartBonusRules::PackPiece(0, 0.5f), LV);
  EXPECT_EQ(StartBonusRules::PackPiece(1, 0), B);
  EXPECT_EQ(StartBonusRules::PackPiece(2, 0), C);
  EXPECT_EQ(StartBonusRules::PackPiece(3, 0), GameItem::None);
  // Each streak level adds one piece to those of the level before. Outside 1 to 3 the list is
  // empty; a level of 4 is not cut down to 3.
  struct Case {
    int level;
    std::vector<GameItem> pieces;
  } cases[] = {{0, {}}, {1, {A, LH}}, {2, {A, LH, B}}, {3, {A, LH, B, C}}, {4, {}}, {-1, {}}};
  for (const Case& c : cases) EXPECT_EQ(StartBonusRules::GetStackBoosters(c.level, 0.9f), c.pieces) << c.level;
  EXPECT_EQ(StartBonusRules::GetStackBoosters(1, 0.5f), (std::vector<GameItem>{A, LV}));
}

TEST(StartBonusRulesTest, TheStreakGivesBonusesFromLevel15OutsideChestLevelsUnlessSwitchedOff) {
  UserData p;
  p.GameLevel = 14;
  EXPECT_FALSE(StartBonusRules::StackBonusesAvailable(p));
  p.GameLevel = 15;
  EXPECT_TRUE(StartBonusRules::StackBonusesAvailable(p));
  // The cheat switches are static and outlive this test, so each is put back before the next check
  // or test depends on it.
  StartBonusRules::stackBonusDisableByCheat = true;
  EXPECT_FALSE(StartBonusRules::StackBonusesAvailable(p));
  StartBonusRules::stackBonusDisableByCheat = false;
  // Level 3 is far below the limit of 15, so only the override can make the bonuses available.
  p.GameLevel = 3;
  StartBonusRules::stackBonusOverrideByCheat = true;
  EXPECT_TRUE(StartBonusRules::StackBonusesAvailable(p));
  StartBonusRules::stackBonusOverrideByCheat = false;
}

TEST(StartBonusRulesTest, ColourBombsGoFirstAndApartWhileACellAllowsIt) {
  // The other pieces keep their order among themselves: B came before LH and still does.
  EXPECT_EQ(StartBonusRules::ColorBombsFirst({B, C, LH, C}), (std::vector<GameItem>{C, C, B, LH}));
}

// Opens a live board from a text picture and steps time while the placer puts the queued bonuses
// on it.
class PlacementTest : public BonusBoardTest {
 protected:
  // `placer` follows the board opened last. Its hooks are replaced so that no tutorial blocks the
  // placement, no sound plays and each showing of the mascot is counted.
  GameField* Open(const std::vector<std::string>& picture) {
    GameField* f = BuildAscii(picture);
    placer = StartBonusPlacer::For(*f);
    placer->tutorialActive = [] { return false; };
    placer->playSound = [](const char*, float) {};
    placer->showWinStackDog = [this] { ++dogs; };
    return f;
  }
  int Count(GameField* f, GameItem kind) {
    int n = 0;
    // Cells without a piece have a null `itemData`, hence the test before the read.
    for (const CellData& c : f->fieldData->cellsData) n += c.itemData && c.itemData->gameItem == kind;
    return n;
  }
  void StepFor(double seconds) {
    // The small margin keeps rounding in the summed step times from adding one step too many.
    const double end = Now() + seconds;
    while (Now() < end - 1e-6) Step();
  }
  StartBonusPlacer* placer = nullptr;
  int dogs = 0;
};

// Follows the whole sequence: start bonuses, the mascot, then the streak's bonuses.
// `startBonusesInProcess` keeps the board closed from the scheduling until both queues are empty.
TEST_F(PlacementTest, StartBonusesThenTheMascotThenTheStreakAndTheBoardOpensAgain) {
  GameField* f = Open({"....", "....", "....", "...."});
  f->AddStartBooster(B);
  f->AddStartBooster(C);
  f->AddStackBooster(A);
  f->AddStackBooster(C);
  placer->CreateStartBonusesInvoke(1);
  EXPECT_TRUE(f->startBonusesInProcess) << "closed from the schedule on";
  StepFor(1.5);
  EXPECT_EQ(dogs, 0);
  // B was queued before C, so finding C here shows the reordering. Only one is expected, as the
  // streak's own C waits until after the mascot.
  EXPECT_EQ(Count(f, C), 1) << "the colour bomb goes first";
  StepFor(3);
  EXPECT_EQ(dogs, 1) << "the mascot comes between the two kinds, once";
  StepFor(3);
  EXPECT_EQ(Count(f, B), 1);
  EXPECT_EQ(Count(f, A), 1);
  EXPECT_EQ(Count(f, C), 2);
  EXPECT_TRUE(f->startBonuses.empty());
  EXPECT_TRUE(f->stackBonuses.empty());
  EXPECT_FALSE(f->startBonusesInProcess);
  // The two colour bombs do not touch while other cells allow it.
  std::vector<CellData*> bombs;
  // Collects pointers to the cells themselves, since their coordinates are needed for the distance
  // below.
  for (CellData& c : f->fieldData->cellsData)
    if (c.itemData && c.itemData->IsColorBomb()) bombs.push_back(&c);
  ASSERT_EQ(bombs.size(), 2u);
  // The distance is the sum of the steps in x and y. Side by side gives 1 and fails, while
  // diagonal neighbours give 2 and pass.
  EXPECT_GT(std::abs(bombs[0]->x - bombs[1]->x) + std::abs(bombs[0]->y - bombs[1]->y), 1);
}

// A start bonus grows in on the larger curve in place of the plain grow-in, linked to the piece's
// deformations, and is at its full size once the grow-in is over.
TEST_F(PlacementTest, AStartBonusGrowsInOnTheLargerCurveAndEndsAtFullSize) {
  GameField* f = Open({"....", "....", "....", "...."});
  f->AddStartBooster(C);
  placer->CreateStartBonusesInvoke(0);
  // Stops at the first step that has the bomb on the board, so its grow-in is caught near the
  // beginning. The limit of 600 steps keeps a failed placement from looping for ever.
  for (int i = 0; i < 600 && Count(f, C) == 0; ++i) Step();
  ItemData* bomb = nullptr;
  for (CellData& c : f->fieldData->cellsData)
    if (c.itemData && c.itemData->IsColorBomb()) bomb = c.itemData;
  ASSERT_NE(bomb, nullptr);
  engine::GameObject* g = bomb->itemView->gameObject();
  auto* grow = g->GetComponent<SuperAppearanceDeformation>();
  ASSERT_NE(grow, nullptr);
  // The plain grow-in is looked for only after one more step, when its removal has taken effect.
  Step();
  // The one component counted is the larger curve itself, which is found under this type too.
  EXPECT_EQ(g->GetComponents<AppearanceDeformation>().size(), 1u) << "the plain grow-in is gone";
  auto* controller = g->GetComponent<ViewDeformationController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->appearanceDeformation.Get(), grow);
  // After this wait the grow-in component is gone, so `grow` must not be used any more.
  StepFor(1.5);
  EXPECT_EQ(g->GetComponent<SuperAppearanceDeformation>(), nullptr);
  EXPECT_NEAR(bomb->itemView->transform()->localScale.x, 1, 1e-3f);
}

// No cell of this board can take a piece. The bonus stays queued, and the board must still open or
// the player could not move.
TEST_F(PlacementTest, WithNoCellForABonusTheQueueWaitsAndTheBoardOpensAfterASecond) {
  GameField* f = Open({"##", "##"});
  f->AddStartBooster(B);
  placer->CreateStartBonusesInvoke(0);
  // The two waits stand on either side of one second: still closed after 0.9, open after 1.1.
  StepFor(0.9);
  EXPECT_TRUE(f->startBonusesInProcess);
  StepFor(0.2);
  EXPECT_FALSE(f->startBonusesInProcess);
  EXPECT_EQ(f->startBonuses, std::vector<GameItem>{B}) << "tried again after the next move";
  // During a tutorial nothing is placed and the board does not stay closed.
  placer->tutorialActive = [] { return true; };
  // Closed by hand so that the check can show the call itself opening the board, with no step in
  // between.
  f->startBonusesInProcess = true;
  placer->CreateStartBonusesInvoke(0);
  EXPECT_FALSE(f->startBonusesInProcess);
}

// Checks what is queued from three sources: the packs chosen in the menu, packs running endlessly,
// and the streak in `LastWinStack`. The result counts the packs applied and leaves out the
// streak's pieces, so it is 2 while three more wait in `stackBonuses`.
TEST_F(PlacementTest, TheLevelStartQueuesChosenAndEndlessPacksAndTheStreak) {
  GameField* f = Open({"...", "...", "..."});
  UserData p;
  p.GameLevel = 30;
  p.Boosters = UserBoosters{};
  p.Boosters->LastWinStack = 2;
  // Fields number the packs from one, so `EndlessStartBooster2EndTime` belongs to index 1. It ends
  // a minute from now and is therefore still running.
  p.Boosters->EndlessStartBooster2EndTime = TimeUtil::TimeNow(p) + 60000;  // pack 1 endless
  GameCounters counters;
  // Pack 1 is chosen and endless: applied once, not spent.
  EXPECT_EQ(StartBonusRules::QueueLevelStart(*f, p, {true, true, false}, counters, false), 2);
  ASSERT_EQ(f->startBonuses.size(), 2u);
  // The line's direction is drawn at random, so either is accepted. The streak's line in
  // `stackBonuses[1]` is left unchecked for the same reason.
  EXPECT_TRUE(f->startBonuses[0] == LH || f->startBonuses[0] == LV);
  EXPECT_EQ(f->startBonuses[1], B);
  // Only pack 0 counts as used. Pack 1 was queued through its endless time, so its counter stays
  // at 0.
  EXPECT_EQ(counters.useBooster1, 1);
  EXPECT_EQ(counters.useBooster2, 0);
  EXPECT_EQ(counters.useBooster3, 0);
  ASSERT_EQ(f->stackBonuses.size(), 3u);
  EXPECT_EQ(f->stackBonuses[0], A);
  EXPECT_EQ(f->stackBonuses[2], B);
  EXPECT_TRUE(f->startBonusesInProcess);

  // The level editor's play mode and a level below 15 get no streak bonuses.
  GameField* g = Open({"...", "..."});
  // Nothing is chosen, but the endless pack still applies, hence 1. The last argument turns off
  // the streak's bonuses alone.
  EXPECT_EQ(StartBonusRules::QueueLevelStart(*g, p, {false, false, false}, counters, true), 1);
  EXPECT_TRUE(g->stackBonuses.empty());
  p.GameLevel = 14;
  // With the endless time ended as well, no source is left, so the level starts with the board
  // open.
  p.Boosters->EndlessStartBooster2EndTime = 0;
  GameField* h = Open({"...", "..."});
  EXPECT_EQ(StartBonusRules::QueueLevelStart(*h, p, {false, false, false}, counters, false), 0);
  EXPECT_TRUE(h->stackBonuses.empty());
  EXPECT_FALSE(h->startBonusesInProcess);
}

TEST(StartPackButtonTest, WhatAPackButtonShows) {
  // The first three values are the input, the rest what the button should show. A locked pack
  // shows only the lock, even with 3 owned, and an endless one shows the countdown in place of the
  // count. Otherwise 0 or less gives a plus.
  struct Case {
    int count;
    bool unlocked, endless;
    bool lock, countParent, showCount, plus, countdown;
  } cases[] = {
      {3, true, false, false, true, true, false, false},  {0, true, false, false, true, false, true, false},
      {3, false, false, true, false, false, false, false}, {0, true, true, false, false, false, false, true},
      {5, true, true, false, false, false, false, true},  {-1, true, false, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    StartPackButtonState s = StartPackButtonState::Of(c.count, c.unlocked, c.endless);
    const std::string what = std::to_string(c.count) + (c.unlocked ? " open" : " locked") + (c.endless ? " endless" : "");
    EXPECT_EQ(s.showLock, c.lock) << what;
    EXPECT_EQ(s.showCountParent, c.countParent) << what;
    EXPECT_EQ(s.showCount, c.showCount) << what;
    EXPECT_EQ(s.showPlus, c.plus) << what;
    EXPECT_EQ(s.showCountdown, c.countdown) << what;
    // The colour depends on the lock alone, not on how many packs are owned.
    EXPECT_EQ(s.colored, c.unlocked) << what;
  }
}

// Walks one button through its presses in order; each check relies on the choice the earlier
// presses left in `launch`.
TEST(StartPackButtonTest, APressTogglesAnOwnedPackOnlyAndAnEndlessOneDropsItsChoice) {
  LevelLaunch launch;
  GameFlowServices::level = &launch;
  StartBoosterButton button;
  button.index = 1;
  // The start values cannot come from a real call here, so a hook that was not run would show.
  int bought = -1, endlessHints = 0, lockedAt = 0;
  button.showBuyPopup = [&](int i) { bought = i; };
  button.showEndlessHint = [&](int) { ++endlessHints; };
  button.showUnavailableHint = [&](int level) { lockedAt = level; };
  using P = StartBoosterButton::Press;
  // Two packs are owned, yet the lock is looked at first. The hint receives the level 7 for index
  // 1.
  EXPECT_EQ(button.Pressed(2, false, false), P::Locked);
  EXPECT_EQ(lockedAt, 7);
  EXPECT_FALSE(launch.StartBoosterSelected(1)) << "a locked pack is never chosen";
  EXPECT_EQ(button.Pressed(2, true, false), P::Toggled);
  EXPECT_TRUE(launch.StartBoosterSelected(1));
  EXPECT_EQ(button.Pressed(0, true, false), P::BuyPopup);
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(launch.StartBoosterSelected(1)) << "the popup does not change the choice";
  // The same count toggled the pack before; being endless now takes precedence, and the press
  // leaves the choice as it was.
  EXPECT_EQ(button.Pressed(2, true, true), P::EndlessHint);
  EXPECT_EQ(endlessHints, 1);
  EXPECT_TRUE(launch.StartBoosterSelected(1));
  // It is the refresh, not the press, that drops the choice.
  button.Refresh(2, true, true);
  EXPECT_FALSE(launch.StartBoosterSelected(1)) << "an endless pack applies by itself";
  EXPECT_TRUE(button.endless);
  // `launch` is local to this test, so the global pointer is cleared before it goes out of scope.
  GameFlowServices::level = nullptr;
}

// `winStackedIncreased` makes the next bar show one step less than the streak, and showing the bar
// clears it.
TEST(StreakDisplayTest, TheBarShowsTheStepBeforeTheLastWinOnceAndThePopupItsFlag) {
  struct Case {
    int stack;
    bool increased;
    int step;
    float slider;
    bool particles;
  } cases[] = {
      {0, false, 0, 0, false}, {1, false, 1, 0.341f, true}, {2, false, 2, 0.666f, true}, {3, false, 3, 1, true},
      {-1, false, -1, 1, false}, {7, false, 7, 1, true},
      // The win raised it from 1 to 2: the bar still shows 1, with the particles of a streak.
      {2, true, 1, 0.341f, true}, {1, true, 0, 0, true},
  };
  for (const Case& c : cases) {
    // Set again for each case, because the bar before has cleared it.
    StreakDisplay::winStackedIncreased = c.increased;
    StreakDisplay::Bar bar = StreakDisplay::ShowBar(c.stack);
    EXPECT_EQ(bar.step, c.step) << c.stack << " " << c.increased;
    EXPECT_FLOAT_EQ(bar.slider, c.slider) << c.stack << " " << c.increased;
    // Particles follow the streak itself, not the step shown: a streak of 1 just raised shows step
    // 0 with an empty slider and still has them.
    EXPECT_EQ(bar.particles, c.particles) << c.stack << " " << c.increased;
    EXPECT_FALSE(StreakDisplay::winStackedIncreased) << "taken by the first bar";
  }
  UserData p;
  p.Boosters = UserBoosters{};
  p.Boosters->WinStack = 3;
  p.Boosters->LastWinStack = 1;
  // The flag is the streak less one, so 3 gives 2. With `true` it is taken from `LastWinStack`,
  // where 1 gives 0.
  EXPECT_EQ(StreakDisplay::PopupFlag(p, false), 2);
  EXPECT_EQ(StreakDisplay::PopupFlag(p, true), 0);
  p.Boosters->WinStack = 4;  // cannot arise; no flag
  EXPECT_EQ(StreakDisplay::PopupFlag(p, false), -1);
  p.Boosters->WinStack = 0;
  // No streak means no flag either, reported as -1 just like a value above 3.
  EXPECT_EQ(StreakDisplay::PopupFlag(p, false), -1);
}

}  // namespace

// The meta layer's decisions as tables: popups after a return, spot rebuilds, drawing order,
// build-button visibility, progress text, play-screen labels, list rows, badge and next location.
#include <gtest/gtest.h>

#include <climits>

#include "meta/MetaRules.h"

namespace {

// Gives the two unseen events different screens, so the expected plan can tell Money1 from Money2
// by screen alone.
ScreenType MoneyScreen(const std::string& id) { return id == "Money1" ? ScreenType::BuyLive : ScreenType::MainMeta; }

// levels[0] to levels[4] become Building1 to Building5. A negative level is an attacked building.
UserData Profile(int metaLevel, std::array<int, 5> levels, int stars = 0) {
  UserData p;
  p.MetaLevel = metaLevel;
  p.Buildings = UserBuildings{};
  p.Buildings->Building1 = levels[0];
  p.Buildings->Building2 = levels[1];
  p.Buildings->Building3 = levels[2];
  p.Buildings->Building4 = levels[3];
  p.Buildings->Building5 = levels[4];
  p.Wallet->StarsAmount = stars;
  return p;
}

// One list for each location, indexed by the level a building has now: in location 1 going from
// level 0 to 1 costs 10 and from 1 to 2 costs 20. The unsorted 250, 400, 300 catches code that
// assumes prices rise.
BuildingsPriceData Prices() {
  BuildingsPriceData d;
  d.locations = {LevelPriceData{{10, 20}}, LevelPriceData{{250, 400, 300}}};
  return d;
}

using Kind = MetaPopupStep::Kind;

}  // namespace

// Every kind of popup is due at once, so one comparison fixes the whole order. The pass is active
// with its end at 500 and now is 1000, so it is over and its screen comes first.
TEST(MetaPopupPlanTest, OrderAndConditions) {
  UserData p;
  p.GameLevel = 20;
  p.UserSeasonPass = UserSeasonPass{};
  p.UserSeasonPass->State = 1;
  p.UserSeasonPass->EndTime = 500;
  UserMoneyEventData shown, a, b;
  shown.Id = "Money0";
  shown.ScreenShowed = 1;
  a.Id = "Money1";
  b.Id = "Money2";
  p.SetUserMoneyEvents({shown, a, b});
  p.UserChestLevels = UserChestLevels{};
  MetaPopupInput in{.tutorialActive = false, .now = 1000, .platform = PlatformMode::YA, .litePlayer = true,
                    .eventsNeedingPopup = {"BoomTime", "Regatta"}};
  std::vector<MetaPopupStep> want = {
      {Kind::QueuePopup, ScreenType::DefaultSeasonPassStartEndScreen, {}},
      {Kind::EventPopup, ScreenType::None, "BoomTime"},
      {Kind::EventPopup, ScreenType::None, "Regatta"},
      {Kind::QueuePopup, ScreenType::BuyLive, {}},    // Money1; Money0 was shown already
      {Kind::QueuePopup, ScreenType::MainMeta, {}},   // Money2, ahead of the chest popup
      {Kind::QueuePopup, ScreenType::ChestLevelsStartPopup, {}},
      {Kind::QueuePopup, ScreenType::YandexLoginPopup, {}},
  };
  EXPECT_EQ(MetaPopupPlan(p, in, &MoneyScreen), want);

  // Only this flag changes, so the empty plan shows that the tutorial alone holds back every
  // popup.
  in.tutorialActive = true;
  EXPECT_TRUE(MetaPopupPlan(p, in, &MoneyScreen).empty());
}

// Popups are looked up by screen here, whatever their order. The pass rows show the two
// conditions: an available pass (state 0) needs a nonzero end, an active one (state 1) needs an
// end strictly before now, so 1000 against 1000 gives nothing and 999 does.
TEST(MetaPopupPlanTest, SeasonPassChestLevelsAndSignInCases) {
  struct Case {
    int passState;
    int64_t passEnd, now;
    int gameLevel;
    bool lite;
    bool wantPass, wantSignIn;
    const char* passId = "";
  } cases[] = {
      {0, 0, 1000, 20, true, false, true},     // available pass without an end: nothing; level 20 lite: sign-in
      {0, 5, 1000, 21, true, true, false},     // available with an end; level 21: no sign-in
      {1, 1000, 1000, 30, false, false, false}, // active, ends exactly now: not yet; not lite
      {1, 999, 1000, 10, true, true, true},    // active and over
      {0, 5, 1000, 25, false, true, false, "NewYearPass"},  // the New Year pass has its own screen
      {1, 999, 1000, 26, false, true, false, "NewYearPass"},
  };
  for (const Case& c : cases) {
    UserData p;
    p.GameLevel = c.gameLevel;
    p.UserSeasonPass = UserSeasonPass{};
    p.UserSeasonPass->State = c.passState;
    p.UserSeasonPass->EndTime = c.passEnd;
    p.UserSeasonPass->SeasonPassId = c.passId;
    p.UserChestLevels = UserChestLevels{};
    p.UserChestLevels->State = 0;
    auto steps = MetaPopupPlan(p, {.now = c.now, .platform = PlatformMode::YA, .litePlayer = c.lite, .eventsNeedingPopup = {}}, &MoneyScreen);
    // Only asks whether a screen is in the plan, so each row can check one popup without listing
    // the others.
    auto has = [&](ScreenType t) {
      return std::any_of(steps.begin(), steps.end(), [&](const MetaPopupStep& s) { return s.screen == t; });
    };
    const bool newYear = std::string(c.passId) == "NewYearPass";
    // Both pass screens are checked in every row, so a popup with the wrong one of the two fails
    // as well.
    EXPECT_EQ(has(ScreenType::DefaultSeasonPassStartEndScreen), c.wantPass && !newYear) << c.passState << " " << c.passEnd;
    EXPECT_EQ(has(ScreenType::NewYearSeasonPassStartEndScreen), c.wantPass && newYear) << c.passState << " " << c.passEnd;
    // Lite players at levels 10 and 20 are asked to sign in, the one at level 21 is not, and
    // players who are not lite are never asked in these rows.
    EXPECT_EQ(has(ScreenType::YandexLoginPopup), c.wantSignIn) << c.gameLevel;
    // State 0 queues only the start popup, whatever reward there is to take.
    EXPECT_TRUE(has(ScreenType::ChestLevelsStartPopup));
    EXPECT_FALSE(has(ScreenType::ChestLevelsPopup));
  }
}

// A spot is rebuilt when the profile's level differs from the drawn one or when the background
// belongs to another location. The second and fourth rows change just one of the two, so each
// condition is proved alone.
TEST(MetaSpotTest, RebuildDecisions) {
  struct Case {
    int profileLevel, drawn, background, metaLevel;
    bool rebuild;
  } cases[] = {
      {0, 100, -1, 1, true},  // first build after the scene starts
      {2, 1, 1, 1, true},     // raised by a notification
      {1, 1, 1, 1, false},    // nothing changed
      {1, 1, 1, 2, true},     // a new location rebuilds every spot
      {-2, 2, 1, 1, true},    // attacked
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpotNeedsRebuild(c.profileLevel, c.drawn, c.background, c.metaLevel), c.rebuild) << c.profileLevel;
}

// The order is -1000 minus ten times the coordinate: -2.5 gives -1000 + 25 = -975 and 1.5 gives
// -1015. Effects lie 10 above that, hence -1005.
TEST(MetaSpotTest, GetStartOrderValues) {
  EXPECT_EQ(SortingUtil::GetStartOrder(0.0f), -1000);
  EXPECT_EQ(SortingUtil::GetStartOrder(-2.5f), -975);
  EXPECT_EQ(SortingUtil::GetStartOrder(1.5f), -1015);
  EXPECT_EQ(SortingUtil::GetEffectStartOrder(1.5f), -1005);
  EXPECT_EQ(SortingUtil::GetStartOrder(0.05f), -1000);  // -1000.5 truncates toward zero
  // Converting a float outside the int range is undefined in C++, so huge coordinates must be
  // clamped to the ends of the range.
  EXPECT_EQ(SortingUtil::GetStartOrder(1e30f), INT_MIN);
  EXPECT_EQ(SortingUtil::GetStartOrder(-1e30f), INT_MAX);
}

// The last four rows share level 1 in location 1 and each sets a single blocking field, so every
// one of those conditions must hide the button by itself.
TEST(MetaBuildButtonTest, VisibilityTable) {
  struct Case {
    BuildButtonInput in;
    bool show;
  } cases[] = {
      {{.metaLevel = 1, .buildingIndex = 0, .level = 0}, true},
      {{.metaLevel = 1, .buildingIndex = 4, .level = 0}, false},  // the fifth spot of location 1
      {{.metaLevel = 2, .buildingIndex = 4, .level = 0}, true},
      {{.metaLevel = 1, .buildingIndex = 0, .level = -1}, false},  // attacked
      {{.metaLevel = 1, .buildingIndex = 0, .level = 2, .levelComplete = true}, false},
      {{.metaLevel = 1, .buildingIndex = 0, .level = 1, .metaLevelComplete = true}, false},
      {{.metaLevel = 1, .buildingIndex = 0, .level = 1, .currentScreen = ScreenType::PlayMeta}, false},
      {{.metaLevel = 1, .buildingIndex = 0, .level = 1, .mode = MetaMode::Attack}, false},
      {{.metaLevel = 1, .buildingIndex = 0, .level = 1, .mode = MetaMode::Preview}, false},
  };
  int row = 0;
  // The inputs are not printed, so the row number is what identifies a failed case.
  for (const Case& c : cases) EXPECT_EQ(BuildButtonMayShow(c.in), c.show) << "row " << row++;
}

TEST(MetaProgressTest, TextAndValue) {
  UserData p = Profile(1, {2, 1, -2, 0, 0});
  BuildingsProgress bar = GetBuildingsProgress(*p.Buildings, 1, 1);
  // The total is buildings times levels: 4 x 2 = 8 in location 1 and 5 x 3 = 15 in location 2. The
  // value is the same fraction, 4/8 = 0.5.
  EXPECT_EQ(bar.text, "4/8");
  EXPECT_FLOAT_EQ(bar.value, 0.5f);
  EXPECT_EQ(GetBuildingsProgress(*Profile(2, {3, 3, 3, 3, 3}).Buildings, 2, 0).text, "15/15");
  // Adding two INT_MAX levels or negating INT_MIN would overflow an int. No text is compared, the
  // call only has to come back.
  UserBuildings huge;
  huge.Building1 = huge.Building2 = INT_MAX;
  huge.Building3 = INT_MIN;
  EXPECT_NO_FATAL_FAILURE(GetBuildingsProgress(huge, 2, 0));
}

TEST(MetaPlayScreenTest, LabelCases) {
  struct Case {
    std::string levelId;
    bool bonus;
    std::string text;
    bool goals;
  } cases[] = {
      {"Chest_02_07", false, "Level 7/15", true},
      {"", false, "Level NONE", false},
      {"12", true, "Bonus level", true},
      {"12", false, "Level 12", true},
  };
  for (const Case& c : cases) {
    // For a chest level the number comes from the end of the id, without its leading zero, and the
    // total of 15 is not among the arguments. An empty id gives NONE and hides the goals.
    PlayLabel l = GetPlayLabel(c.levelId, c.bonus, 12, "Level {0}", "Bonus level");
    EXPECT_EQ(l.text, c.text) << c.levelId;
    EXPECT_EQ(l.showGoals, c.goals) << c.levelId;
  }
}

TEST(MetaBuildingListTest, RowsAndBadge) {
  BuildingsPriceData prices = Prices();
  // With 15 stars, building 0 is at its maximum, building 1 can be bought for 10, and building 2
  // costs 20, which is too much.
  UserData p = Profile(1, {2, 0, 1, 0, 0}, 15);
  BuildingRow atMax = GetBuildingRow(p, prices, 0);
  EXPECT_TRUE(atMax.maxLabel && atMax.grey);
  EXPECT_FALSE(atMax.buyButton);
  EXPECT_EQ(atMax.price, 20);  // the last level's price, shown but not offered
  EXPECT_FLOAT_EQ(atMax.buyAlpha, 0.5f);
  BuildingRow cheap = GetBuildingRow(p, prices, 1);
  EXPECT_TRUE(cheap.buyButton);
  EXPECT_EQ(cheap.price, 10);
  EXPECT_FLOAT_EQ(cheap.buyAlpha, 1.0f);
  BuildingRow dear = GetBuildingRow(p, prices, 2);
  EXPECT_EQ(dear.price, 20);
  EXPECT_FLOAT_EQ(dear.buyAlpha, 0.5f);  // dimmed, still offered
  EXPECT_TRUE(dear.buyButton);
  EXPECT_FALSE(GetBuildingRow(p, prices, 4).active);  // location 1 has four rows
  EXPECT_FLOAT_EQ(cheap.spacing, -45.0f);

  // An attacked building has no price and no buy button (its price lookup would read before
  // the list).
  BuildingRow attacked = GetBuildingRow(Profile(2, {-2, 0, 0, 0, 0}, 1000), prices, 0);
  EXPECT_TRUE(attacked.attacked);
  EXPECT_FALSE(attacked.priced);
  EXPECT_FALSE(attacked.buyButton);
  EXPECT_EQ(attacked.pointLights, 2);

  // 300 stars, next prices 250, 400 and 300, one building at its maximum, one attacked.
  EXPECT_EQ(AffordableBuildingsCount(Profile(2, {0, 1, 2, 3, -1}, 300), prices), 2);
  EXPECT_EQ(AffordableBuildingsCount(Profile(2, {0, 1, 2, 3, -1}, 249), prices), 0);
  EXPECT_EQ(AffordableBuildingsCount(Profile(1, {0, 0, 0, 0, 0}, 10), prices), 4);  // never a fifth in location 1
}

TEST(MetaNextLocationTest, Branches) {
  // Complete means level 2 in the first four buildings of location 1, and level 3 in all five
  // later on. The fifth level of 0 must not block the step here.
  EXPECT_EQ(GetNextLocationBranch(Profile(1, {2, 2, 2, 2, 0}), 3), NextLocationBranch::NextLocation);
  EXPECT_EQ(GetNextLocationBranch(Profile(3, {3, 3, 3, 3, 3}), 3), NextLocationBranch::LastLocation);
  EXPECT_EQ(GetNextLocationBranch(Profile(2, {3, 3, 3, 3, 3}), 3), NextLocationBranch::NextLocation);
  // A last location not complete does not step past the last one.
  EXPECT_EQ(GetNextLocationBranch(Profile(3, {3, 3, 3, 3, 2}), 3), NextLocationBranch::Stay);
  EXPECT_EQ(GetNextLocationBranch(Profile(1, {2, 2, 2, 1, 0}), 3), NextLocationBranch::Stay);
}

// Up to three buttons keep full size, and each one more takes off 0.1: seven give 1 - 4 x 0.1 =
// 0.6 and a cell of 180 x 0.6 = 108. Thirteen reach 0, and with 40 the scale must stay there
// instead of going negative.
TEST(MetaSidePanelTest, ScaleAndCellByActiveButtons) {
  struct Case {
    int buttons;
    float scale, cell;
  } cases[] = {{0, 1, 180}, {3, 1, 180}, {4, 0.9f, 162}, {7, 0.6f, 108}, {13, 0, 0}, {40, 0, 0}};
  for (const Case& c : cases) {
    SidePanelLayout l = GetSidePanelLayout(c.buttons, 180, 3, 0.1f);
    // Compared with a tolerance, because 0.1 has no exact binary form.
    EXPECT_NEAR(l.scale, c.scale, 1e-5) << c.buttons;
    EXPECT_NEAR(l.cell, c.cell, 1e-3) << c.buttons;
  }
}

TEST(MetaBadgeTest, DailyBonusReadyRewards) {
  EXPECT_EQ(ReadyRewardsCount({1, 0, 1, 0, 0, 0, 0}), 2);
  EXPECT_EQ(ReadyRewardsCount({0, 0, 0, 0, 0, 0, 0}), 0);
  // Only a value of exactly 1 counts as ready, so 2 and -1 are passed over, and the list need not
  // have seven entries.
  EXPECT_EQ(ReadyRewardsCount({2, -1, 1}), 1);
}

TEST(MetaMainScreenTest, ChestLevelsButton) {
  UserData p;
  EXPECT_FALSE(ChestLevelsButtonActive(p));  // no chest levels
  p.UserChestLevels = UserChestLevels{};
  // Both states before completion show the button. Absent chest levels hide it, just as completed
  // ones do.
  for (int state : {0, 1}) {
    p.UserChestLevels->State = state;
    EXPECT_TRUE(ChestLevelsButtonActive(p)) << state;
  }
  p.UserChestLevels->State = 2;  // complete
  EXPECT_FALSE(ChestLevelsButtonActive(p));
}

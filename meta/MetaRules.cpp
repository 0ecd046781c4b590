/*
 * Computes what the meta scene shows and allows from the profile, the prices and a few inputs,
 * returning plain values and leaving the acting to the caller. Building levels carry two facts: a
 * negative level marks an attacked building, and its magnitude is the level reached. Rules about
 * progress therefore use the absolute value, while rules about buying test the sign. PriceOfLevel
 * is shared by the building row and the affordable count, so both judge a price alike.
 */
#include "meta/MetaRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "rules/BuildingsUtil.h"
#include "rules/ChestLevelsUtil.h"
#include "rules/SeasonPassUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// Replaces the first "{0}" only; a text without it comes back unchanged.
std::string Replace0(std::string text, const std::string& value) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

ScreenType SeasonPassStartEndScreenType(const std::string& seasonPassId) {
  return seasonPassId == SeasonPassUtil::NEW_YEAR_PASS_ID ? ScreenType::NewYearSeasonPassStartEndScreen
                                                          : ScreenType::DefaultSeasonPassStartEndScreen;
}

// The order of the pushes is the order in which the caller shows the steps: season pass, events,
// money events, chest levels, login. An active tutorial yields an empty plan.
std::vector<MetaPopupStep> MetaPopupPlan(const UserData& profile, const MetaPopupInput& input,
                                         ScreenType (*moneyScreen)(const std::string&)) {
  std::vector<MetaPopupStep> steps;
  if (input.tutorialActive) return steps;
  if (const auto& pass = profile.UserSeasonPass) {
    bool starts = pass->State == 0 && pass->EndTime > 0;
    bool ended = pass->State == 1 && pass->EndTime < input.now;
    // Queued like any popup: while the pass's screens are not loaded it is logged and skipped,
    // and the main meta screen stays.
    if (starts || ended)
      steps.push_back({MetaPopupStep::Kind::QueuePopup, SeasonPassStartEndScreenType(pass->SeasonPassId), {}});
  }
  for (const std::string& id : input.eventsNeedingPopup)
    steps.push_back({MetaPopupStep::Kind::EventPopup, ScreenType::None, id});
  // A null moneyScreen drops these steps, and an event without an Id is looked up with an empty
  // one.
  for (const UserMoneyEventData& e : profile.GetUserMoneyEvents())
    if (!e.ScreenShowed && moneyScreen)
      steps.push_back({MetaPopupStep::Kind::QueuePopup, moneyScreen(e.Id.value_or("")), {}});
  if (const auto& chest = profile.UserChestLevels) {
    if (chest->State == 0) steps.push_back({MetaPopupStep::Kind::QueuePopup, ScreenType::ChestLevelsStartPopup, {}});
    if (chest->State == 1 && chest->RewardTakeAvailable())
      steps.push_back({MetaPopupStep::Kind::QueuePopup, ScreenType::ChestLevelsPopup, {}});
  }
  // Offered at every tenth game level: 20 qualifies, 25 does not.
  if (input.platform == PlatformMode::YA && input.litePlayer && profile.GameLevel % 10 == 0)
    steps.push_back({MetaPopupStep::Kind::QueuePopup, ScreenType::YandexLoginPopup, {}});
  return steps;
}

// A higher position gets a lower order: 2.5 gives (2.5 + 100) * -10 = -1025 and 3 gives -1030. The
// negated comparisons also catch NaN, which ends as INT_MIN, so the final cast gets only values an
// int can hold.
int SortingUtil::GetStartOrder(float worldY) {
  double order = (static_cast<double>(worldY) + 100.0) * -10.0;
  // Far-off positions saturate instead of overflowing the int.
  if (!(order > INT_MIN)) return INT_MIN;
  if (!(order < INT_MAX)) return INT_MAX;
  return static_cast<int>(std::trunc(order));
}

// A negative level hides the button, so an attacked spot offers no build. On meta level 1 the spot
// with index 4 also stays without a button while its level is 0.
bool BuildButtonMayShow(const BuildButtonInput& in) {
  return in.level >= 0 && !in.levelComplete && !in.metaLevelComplete && in.currentScreen == ScreenType::MainMeta &&
         in.mode == MetaMode::Default && !(in.metaLevel == 1 && in.buildingIndex == 4 && in.level == 0);
}

// Attacked buildings count by magnitude, and points still pending are held back. On meta level 1,
// levels 2, -1, 0, 1, 0 with one point pending give a sum of 4, so done is 3, the text "3/8" and
// the value 0.375.
BuildingsProgress GetBuildingsProgress(const UserBuildings& b, int metaLevel, int pendingPoints) {
  BuildingsProgress p;
  long long sum = std::llabs(b.Building1) + std::llabs(b.Building2) + std::llabs(b.Building3) +
                  std::llabs(b.Building4) + std::llabs(b.Building5);
  p.total = metaLevel < 2 ? 8 : 15;
  p.done = static_cast<int>(sum - pendingPoints);
  p.text = std::to_string(p.done) + "/" + std::to_string(p.total);
  p.value = static_cast<float>(p.done) / static_cast<float>(p.total);
  return p;
}

PlayLabel GetPlayLabel(const std::string& levelId, bool bonusLevel, int gameLevel, const std::string& levelLabelText,
                       const std::string& bonusHeaderText) {
  if (levelId.empty()) return {Replace0(levelLabelText, "NONE"), false};
  // Tested before bonusLevel, so a chest level keeps its own numbering even when it is flagged as
  // a bonus.
  if (levelId.find("Chest") != std::string::npos) {
    int group = 0, level = 0;
    ChestLevelsUtil::ParseLevelId(levelId, group, level);
    return {Replace0(levelLabelText, std::to_string(level) + "/15"), true};
  }
  if (bonusLevel) return {bonusHeaderText, true};
  return {Replace0(levelLabelText, std::to_string(gameLevel)), true};
}

int PriceOfLevel(const BuildingsPriceData& prices, int metaLevel, int level) {
  // Levels below 1 have no price; INT_MAX puts them out of reach in the star comparisons.
  if (level < 1) return INT_MAX;
  return BuildingsUtil::GetBuildingPrice(prices, metaLevel - 1, level);
}

// Example with a maximum of 3 and building index 0: level 1 shows level 2, picture "1_2" and the
// price of level 2. Level -2 also gives "1_2", from the level reached, but has no price and no buy
// button. An index out of range only clears active; the other fields are still filled.
BuildingRow GetBuildingRow(const UserData& profile, const BuildingsPriceData& prices, int buildingIndex) {
  BuildingRow row;
  int metaLevel = profile.MetaLevel;
  row.active = buildingIndex >= 0 && buildingIndex < BuildingsUtil::GetBuildingsAmount(metaLevel);
  row.level = BuildingsUtil::GetBuildingLevel(profile, buildingIndex);
  row.maxLevel = BuildingsUtil::GetMaxBuildingLevel(metaLevel);
  row.attacked = row.level < 0;
  int reached = std::abs(row.level);
  // At the maximum this stays on the last level instead of naming one beyond it.
  row.shown = std::min(row.maxLevel, reached + 1);
  row.mini = std::to_string(buildingIndex + 1) + "_" + std::to_string(row.attacked ? reached : row.shown);
  // An attacked building has no price until a repair rule exists: no price, no buy button.
  row.priced = !row.attacked;
  int stars = profile.Wallet ? profile.Wallet->StarsAmount : 0;
  bool atMax = reached >= row.maxLevel;
  if (row.priced) row.price = PriceOfLevel(prices, metaLevel, row.shown);
  // Too few stars only dim the row; the buy button depends on level and attack state, so it
  // remains present at half alpha.
  row.buyAlpha = (atMax || !row.priced || stars < row.price) ? 0.5f : 1.0f;
  row.buyButton = row.priced && row.level < row.maxLevel;
  // Compares the signed level, so a building attacked at its top level gets neither the label nor
  // the grey look, though its point lights still count the level reached.
  row.maxLabel = row.level == row.maxLevel;
  row.grey = row.maxLabel;
  row.pointLights = std::min(reached, row.maxLevel);
  row.points = row.maxLevel;
  row.spacing = metaLevel == 1 ? -45.0f : 0.0f;
  return row;
}

// Each building is checked against the full star amount, not against what earlier ones would
// leave: with 5 stars and two next levels costing 4 each, the count is 2.
int AffordableBuildingsCount(const UserData& profile, const BuildingsPriceData& prices) {
  int stars = profile.Wallet ? profile.Wallet->StarsAmount : 0;
  int max = BuildingsUtil::GetMaxBuildingLevel(profile.MetaLevel);
  int count = 0;
  for (int i = 0; i < BuildingsUtil::GetBuildingsAmount(profile.MetaLevel); ++i) {
    int level = BuildingsUtil::GetBuildingLevel(profile, i);
    if (level < 0 || level >= max) continue;
    if (stars >= PriceOfLevel(prices, profile.MetaLevel, level + 1)) ++count;
  }
  return count;
}

NextLocationBranch GetNextLocationBranch(const UserData& profile, int maxMetaLevel) {
  // Only a completed location moves on: a celebration shown on an unfinished last location
  // must not step past the last one.
  if (!UserDataUtil::AllBuildingsComplete(profile)) return NextLocationBranch::Stay;
  // On meta level 3, a maximum of 4 leads to the next location and a maximum of 3 to the
  // last-location branch.
  if (maxMetaLevel >= profile.MetaLevel + 1) return NextLocationBranch::NextLocation;
  return NextLocationBranch::LastLocation;
}

SidePanelLayout GetSidePanelLayout(int activeButtons, float defaultCellSize, int defaultItemsAmount,
                                   float scaleExtraItem) {
  SidePanelLayout l{1, defaultCellSize};
  // Shrinking starts with the first button beyond the default amount. With 5 buttons, a default of
  // 3 and 0.1 per extra, the scale is 0.8 and a cell of 100 becomes 80.
  if (activeButtons > defaultItemsAmount) {
    // Never below nothing, however many buttons come.
    l.scale = std::max(0.0f, 1 - scaleExtraItem * static_cast<float>(activeButtons - defaultItemsAmount));
    l.cell = defaultCellSize * l.scale;
  }
  return l;
}

int ReadyRewardsCount(const std::vector<int>& readyRewards) {
  return static_cast<int>(std::count(readyRewards.begin(), readyRewards.end(), 1));
}

// The order of activeEvents decides, not that of the table: the first active id found in the table
// wins, and an empty string means none matched.
std::string EventPanelEventId(const std::vector<std::string>& activeEvents) {
  static const char* const kLeaderboardEvents[] = {"BoomTime", "WildWest", "Regatta", "DiscoParty"};
  for (const std::string& id : activeEvents)
    for (const char* e : kLeaderboardEvents)
      if (id == e) return id;
  return {};
}

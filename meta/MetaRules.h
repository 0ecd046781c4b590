// The decisions of the meta layer kept apart from its views, so that the scene components and
// the tests share one piece of code: which popups follow a return to the meta scene, when a
// building spot redraws, when a build button may show, the progress bar's figures, the play
// screen's label, the building list rows and the badge count.
#pragma once

#include <string>
#include <vector>

#include "client/IBuildConfiguration.h"
#include "protocol/ConfigRecords.h"
#include "protocol/UserData.h"
#include "shell/ScreenType.h"

enum class MetaMode { Default = 0, Attack = 1, Stealing = 2, Preview = 3 };

// One step of the popups that follow a return to the meta scene.
struct MetaPopupStep {
  enum class Kind { EventPopup, QueuePopup };
  Kind kind = Kind::QueuePopup;
  ScreenType screen = ScreenType::None;
  std::string eventId;  // EventPopup only
  bool operator==(const MetaPopupStep&) const = default;
};

struct MetaPopupInput {
  bool tutorialActive = false;
  int64_t now = 0;  // the game clock, ms
  PlatformMode platform = PlatformMode::PC;
  bool litePlayer = false;
  // Events of the player's table (in its order) that are available or need the player.
  std::vector<std::string> eventsNeedingPopup;
};

// The season pass's start/end popup: the New Year pass has its own.
ScreenType SeasonPassStartEndScreenType(const std::string& seasonPassId);

// Money-event ids map to their screens through `moneyScreen`.
std::vector<MetaPopupStep> MetaPopupPlan(const UserData& profile, const MetaPopupInput& input,
                                         ScreenType (*moneyScreen)(const std::string&));

// A spot redraws when the level drawn or the location shown changed.
inline bool SpotNeedsRebuild(int profileLevel, int drawnLevel, int backgroundLevel, int metaLevel) {
  return profileLevel != drawnLevel || backgroundLevel != metaLevel;
}

struct SortingUtil {
  // (y + 100) * -10 truncated toward zero: a building lower on the screen draws in front.
  static int GetStartOrder(float worldY);
  // Where an effect's particle renderers start above its building.
  static int GetEffectStartOrder(float worldY) { return GetStartOrder(worldY) + 10; }
};

struct BuildButtonInput {
  int metaLevel = 1;
  int buildingIndex = 0;
  int level = 0;
  bool levelComplete = false;  // the building is at the location's maximum
  bool metaLevelComplete = false;
  ScreenType currentScreen = ScreenType::MainMeta;
  MetaMode mode = MetaMode::Default;
};
bool BuildButtonMayShow(const BuildButtonInput& in);

// The progress bar: (|levels| summed - points still flying) of 8 in location 1, else of 15.
struct BuildingsProgress {
  int done = 0;
  int total = 8;
  std::string text;
  float value = 0;
};
BuildingsProgress GetBuildingsProgress(const UserBuildings& buildings, int metaLevel, int pendingPoints);

// The play screen's level label. `localize(key)` gives the text with "{0}" still in it.
struct PlayLabel {
  std::string text;
  bool showGoals = true;  // false: no level to run
};
PlayLabel GetPlayLabel(const std::string& levelId, bool bonusLevel, int gameLevel, const std::string& levelLabelText,
                       const std::string& bonusHeaderText);

// The price of buying `level` in location `metaLevel`; the largest int for a level below 1.
int PriceOfLevel(const BuildingsPriceData& prices, int metaLevel, int level);

// One row of the building list.
struct BuildingRow {
  bool active = false;  // the location has this building
  int level = 0;
  int maxLevel = 2;
  int shown = 1;        // the level pictured and priced
  bool priced = false;  // false for an attacked building: no price, no buy button
  int price = 0;
  float buyAlpha = 1;
  bool buyButton = false;
  bool maxLabel = false;
  bool attacked = false;
  bool grey = false;
  int pointLights = 0;  // lit marks
  int points = 0;       // marks shown
  float spacing = 0;
  std::string mini;  // the small picture's name
};
BuildingRow GetBuildingRow(const UserData& profile, const BuildingsPriceData& prices, int buildingIndex);

// Buildings of the location whose next level the stars reach (never one at its maximum or
// attacked).
int AffordableBuildingsCount(const UserData& profile, const BuildingsPriceData& prices);

// What the next-location button does: move on to the next location, show the last-location
// popup, or (a location not complete, which the server never moved on) stay where it is.
enum class NextLocationBranch { NextLocation, LastLocation, Stay };
NextLocationBranch GetNextLocationBranch(const UserData& profile, int maxMetaLevel);

// The side panel: scale and cell size for `activeButtons` buttons.
struct SidePanelLayout {
  float scale = 1;
  float cell = 180;
};
SidePanelLayout GetSidePanelLayout(int activeButtons, float defaultCellSize, int defaultItemsAmount,
                                   float scaleExtraItem);

// Entries equal to 1 among the daily-bonus flags.
int ReadyRewardsCount(const std::vector<int>& readyRewards);

// The event whose leaderboard the play screen's event panel shows: the first of the player's
// active events that is a competition with a leaderboard; "" for none.
std::string EventPanelEventId(const std::vector<std::string>& activeEvents);

// The chest-levels button of the main meta screen: a chest-levels record not complete.
inline bool ChestLevelsButtonActive(const UserData& profile) {
  return profile.UserChestLevels && profile.UserChestLevels->State != 2;
}

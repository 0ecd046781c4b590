// The decisions of a visit to another player's location kept apart from its views: entering
// a mode, the steal pool and its draws, the tap gates of attacks and digs, another target,
// the other player's buttons, the result text and the building an attack pointer shows.
#pragma once

#include <string>
#include <vector>

#include "meta/MetaRules.h"
#include "protocol/UserData.h"

// The busy state a mode entry and the taps read.
struct VisitBusy {
  bool metaLevelComplete = false;
  bool modeChangeInProcess = false;
  bool attackInProcess = false;
  bool stealingInProcess = false;
  bool Any() const { return metaLevelComplete || modeChangeInProcess || attackInProcess || stealingInProcess; }
};

// An attack or steal entry is refused while busy or when already in that mode.
bool VisitModeEntryAllowed(MetaMode current, MetaMode wanted, const VisitBusy& busy);

// Draws one percent out of `pool` (removing it): index 0 while the installation has not dug
// yet, else `randomIndex` (taken modulo the pool's size). An empty pool gives 0.
int DrawStealPercent(std::vector<int>& pool, bool firstStealComplete, int randomIndex);

// What a tap on a building (attack) or a dig spot (steal) sees.
struct VisitTap {
  MetaMode mode = MetaMode::Default;
  bool interactable = true;
  bool overInterface = false;
  bool alreadyDug = false;  // dig spots only
  bool tutorialActive = false;
  int tutorialId = 0;
  int tutorialStep = 0;
  bool tutorialAcceptsInput = false;
};
bool AttackTapAccepted(const VisitTap& tap);
bool DigTapAccepted(const VisitTap& tap);

// Another target: before the first attack or dig of a loaded visit, in Attack or Stealing.
bool ChangePlayerAccepted(MetaMode mode, bool targetLoaded, int attacks, int digs);

struct OtherPlayerButtons {
  bool random = false, friends = false, close = false;
  bool operator==(const OtherPlayerButtons&) const = default;
};
OtherPlayerButtons GetOtherPlayerButtons(MetaMode mode, int attackAmount);

// Shovels left to show after `digs` digs (3, 2, 1, 0).
inline int ShovelsShown(int digs) { return digs >= 3 ? 0 : 3 - digs; }

// The result line. The templates are the localized "StoleLabel" ("{username}", "{0}"), and
// "AttackedLabel" and "AndWonLabel" ("{0}"); the name shows as written, markup and all.
std::string StealResultText(const std::string& stoleLabel, const std::string& username, int amount);
std::string AttackResultText(const std::string& attackedLabel, const std::string& andWonLabel,
                             const std::string& username, int amount);

// The first building below the location's count whose level is above 0 and below the
// location's maximum; 0 when there is none.
int GetAttackBuildingIndex(const UserData& visited);

// The registry of the screens of one scene: the current screen, a history to go back through,
// and a queue of popups of which only the front one is shown. Screens are found and shown only
// by ScreenType. The last registry created is Screens::Instance(); it goes with its scene.
//
//   Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
//   Screens::Instance()->ShowPopup(ScreenType::DailyBonusPopup, {}, false);   // queued
//   Screens::Instance()->ClosePopup();   // the next queued popup shows at the end of the frame
//
// History: showing None, MainMeta, RewardScreen or MainGame clears it; None and RewardScreen
// are never recorded. Showing a screen empties the popup queue.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "client/IScreens.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "protocol/RewardData.h"
#include "shell/PopupData.h"
#include "shell/ScreenType.h"

class ScreenBase;
class CloudsScreen;
namespace engine {
class GameObject;
}

class Screens : public engine::Component, public IScreens {
 public:
  // Settings asset (content/settings/NAME.json, a ScenesLoadResources) naming the UI scenes to
  // load; empty: none.
  std::string screensToLoad;

  template <class V>
  void Fields(V& v) {
    v("screensToLoad", screensToLoad);
  }

  static Screens* Instance() { return instance_.Get(); }

  void ShowScreen(ScreenType screenType, bool writeInHistory) { ShowScreen(screenType, std::any{}, writeInHistory); }
  void ShowScreen(ScreenType screenType, const std::any& data, bool writeInHistory);
  // ShowScreen for a screen that may not be loaded (one that arrives with a bundle): without
  // it the log says so and the shown screen stays. False when it is not there.
  bool ShowScreenIfRegistered(ScreenType screenType, bool writeInHistory);
  // Queues a popup; `insert` puts it directly behind the shown front popup (into an empty
  // queue it is simply added).
  void ShowPopup(ScreenType screenType, const std::any& data, bool insert);
  // Shows the front popup with its data.
  void ShowPopup();
  void ClosePopup();
  void HidePopup(ScreenType screenType);
  ScreenBase* GetScreen(ScreenType screenType) const;
  void CloseCurrentScreen() override;
  void CloseAll() override;
  void ClearHistory() { history.clear(); }
  void AddScreen(ScreenBase* screen, bool destroyParent);
  void AddCloudsScreen(CloudsScreen* screen);
  void LoadUIScenes();
  // The chest reward: the chest flies, everything closes, then the reward screen shows.
  void ShowChestReward(std::vector<RewardData> chestRewards, std::string chestId, engine::Vector3 chestPosition,
                       bool addRewardsToController);

  ScreenType CurrentScreen() const { return currentScreen; }
  int ActivePopupsCount() const { return static_cast<int>(activePopups.size()); }
  const std::vector<PopupData>& ActivePopups() const { return activePopups; }
  const std::vector<ScreenType>& History() const { return history; }
  CloudsScreen* GetCloudsScreen() const { return cloudsScreen.Get(); }

  // IScreens, by the enumeration's number.
  bool HasScreen(int screenType) override { return GetScreen(static_cast<ScreenType>(screenType)) != nullptr; }
  void ShowScreen(int screenType) override { ShowScreen(static_cast<ScreenType>(screenType), true); }

  void Awake() override;
  void OnDestroy() override;

  std::vector<engine::Ref<ScreenBase>> screens;
  std::vector<ScreenType> history;
  ScreenType currentScreen = ScreenType::None;
  std::vector<PopupData> activePopups;
  engine::Ref<CloudsScreen> cloudsScreen;

 private:
  engine::Task AdvanceAtEndOfFrame();
  engine::Task ChestReward(std::vector<RewardData> chestRewards, std::string chestId, engine::Vector3 chestPosition,
                           bool addRewardsToController);
  void AdvanceQueue();
  void DestroyFormerRoot(engine::GameObject* root);
  engine::Task DestroyFormerRootsAtEndOfFrame();
  void DestroyFormerRootsNow();
  std::vector<engine::Ref<engine::GameObject>> formerRoots_;

  static inline engine::Ref<Screens> instance_;
};

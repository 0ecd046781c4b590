/*
 * Switches screens and popups by calling Show and Hide on registered ScreenBase objects. Screens
 * enter through AddScreen, and GetScreen finds them by type. Changes of screen end in the
 * three-argument ShowScreen, which settles history, currentScreen and the popup queue before it
 * calls any screen. ClosePopup and HidePopup take an entry out, hide it and leave the next one to
 * AdvanceQueue, at the end of the frame where a coroutine can run. Screens are held as
 * engine::Ref, so each use calls Get() and tests for null.
 */
#include "shell/Screens.h"

#include <algorithm>

#include "client/GameFlowServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "shell/BuildConfiguration.h"
#include "shell/CloudsScreen.h"
#include "shell/ScenesLoadResources.h"
#include "shell/ScreenBase.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(Screens, "Screens");

// Both pointers are set before the UI scenes are requested, so that screens waking in them can
// already reach this registry. A later registry's Awake replaces both.
void Screens::Awake() {
  instance_ = this;
  GameFlowServices::screens = this;
  LoadUIScenes();
}

void Screens::OnDestroy() {
  // Another registry may have taken the slot since Awake, so only this one's own entry is cleared.
  if (GameFlowServices::screens == this) GameFlowServices::screens = nullptr;
}

// An empty asset name loads nothing, and a SettingsError is logged and ends the load, so the scene
// goes on without its UI scenes. Debug scenes follow the regular ones, in developer mode only.
void Screens::LoadUIScenes() {
  if (screensToLoad.empty()) return;
  std::shared_ptr<ScenesLoadResources> scenes;
  try {
    scenes = SettingsAssets::LoadAs<ScenesLoadResources>(screensToLoad);
  } catch (const SettingsError& e) {
    engine::Log(std::string("Screens: ") + e.what());
    return;
  }
  for (const std::string& n : scenes->scenesNames) engine::SceneManager::LoadScene(n, engine::LoadSceneMode::Additive);
  if (BuildConfiguration::Current().buildMode == BuildMode::DEVELOPER)
    for (const std::string& n : scenes->debugScenesNames)
      engine::SceneManager::LoadScene(n, engine::LoadSceneMode::Additive);
}

void Screens::AddScreen(ScreenBase* screen, bool destroyParent) {
  if (!screen) return;
  screens.emplace_back(screen);
  // Read before SetParent: afterwards root() would lead to the registry's own tree and the former
  // root would be lost.
  engine::Transform* former = screen->transform()->root();
  screen->transform()->SetParent(transform(), false);
  if (screen->overlayScreen) screen->transform()->SetAsFirstSibling();
  // Other screens of the same root may still be waiting for their creation step, so the root
  // goes at the next frame; a root that holds the registry or the screen itself is kept.
  if (destroyParent && former && former != screen->transform() && !transform()->IsChildOf(former) &&
      former != transform())
    DestroyFormerRoot(former->gameObject());
}

// Collects each root once and schedules a single sweep. Two screens leaving the same root in one
// frame add one entry; a screen from a second root makes the size 2 and relies on the sweep
// already pending.
void Screens::DestroyFormerRoot(engine::GameObject* root) {
  for (auto& r : formerRoots_)
    if (r.Get() == root) return;
  formerRoots_.emplace_back(root);
  if (formerRoots_.size() == 1) {
    // Without an active component there is no coroutine to wait in, so the root goes at once.
    if (isActiveAndEnabled()) StartCoroutine(DestroyFormerRootsAtEndOfFrame());
    else DestroyFormerRootsNow();
  }
}

engine::Task Screens::DestroyFormerRootsAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  DestroyFormerRootsNow();
}

void Screens::DestroyFormerRootsNow() {
  std::vector<engine::Ref<engine::GameObject>> roots;
  // Emptying the member first lets a root added later bring the size back to 1 and start its own
  // sweep, and keeps the loop apart from changes to the list.
  roots.swap(formerRoots_);
  for (auto& r : roots) engine::Destroy(r);
}

void Screens::AddCloudsScreen(CloudsScreen* screen) { cloudsScreen = screen; }

// Returns the first live match in order of registration; entries whose screen is gone are skipped.
ScreenBase* Screens::GetScreen(ScreenType screenType) const {
  for (auto& r : screens)
    if (ScreenBase* s = r.Get(); s && s->screenType == screenType) return s;
  return nullptr;
}

void Screens::ShowScreen(ScreenType screenType, const std::any& data, bool writeInHistory) {
  // A screen this scene does not hold would hide every screen and leave nothing to press: the
  // current one stays.
  if (screenType != ScreenType::None && !GetScreen(screenType)) {
    engine::Log("Screen " + ScreenTypeName(screenType) + " is not in this scene; " + ScreenTypeName(currentScreen) +
                " stays");
    return;
  }
  if (screenType == ScreenType::None || screenType == ScreenType::MainMeta || screenType == ScreenType::RewardScreen ||
      screenType == ScreenType::MainGame) {
    // These screens are starting points: nothing before them can be gone back to.
    history.clear();
  } else if (writeInHistory && currentScreen != ScreenType::None && currentScreen != ScreenType::RewardScreen) {
    history.push_back(currentScreen);
  }
  currentScreen = screenType;
  // Popups are registered screens too, so the loop below hides a shown one unless it is the target
  // itself.
  activePopups.clear();
  // Keeps the shown screen out of its own history. With history [MainMeta, A] and B current,
  // showing A with writeInHistory gives [MainMeta, A, B], then [MainMeta, B], so closing A leads
  // to B.
  if (auto it = std::find(history.begin(), history.end(), screenType); it != history.end()) history.erase(it);

  ScreenBase* target = nullptr;
  // A screen's Hide may register or remove screens: walk a copy.
  std::vector<engine::Ref<ScreenBase>> all = screens;
  for (auto& r : all) {
    ScreenBase* s = r.Get();
    if (!s) continue;
    if (s->screenType != screenType) s->Hide();
    else if (!target) target = s;
  }
  // The target shows only after the others have had their Hide.
  if (target) target->Show(data);

  if (CloudsScreen* clouds = cloudsScreen.Get()) {
    bool withClouds = screenType == ScreenType::RewardScreen || screenType == ScreenType::FortuneWheelPopup ||
                      screenType == ScreenType::ShootingRangeTakeScreen ||
                      screenType == ScreenType::PinataHolidayTakeScreen;
    if (withClouds) clouds->Show();
    else clouds->Hide();
  }
}

// Unlike ShowScreen, this tells the caller whether the type was found, and None gets no exemption
// from the lookup.
bool Screens::ShowScreenIfRegistered(ScreenType screenType, bool writeInHistory) {
  if (!GetScreen(screenType)) {
    engine::Log("Screen " + ScreenTypeName(screenType) + " is null");
    return false;
  }
  ShowScreen(screenType, std::any{}, writeInHistory);
  return true;
}

void Screens::ShowPopup(ScreenType screenType, const std::any& data, bool insert) {
  if (screenType == ScreenType::None) return;
  ScreenBase* screen = GetScreen(screenType);
  if (!screen) {
    engine::Log("Popup " + ScreenTypeName(screenType) + " is null");
    return;
  }
  if (screen->IsShow()) return;
  PopupData entry{screenType, screen, data};
  size_t before = activePopups.size();
  // With [A, B] queued, inserting C gives [A, C, B] and appending gives [A, B, C]. The front keeps
  // its place either way, and begin() + 1 is valid because the queue is not empty.
  if (insert && !activePopups.empty()) activePopups.insert(activePopups.begin() + 1, std::move(entry));
  else activePopups.push_back(std::move(entry));
  // Only a popup entering an empty queue shows at once; otherwise it waits for its turn.
  if (before == 0) {
    screen->Show(data);
  } else if (activePopups.front().screenType == ScreenType::DeveloperToolsScreen) {
    HidePopup(ScreenType::DeveloperToolsScreen);
  }
}

void Screens::ShowPopup() {
  if (activePopups.empty()) return;
  PopupData& front = activePopups.front();
  if (ScreenBase* s = front.screen.Get()) s->Show(front.data);
}

void Screens::ClosePopup() {
  if (activePopups.empty()) return;
  // Copied because the erase destroys the entry. Erasing before Hide means that a Hide which looks
  // at the queue no longer finds this popup.
  PopupData front = activePopups.front();
  activePopups.erase(activePopups.begin());
  if (ScreenBase* s = front.screen.Get()) s->Hide();
  AdvanceQueue();
}

// Removes the first entry of this type wherever it stands in the queue; a type that is not queued
// changes nothing.
void Screens::HidePopup(ScreenType screenType) {
  auto it = std::find_if(activePopups.begin(), activePopups.end(),
                         [screenType](const PopupData& p) { return p.screenType == screenType; });
  if (it == activePopups.end()) return;
  engine::Ref<ScreenBase> screen = it->screen;
  activePopups.erase(it);
  if (ScreenBase* s = screen.Get()) s->Hide();
  AdvanceQueue();
}

void Screens::AdvanceQueue() {
  if (isActiveAndEnabled()) StartCoroutine(AdvanceAtEndOfFrame());
  else ShowPopup();
}

// The queue is read after the wait, not before: if ShowScreen or CloseAll emptied it in the
// meantime, nothing shows.
engine::Task Screens::AdvanceAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  ShowPopup();
}

void Screens::CloseCurrentScreen() {
  ScreenType target;
  if (history.empty()) {
    target = ShellServices::MetaSceneLoaded() ? ScreenType::MainMeta : ScreenType::MainGame;
  } else {
    // The newest entry is the way back: [MainMeta, B] returns to B and leaves [MainMeta].
    target = history.back();
    history.pop_back();
  }
  // Closing hides the current screen even where the screen to go back to is not in the scene.
  if (!GetScreen(target)) target = ScreenType::None;
  // The screen being closed is not recorded, or the next close would return to it.
  ShowScreen(target, std::any{}, false);
}

void Screens::CloseAll() {
  if (!activePopups.empty()) {
    // Only the front popup has been shown, so it alone needs hiding here. The reference is taken
    // before clear() destroys the entry.
    engine::Ref<ScreenBase> front = activePopups.front().screen;
    activePopups.clear();
    if (ScreenBase* s = front.Get()) s->Hide();
  }
  history.clear();
  // None passes the missing-screen check and matches the branch that clears history, so the true
  // argument records nothing.
  ShowScreen(ScreenType::None, std::any{}, true);
}

void Screens::ShowChestReward(std::vector<RewardData> chestRewards, std::string chestId, engine::Vector3 chestPosition,
                              bool addRewardsToController) {
  StartCoroutine(ChestReward(std::move(chestRewards), std::move(chestId), chestPosition, addRewardsToController));
}

// Parameters are taken by value so that they live in the coroutine across its waits. The flight
// gets 0.1 s before everything closes, and the reward screen follows 0.4 s later, 0.5 s after the
// start. The mode change flag covers both waits.
engine::Task Screens::ChestReward(std::vector<RewardData> chestRewards, std::string chestId,
                                  engine::Vector3 chestPosition, bool addRewardsToController) {
  if (ShellServices::meta) ShellServices::meta->SetModeChangeInProcess(true);
  // The reward screen of this scene flies its chest; without one the rewards presentation may.
  if (auto* chest = dynamic_cast<IChestRewardScreen*>(GetScreen(ScreenType::RewardScreen)))
    chest->ShowChestFly(chestId, chestPosition);
  else if (ShellServices::rewards)
    ShellServices::rewards->ShowChestFly(chestId, chestPosition);
  co_await engine::WaitForSeconds(0.1f);
  CloseAll();
  co_await engine::WaitForSeconds(0.4f);
  if (ShellServices::meta) ShellServices::meta->SetModeChangeInProcess(false);
  // Looked up again, since screens may have come or gone during the waits.
  if (auto* chest = dynamic_cast<IChestRewardScreen*>(GetScreen(ScreenType::RewardScreen)))
    chest->SetAddRewardsToAnimationController(addRewardsToController);
  else if (ShellServices::rewards)
    ShellServices::rewards->SetAddRewardsToAnimationController(addRewardsToController);
  ShowScreen(ScreenType::RewardScreen, std::any(std::move(chestRewards)), true);
}

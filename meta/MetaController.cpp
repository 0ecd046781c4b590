/*
 * Runs the meta scene from load to level start or location celebration. Start shows the main
 * screen and, unless the launch screen is still up, schedules MetaIsReady, which switches the
 * music, starts the tutorial and asks MetaRules for the popups to show. LevelComplete raises
 * metaLevelComplete and times the celebration; ShowBuildingStore lowers the flag and brings the
 * main screen back. Delayed steps go through Invoke by method name, so they depend on the
 * registrations made in Awake.
 */
#include "meta/MetaController.h"

#include <cstdio>
#include "client/DataLoaders.h"
#include "client/LevelStartRequestManager.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "field/GameParameters.h"
#include "level/TutorialManager.h"
#include "shell/RewardItemsAnimationController.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "platform/portal/YAAPI.h"
#include "rules/EventsUtil.h"
#include "rules/TimeUtil.h"
#include "shell/Launcher.h"
#include "shell/SceneCurtain.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"
#include "shell/UIUtils.h"

ENGINE_COMPONENT(MetaController, "MetaController");

namespace {
constexpr const char* kMetaMusic = "meta_game_loop";
constexpr const char* kBattleMusic = "BattleMusic";

void Show(ScreenType type) {
  if (Screens* s = Screens::Instance()) s->ShowScreen(type, true);
}
}  // namespace

void MetaController::Awake() {
  instance_ = engine::Ref<MetaController>(this);
  ShellServices::meta = this;
  // These strings must match the ones given to Invoke in Start and LevelComplete; when a method is
  // renamed, both places change together.
  RegisterMethod("InvokeMetaIsReady", &MetaController::InvokeMetaIsReady);
  RegisterMethod("DisableMetaMusic", &MetaController::DisableMetaMusic);
  RegisterMethod("PlayCompleteSound", &MetaController::PlayCompleteSound);
  RegisterMethod("ShowLevelComplete", &MetaController::ShowLevelComplete);
}

void MetaController::Start() {
  // Without a UserDataManager the scene goes back to the launcher, and the return keeps the rest
  // of the start sequence from running.
  if (!UserDataManager::Instance()) {
    engine::SceneManager::LoadScene("Launcher");
    return;
  }
  GameParameters::Instance().timeScale = 1;
  engine::Time::SetTimeScale(1);
  RewardItemsAnimationController::RemoveRewardWithType(RewardType::Star);
  // While the launch screen is active nothing is scheduled here, and MetaIsReady has to be called
  // from outside with fromLauncherScreen set.
  if (!Launcher::launchScreenIsActive) Invoke("InvokeMetaIsReady", 0.2f);
  Show(ScreenType::MainMeta);
}

void MetaController::OnDestroy() {
  DisableMetaMusic();
  // The shared pointer is cleared only while it still names this object, because a newer
  // controller may already have put itself there in its Awake.
  if (ShellServices::meta == this) ShellServices::meta = nullptr;
}

void MetaController::MetaIsReady(bool fromLauncherScreen) {
  metaShown = true;
  ++readyCalls;
  engine::Log(std::string("Meta scene is shown") + (fromLauncherScreen ? " (from the launcher)" : ""));
  EnableMetaMusic();
  DisableBattleMusic();
  // Started before the popups, since ShowEventsPopup reads whether a tutorial is active and then
  // plans nothing.
  TutorialManager::StartForScene(*gameObject(), TutorialType::Meta);
  if (!fromLauncherScreen) ShowEventsPopup();
}

// Gathers the inputs, lets MetaPopupPlan decide, then carries out the steps in the order planned.
// Without a profile it does nothing.
void MetaController::ShowEventsPopup() {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  MetaPopupInput input;
  input.tutorialActive = ShellServices::TutorialIsActive();
  input.now = TimeUtil::TimeNow(profile);
  input.platform = ServerServices::Build().GetPlatformMode();
  input.litePlayer = YAAPI::playerLite;
  if (!input.tutorialActive) {
    const EventsData& events = EventsDataLoader::EventsData();
    for (const auto& [id, e] : users->UserEventsDictionary())
      if (e.State == EventState::Available || EventsUtil::UserInteractionNeeded(events, e, profile))
        input.eventsNeedingPopup.push_back(id);
  }
  Screens* screens = Screens::Instance();
  for (const MetaPopupStep& step : MetaPopupPlan(profile, input, &UIUtils::GetMoneyEventScreenType)) {
    switch (step.kind) {
      case MetaPopupStep::Kind::EventPopup: UIUtils::ShowEventPopup(step.eventId); break;
      case MetaPopupStep::Kind::QueuePopup:
        if (screens) screens->ShowPopup(step.screen, {}, false);
        break;
    }
  }
}

// Refused during a location celebration. A set startLevel replaces the request entirely; otherwise
// the request manager is looked up on this game object and added if it is not there yet.
void MetaController::PlayMatch3Level() {
  if (metaLevelComplete) return;
  DisableMetaMusic();
  if (startLevel) {
    startLevel();
    return;
  }
  auto* manager = GetComponent<LevelStartRequestManager>();
  if (!manager) manager = gameObject()->AddComponent<LevelStartRequestManager>();
  manager->LevelStartRequest();
}

void MetaController::LevelComplete(float additionalDelay) {
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile())
    AnalyticsUtil::StageComplete(users->UserId(), UserDataManager::Platform(),
                                 UserDataManager::UserData().MetaLevel - 1);
  // Set at once rather than with the celebration, so taps and level starts are already blocked
  // during the delays below. With additionalDelay 2 the music stops at 2 s, the sound plays at 2.5
  // s and the screen appears at 3 s.
  metaLevelComplete = true;
  Invoke("DisableMetaMusic", additionalDelay);
  Invoke("PlayCompleteSound", additionalDelay + 0.5f);
  Invoke("ShowLevelComplete", additionalDelay + 1.0f);
}

void MetaController::ShowLevelComplete() {
  ShowCelebration(true);
  Show(ScreenType::MetaLevelComplete);
}

void MetaController::ShowCelebration(bool withFireworks) {
  confettiShown = true;
  if (RandomConfetti* c = confetti.Get()) c->Show();
  if (RandomFireworks* f = fireworks.Get(); f && withFireworks) f->Show();
}

void MetaController::HideCelebration() {
  confettiShown = false;
  // Both shows are hidden even if the fireworks were not started, and an unset reference is
  // skipped.
  for (RandomGameObjectsCreator* show : {static_cast<RandomGameObjectsCreator*>(confetti.Get()),
                                         static_cast<RandomGameObjectsCreator*>(fireworks.Get())}) {
    if (!show) continue;
    show->Hide();
    engine::Transform* t = show->transform();
    // Counting down keeps the remaining indexes valid even if a destroyed child leaves the list at
    // once.
    for (int i = t->childCount() - 1; i >= 0; --i) engine::Destroy(t->GetChild(i)->gameObject());
  }
}

void MetaController::ShowBuildingStore() {
  metaLevelComplete = false;
  HideCelebration();
  EnableMetaMusic();
  Show(ScreenType::MainMeta);
}

void MetaController::HideMainScreen() { Show(ScreenType::None); }

void MetaController::ReloadMetaScreen() {
  Show(ScreenType::None);
  if (SceneLoaderCanvas* c = SceneLoaderCanvas::Instance()) c->LoadScene(SceneLoaderCanvas::kMetaScene);
  else engine::SceneManager::LoadScene(SceneLoaderCanvas::kMetaScene);
}

// The flag only guards the log entry, so repeated calls log once. The scheduler is asked
// separately, which restarts the track if the flag is on but the music is not playing.
void MetaController::EnableMetaMusic() {
  if (!metaMusicOn) PlayOneShot(std::string(kMetaMusic) + " (music)", 0.15f);
  metaMusicOn = true;
  if (SoundSheduler* s = SoundSheduler::Instance(); s && !s->MusicIsPlaying(kMetaMusic))
    s->PlayAmbientSound(kMetaMusic, 0.15f, false);
}

void MetaController::DisableMetaMusic() {
  if (metaMusicOn) PlayOneShot(std::string(kMetaMusic) + " (stop)", 0);
  metaMusicOn = false;
  // The stop is sent whatever the flag says; only the log entry depends on it.
  if (SoundSheduler* s = SoundSheduler::Instance()) s->StopSound(kMetaMusic, false);
}

void MetaController::EnableBattleMusic() {
  PlayOneShot(std::string(kBattleMusic) + " (music)", 0.15f);
  battleMusicOn = true;
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayAmbientSound(kBattleMusic, 0.15f, false);
}

void MetaController::DisableBattleMusic() {
  battleMusicOn = false;
  if (SoundSheduler* s = SoundSheduler::Instance()) s->StopSound(kBattleMusic, false);
}

// Records every request and plays only some. A name containing " (" is a log marker:
// "meta_game_loop (music)" at 12.5 s is stored as "meta_game_loop (music)@12.50" and goes no
// further, while "map_end_level_snd" is stored and also played. A real sound name must therefore
// not contain " (".
void MetaController::PlayOneShot(const std::string& name, float volume) {
  char at[32];
  std::snprintf(at, sizeof at, "@%.2f", engine::Time::GameTime());
  soundsPlayed.push_back(name + at);
  if (volume > 0 && name.find(" (") == std::string::npos)
    if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}

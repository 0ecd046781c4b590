/*
 * Runs one level from the choice of its record to the return to the meta scene. Start picks the
 * record and hands a copy to Play, which creates the controller first, then the level-end
 * component, the game screen, the field parts and the hooks, since the later steps use the earlier
 * objects. During play the controller calls back through the ILevelServices methods, while Update
 * keeps the input on the part in view. The result goes into the installed LevelLaunch, and
 * LoadMeta is the way out for an absent level, a loss without a screen and the level-end
 * component.
 */
#include "level/GameScene.h"

#include <algorithm>
#include "client/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "field/FieldBuilder.h"
#include "field/GameParameters.h"
#include "level/BoostersInLevel.h"
#include "level/EventCountTexts.h"
#include "level/FinalBlast.h"
#include "level/LevelCompleteController.h"
#include "level/LevelLaunch.h"
#include "level/MainGameScreen.h"
#include "level/TutorialManager.h"
#include "match/live/BoardScene.h"
#include "match/live/GameField.h"
#include "match/live/InputManager.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "rules/UserDataUtil.h"
#include "shell/LauncherServices.h"
#include "shell/SceneCurtain.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(GameScene, "GameScene");

// The first record found wins: levelOverride, then the installed launch, then the launcher's
// record. With none, Play is not reached and Started() stays false.
void GameScene::Start() {
  std::shared_ptr<GameFieldSaveData> level = levelOverride;
  LevelLaunch* launch = LevelLaunch::Installed();
  if (!level && launch) level = launch->LevelToPlay();
  if (!level) level = LauncherServices::startFieldSaveData;
  if (!level) {
    engine::Log("Game scene: no level to play; back to the meta scene");
    LoadMeta();
    return;
  }
  // A copy: nothing done during play reaches the record the level start holds.
  Play(GameFieldSaveData(*level));
}

void GameScene::Play(const GameFieldSaveData& level) {
  started_ = true;
  SceneLoaderCanvas::showAd = true;
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile())
    levelNumber_ = UserDataManager::UserData().GameLevel;
  // The base for the seconds RecordEnd stores; a continue does not restart it.
  startTime_ = engine::Time::GameTime();

  engine::GameObject* holder = engine::GameObject::Create("GameController", transform());
  GameController* game = holder->AddComponent<GameController>();
  game_ = game;
  game->services = this;
  LevelLaunch* launch = LevelLaunch::Installed();
  game->movesUnlimited = launch && launch->movesUnlimited;
  // Taken by value ahead of ClearStartBoosters, because the selection is needed again only at the
  // end of Play, once the board has its parts.
  const std::array<bool, 3> packs = BoostersInLevel::SelectedPacks();
  if (launch) {
    // The controller counts straight into the launch's object, so the launch must outlive the
    // level.
    game->counters = &launch->counters;
    launch->ClearStartBoosters();
    // Drops the previous level's result: RecordEnd writes nothing while its ended flag is still
    // set.
    launch->last = {};
  }
  game->StartLevel(level);

  LevelCompleteController* end = gameObject()->AddComponent<LevelCompleteController>();
  end_ = end;
  end->game = game;
  end->board = &ownBoard_;
  engine::Ref<GameScene> self(this);
  end->loadMeta = [self] {
    if (GameScene* me = self.Get()) me->LoadMeta();
  };
  // Must come after StartLevel and after end_ is set: ShowScreen reads the controller's goals and
  // uses end_ without a check.
  ShowScreen();

  ownBonuses_.Attach(ownBoard_);
  std::vector<GameField*> parts =
      BoardScene::BuildParts(level, holder->transform(), &ownBoard_, [](GameField& field, const FieldPart& part) {
        field.transform()->localPosition = GameController::PartLocalPosition(part.fieldPartIndex);
      });
  // Split a second time for the part indices. parts[i] and split[i] are matched by position, so
  // BuildParts and SplitFieldParts must list the parts in the same order.
  std::vector<FieldPart> split = FieldBuilder::SplitFieldParts(level);
  for (size_t i = 0; i < parts.size(); ++i) {
    ownBoard_.Attach(*parts[i]);
    game->AddFieldPart(split[i].fieldPartIndex, parts[i], &ownBoard_);
  }
  goalHooks_.Install(ownBoard_, *game);
  // The hooks and the texts point at the level-end component's own counts rather than at copies,
  // so a change made through one is seen by the others.
  goalHooks_.events = &end->eventEntities;
  EventCountTexts* texts = holder->AddComponent<EventCountTexts>();
  texts->counts = &end->eventEntities;
  goalHooks_.texts = texts;
  TutorialManager::StartForScene(*holder, TutorialType::Game);
  BoostersInLevel::Install(*game, ownBoard_);
  BoostersInLevel::QueueStartBonuses(*game, packs, engine::SceneManager::FindObjectOfType<MainGameScreen>());

  // The appearance timing of a level opened from the meta scene.
  const GameParameters& p = GameParameters::Instance();
  // Starts one second ahead of its parameter and not below zero: a delay of 1.5 gives 0.5, a delay
  // of 0.4 gives 0. The move below has its own timer, also counted from now.
  game->Invoke("FieldAppearance", std::max(0.0f, p.fieldAppearanceDelay - 1));
  engine::Ref<GameController> g(game);
  engine::Engine::Get().Invokes().ScheduleCallback(game, std::max(0.0f, p.uiAppearanceDelay), [g] {
    if (GameController* c = g.Get()) c->MoveField();
  });
  // Run once by hand so that the input has its field before the next frame's update.
  Update();
}

// The game screen over the field: goals, moves and the level, the target of the goal flights,
// and the coin counter and the moves' start of the final blast.
void GameScene::ShowScreen() {
  GameController* game = game_.Get();
  MainGameScreen* screen = engine::SceneManager::FindObjectOfType<MainGameScreen>();
  if (!game || !screen) return;
  // Without a profile levelNumber_ is still 0, so the id becomes "1"; with one, the id to run
  // replaces it.
  std::string levelId = std::to_string(std::max(levelNumber_, 1));
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile())
    levelId = UserDataUtil::GetLevelIdToRun(UserDataManager::UserData());
  if (!screen->ShowLevel(game->Goals(), levelId)) return;
  engine::Ref<MainGameScreen> shown(screen);
  engine::Ref<GameScene> self(this);
  // Runs later, when the level-end component prepares the blast. The scene or the screen may be
  // gone by then, so each reference is checked again at the call.
  end_.Get()->prepareBlast = [shown, self](FinalBlast& blast) {
    blast.playSound = [self](const char* name, float volume) {
      if (GameScene* me = self.Get()) me->PlaySound(name, volume);
    };
    blast.stopGameMusic = [self] {
      if (GameScene* me = self.Get()) me->StopGameMusic();
    };
    blast.playMusic = [](const char* name, float volume) {
      if (SoundSheduler* sounds = SoundSheduler::Instance()) sounds->PlayAmbientSound(name, volume, false);
    };
    if (MainGameScreen* s = shown.Get()) s->BindFinalBlast(blast);
  };
}

// Assigns only on a change, so an unchanged active part costs a lookup and a comparison.
void GameScene::Update() {
  GameController* game = game_.Get();
  if (!game) return;
  // The board input follows the part in view.
  if (InputManager* input = engine::SceneManager::FindObjectOfType<InputManager>())
    if (GameField* active = game->ActiveGameField(); input->gameField.Get() != active) input->gameField = active;
}

void GameScene::PlaySound(const char* name, float volume) {
  if (SoundSheduler* sounds = SoundSheduler::Instance()) sounds->PlayOneShotSound(name, volume);
}

void GameScene::PlayGameMusic() {
  if (SoundSheduler* sounds = SoundSheduler::Instance())
    sounds->PlayAmbientSound(GameController::kGameMusic, GameController::kGameMusicVolume, false);
}

void GameScene::StopGameMusic() {
  if (SoundSheduler* sounds = SoundSheduler::Instance()) sounds->StopSound(GameController::kGameMusic, false);
}

// The field argument is ignored here and in CreateStartBonuses; both work on the whole controller.
void GameScene::StopInput(GameField*) {
  if (GameController* game = game_.Get()) BoostersInLevel::StopInput(*game);
}

void GameScene::CreateStartBonuses(GameField*) {
  if (GameController* game = game_.Get()) BoostersInLevel::PlaceStartBonuses(*game, 0);
}

void GameScene::ReturnLife() {
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile())
    GameController::ReturnLevelLife(UserDataManager::UserData());
}

// The win is recorded before the level-end component takes over.
void GameScene::SendLevelComplete() {
  RecordEnd(true);
  if (LevelCompleteController* end = end_.Get()) end->LevelCompleteServer();
}

// When the registry has the screen, the scene stays loaded beneath it, which lets a continue
// resume the same board. Otherwise the meta loads after kLossToMetaDelay.
void GameScene::Lost(bool shuffleLose) {
  RecordEnd(false);
  const ScreenType screen = shuffleLose ? ScreenType::RestartGame : ScreenType::GameOver;
  if (Screens* screens = Screens::Instance(); screens && screens->GetScreen(screen)) {
    screens->ShowScreen(screen, false);
    return;
  }
  engine::Ref<GameScene> self(this);
  engine::Engine::Get().Invokes().ScheduleCallback(this, kLossToMetaDelay, [self] {
    if (GameScene* me = self.Get()) me->LoadMeta();
  });
}

// Only the first end counts until ResumeAfterContinue clears the flag. A loss, a continue and then
// a win leave won true, with the moves and seconds of the whole try.
void GameScene::RecordEnd(bool won) {
  LevelLaunch* launch = LevelLaunch::Installed();
  if (!launch || launch->last.ended) return;
  launch->last.ended = true;
  launch->last.won = won;
  launch->last.levelNumber = levelNumber_;
  launch->last.movesMade = ownBoard_.movesTaken;
  launch->last.gameSeconds = engine::Time::GameTime() - startTime_;
}

void GameScene::ResumeAfterContinue() {
  if (LevelLaunch* launch = LevelLaunch::Installed()) launch->last.ended = false;
}

// leaving_ is not reset, so a scene asks for the meta once even if several callbacks reach this.
void GameScene::LoadMeta() {
  if (leaving_) return;
  leaving_ = true;
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance()) curtain->LoadScene(SceneLoaderCanvas::kMetaScene);
  else engine::SceneManager::LoadScene(SceneLoaderCanvas::kMetaScene);
}

// Reads the profile at the call, so the level may differ from the number Play took. Lives and win
// stack stay 0 when the profile lacks their records.
void GameScene::ReportLevelFinish(const char* result) {
  GameController* game = game_.Get();
  if (!game) return;
  int level = levelNumber_, lives = 0, winStack = 0;
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile()) {
    const UserData& profile = UserDataManager::UserData();
    level = profile.GameLevel;
    if (profile.Live) lives = profile.Live->EnergyAmount;
    if (profile.Boosters) winStack = profile.Boosters->LastWinStack;
  }
  const GameCounters& counters = game->Counters();
  AnalyticsUtil::LevelFinish(result, level, counters.ElapsedSeconds(engine::Time::GameTime()), lives,
                             counters.FinishCounters(), winStack);
}

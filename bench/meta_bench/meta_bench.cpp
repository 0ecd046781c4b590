// One offscreen frame of the meta scene at 1080x1920: a new player's start-up runs to the meta
// scene, the first location gets half its spots built (2, 2, 0, 0), and each
// iteration steps and draws one whole frame (drawn even when nothing changed). With
// META_SHOTS=DIR set it also writes the main meta
// screen, the play screen and the building list of that location as PNGs into DIR.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/backend/CommandLine.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/ui/UiSystem.h"
#include "meta/MetaController.h"
#include "rules/BuildingsUtil.h"
#include "level/LevelLaunch.h"
#include "client/GameFlowServices.h"
#include "rules/TimeUtil.h"
#include "client/UserDataManager.h"
#include "shell/Screens.h"
#include "shell/StartupState.h"
#include "bench/meta_bench/MetaBenchRun.h"

namespace {

// The play screen later on: a win streak of 2, the first pack owned and chosen, the second
// none left, the third endless for an hour.
void ShowStartPacksAndStreak(engine::Runner& runner, const std::string& file) {
  std::string error;
  UserData& me = UserDataManager::UserData();
  me.GameLevel = 16;
  me.Boosters->WinStack = 2;
  me.Boosters->StartBonuses1Amount = 2;
  me.Boosters->StartBonuses2Amount = 0;
  me.Boosters->EndlessStartBooster3EndTime = TimeUtil::TimeNow(me) + TimeUtil::kHourMs;
  static LevelLaunch launch;  // as the game installs it
  if (!GameFlowServices::level) GameFlowServices::level = &launch;
  GameFlowServices::level->SetStartBoosterSelected(0, true);
  Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
  for (int i = 0; i < 10; ++i) runner.Step();
  Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
  UserDataManager::Instance()->SendDataUpdatedEvent();
  for (int i = 0; i < 30; ++i) runner.Step();
  runner.SaveScreenshot(file, error);
}

void BM_MetaFrame(benchmark::State& state) {
  RunInMetaScene(state, 1, [&state](engine::Runner& runner) {
    std::string error;
    UserData& me = UserDataManager::UserData();
    me.Wallet->StarsAmount = 2;
    BuildingsUtil::SetBuildingsData(me, 2, 2, 0, 0, 0);
    UserDataManager::Instance()->SendDataUpdatedEvent();
    for (int i = 0; i < 400; ++i) runner.Step();  // past the build effects
    Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
    for (int i = 0; i < 10; ++i) runner.Step();
    const char* shots = ::getenv("META_SHOTS");
    if (shots) {
      runner.SaveScreenshot(std::string(shots) + "/meta_location1_half_built.png", error);
      Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
      for (int i = 0; i < 30; ++i) runner.Step();
      runner.SaveScreenshot(std::string(shots) + "/meta_play_screen.png", error);
      ShowStartPacksAndStreak(runner, std::string(shots) + "/meta_play_screen_packs.png");
      Screens::Instance()->ShowScreen(ScreenType::BuildingsScreen, true);
      for (int i = 0; i < 30; ++i) runner.Step();
      runner.SaveScreenshot(std::string(shots) + "/meta_building_list.png", error);
      Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
      for (int i = 0; i < 10; ++i) runner.Step();
    }
    // Every frame drawn in full, although nothing on it moves.
    runner.backend().SetDrawUnchanged(true);
    for (auto _ : state) runner.Step();
  });
}

}  // namespace

BENCHMARK(BM_MetaFrame)->Unit(benchmark::kMillisecond);

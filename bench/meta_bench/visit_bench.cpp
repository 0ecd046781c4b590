// One drawn frame of a steal visit's result over another player's location (the bot "Lena <3"
// of the in-process server, whose name shows as written). With META_SHOTS=DIR set it also writes the visit before the first dig
// and its result as PNGs into DIR.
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
#include "meta/VisitController.h"
#include "client/UserDataManager.h"
#include "bench/meta_bench/MetaBenchRun.h"

namespace {

void BM_VisitResultFrame(benchmark::State& state) {
  RunInMetaScene(state, 3, [&state](engine::Runner& runner) {
    std::string error;
    VisitController* visit = VisitController::Instance();
    if (!visit) {
      state.SkipWithError("the meta scene was not reached");
      return;
    }
    visit->StealButtonClick();
    for (int i = 0; i < 240; ++i) runner.Step();
    // The bot whose name holds markup, drawn through "another player".
    for (int tries = 0; tries < 40 && visit->otherUserData && visit->otherUserData->Id != 900003; ++tries) {
      visit->ChangePlayer(-2);
      for (int i = 0; i < 150; ++i) runner.Step();
    }
    const char* shots = ::getenv("META_SHOTS");
    if (shots) runner.SaveScreenshot(std::string(shots) + "/visit_steal.png", error);
    for (size_t i = 0; i < 3 && i < visit->crosses.size(); ++i) {
      visit->StealPoint(visit->crosses[i].Get());
      for (int f = 0; f < 80; ++f) runner.Step();
    }
    for (int i = 0; i < 200; ++i) runner.Step();
    if (visit->resultReward <= 0) {
      state.SkipWithError("the steal was not paid");
      return;
    }
    if (shots) runner.SaveScreenshot(std::string(shots) + "/visit_steal_result.png", error);
    runner.backend().SetDrawUnchanged(true);
    for (auto _ : state) runner.Step();
  });
}

}  // namespace

BENCHMARK(BM_VisitResultFrame)->Unit(benchmark::kMillisecond);

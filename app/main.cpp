// The game binary: reads the command line, picks the backend, loads the first scene and runs.
// Exit status: 0 done, 1 the platform or a file failed (a start-up error included), 2 a bad
// command line or first scene.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/CommandLine.h"
#include "engine/backend/LaunchOptions.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/ui/UiSystem.h"
#include "shell/StartupError.h"

namespace {
int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "game: %s\n", message.c_str());
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::LaunchOptions opts;
  std::string error;
  if (!engine::LaunchOptions::Parse(args, opts, error)) {
    std::fprintf(stderr, "game: %s\n%s", error.c_str(), engine::LaunchOptions::Usage());
    return 2;
  }
  if (opts.help) {
    std::fputs(engine::LaunchOptions::Usage(), stdout);
    return 0;
  }
  engine::CommandLine::Set(args);

  if (opts.seed) engine::Random::Seed(*opts.seed);
  else engine::Random::Seed((uint64_t(std::random_device{}()) << 32) ^ std::random_device{}());
  if (!opts.dataDir.empty()) {
    if (!engine::Paths::CreateFolders(opts.dataDir))
      return Fail(2, "--data-dir: cannot create the folder '" + opts.dataDir + "'");
    engine::Paths::SetPersistentDataPath(opts.dataDir);
  }

  engine::Engine engine;
  engine::Runner runner(engine, opts.backend);
  if (!runner.Open(error)) return Fail(1, error);
  // After the backend opens, so that UI input is read in the same frame as the events.
  engine::ui::Install(engine, &runner.backend());

  // In a window a start-up error waits in the info window until the player quits.
  StartupError::interactive = opts.backend == engine::BackendKind::Window;
  if (!engine::SceneManager::LoadScene(opts.scene))
    return Fail(2, "cannot load the scene '" + opts.scene + "' (see the log above)");

  bool screenshot = !opts.screenshot.empty();
  runner.Run(opts.frames, screenshot);
  if (StartupError::Failed()) return Fail(1, "start-up error: " + StartupError::Message());
  if (screenshot && !runner.SaveScreenshot(opts.screenshot, error)) return Fail(1, error);
  return 0;
}

// The game binary: reads the command line, picks the backend, loads the first scene and runs.
// Exit status: 0 done, 1 the platform or a file failed (a start-up error included), 2 a bad
// command line or first scene, 3 a soft lock found by --autoplay.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/Autoplay.h"
#include "match/live/BoardScene.h"
#include "engine/backend/CommandLine.h"
#include "engine/backend/LaunchOptions.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "shell/DisplayService.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "level/LevelLaunch.h"
#include "meta/MetaController.h"
#include "meta/VisitController.h"
#include "client/GameFlowServices.h"
#include "shell/AppContext.h"
#include "shell/BuildConfiguration.h"
#include "shell/Launcher.h"
#include "liveops/RewardQueue.h"
#include "shell/StartupError.h"
#include "platform/SystemWallClock.h"

namespace {
int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "game: %s\n", message.c_str());
  return status;
}

// The board scene's flags, taken out of the arguments before the engine reads the rest:
// --level N (the content level the Board scene shows), --window-size WxH and --autoplay M (the
// scene plays M moves by itself and the game exits).
struct BoardFlags {
  int level = 0;  // 0: not given
  int width = 0, height = 0;
  int autoplay = 0;  // 0: not given
  int autoplayLevels = 0;  // 0: not given
  bool movesUnlimited = false;
  int tutorials = -1;  // -1: not given, 0 off, 1 on
  bool visit = false;
  bool frameStats = false;  // --frame-stats: the frame intervals, printed at exit
  bool shotAtGiven = false;
  ShotPoint shotAt;  // --screenshot-at: the point of a level the shot waits for
};
constexpr int kMaxAutoplayLevels = 100000;
constexpr int kMaxAutoplayMoves = 100000;
constexpr const char* kShotAtWords = "game-over, level-complete, start-screen, level-settings or reward-flight (a screen's with an optional :N)";

bool ParsePositive(const std::string& text, int max, int& out) {
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > max) return false;
  out = v;
  return true;
}

bool TakeBoardFlags(std::vector<std::string>& args, BoardFlags& flags, std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i], value;
    bool joined = false;
    if (auto eq = flag.find('='); eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      joined = true;
    }
    if (flag == "--moves-unlimited" && !joined) {
      flags.movesUnlimited = true;
      continue;
    }
    if (flag == "--frame-stats" && !joined) {
      flags.frameStats = true;
      continue;
    }
    if (flag == "--tutorials") {
      if (!joined) {
        if (i + 1 >= args.size()) {
          error = "--tutorials needs on or off";
          return false;
        }
        value = args[++i];
      }
      if (value != "on" && value != "off") {
        error = "--tutorials: '" + value + "' is not on or off";
        return false;
      }
      flags.tutorials = value == "on" ? 1 : 0;
      continue;
    }
    if (flag != "--level" && flag != "--window-size" && flag != "--autoplay" && flag != "--autoplay-levels" &&
        flag != "--visit" && flag != "--screenshot-at") {
      rest.push_back(args[i]);
      continue;
    }
    if (!joined) {
      if (i + 1 >= args.size()) {
        error = flag + (flag == "--level"             ? " needs a level number"
                        : flag == "--autoplay"        ? " needs a move count"
                        : flag == "--autoplay-levels" ? " needs a level count"
                        : flag == "--visit"           ? " needs attack, steal, map, settings or build"
                        : flag == "--screenshot-at"   ? " needs " + std::string(kShotAtWords)
                                                      : " needs a size WxH");
        return false;
      }
      value = args[++i];
    }
    if (flag == "--level") {
      if (!ParsePositive(value, BoardScene::kMaxLevel, flags.level)) {
        error = "--level: '" + value + "' is not a level number from 1 to " + std::to_string(BoardScene::kMaxLevel);
        return false;
      }
    } else if (flag == "--autoplay-levels") {
      if (!ParsePositive(value, kMaxAutoplayLevels, flags.autoplayLevels)) {
        error = "--autoplay-levels: '" + value + "' is not a level count from 1 to " + std::to_string(kMaxAutoplayLevels);
        return false;
      }
    } else if (flag == "--visit") {
      if (!VisitController::SetDeveloperVisit(value)) {
        error = "--visit: '" + value + "' is not attack, steal, map, settings or build";
        return false;
      }
      flags.visit = true;
    } else if (flag == "--screenshot-at") {
      if (!ParseShotAt(value, flags.shotAt)) {
        error = "--screenshot-at: '" + value + "' is not " + kShotAtWords;
        return false;
      }
      flags.shotAtGiven = true;
    } else if (flag == "--autoplay") {
      if (!ParsePositive(value, kMaxAutoplayMoves, flags.autoplay)) {
        error = "--autoplay: '" + value + "' is not a move count from 1 to " + std::to_string(kMaxAutoplayMoves);
        return false;
      }
    } else {
      auto x = value.find('x');
      if (x == std::string::npos || !ParsePositive(value.substr(0, x), 16384, flags.width) ||
          !ParsePositive(value.substr(x + 1), 16384, flags.height)) {
        error = "--window-size: '" + value + "' is not a size WxH (each 1 to 16384)";
        return false;
      }
    }
  }
  args = std::move(rest);
  return true;
}
// The build mode of the run: the -buildMode word over the settings file's; none when the file
// cannot be read (the start-up then stops on it).
std::optional<BuildMode> RunBuildMode(const std::string& word) {
  BuildMode mode = BuildMode::RELEASE;
  if (!word.empty() && Launcher::ParseBuildMode(word, mode)) return mode;
  try {
    return SettingsAssets::LoadAs<BuildConfiguration>("BuildConfiguration")->buildMode;
  } catch (const SettingsError&) {
    return std::nullopt;
  }
}

// The first developer flag of the run, or empty.
std::string DeveloperFlagGiven(const BoardFlags& board, const std::vector<std::string>& args) {
  if (board.autoplayLevels) return "--autoplay-levels";
  if (board.movesUnlimited) return "--moves-unlimited";
  if (board.tutorials >= 0) return "--tutorials";
  if (board.visit) return "--visit";
  if (board.shotAtGiven) return "--screenshot-at";
  for (const char* flag : {"--accept-terms", "--press-play"})
    if (std::find(args.begin(), args.end(), flag) != args.end()) return flag;
  return "";
}
}  // namespace

int main(int argc, char** argv) {
  // The run's clock, safe past the year 2262.
  static SystemWallClock wallClock;
  engine::WallClock::Set(&wallClock);
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::LaunchOptions opts;
  std::string error;
  BoardFlags board;
  if (!TakeBoardFlags(args, board, error)) {
    std::fprintf(stderr, "game: %s\n%s", error.c_str(), engine::LaunchOptions::Usage());
    return 2;
  }
  if (!engine::LaunchOptions::Parse(args, opts, error)) {
    std::fprintf(stderr, "game: %s\n%s", error.c_str(), engine::LaunchOptions::Usage());
    return 2;
  }
  if (opts.help) {
    std::fputs(engine::LaunchOptions::Usage(), stdout);
    return 0;
  }
  if (BuildMode word; !opts.buildMode.empty() && !Launcher::ParseBuildMode(opts.buildMode, word)) {
    std::fprintf(stderr, "game: -buildMode: '%s' is not a build mode (DEVELOPER, RELEASE, 0 or 1)\n%s",
                 opts.buildMode.c_str(), engine::LaunchOptions::Usage());
    return 2;
  }
  const std::optional<BuildMode> buildMode = RunBuildMode(opts.buildMode);
  if (buildMode == BuildMode::RELEASE) {
    if (std::string flag = DeveloperFlagGiven(board, args); !flag.empty()) {
      std::fprintf(stderr, "game: %s is refused in a RELEASE build\n%s", flag.c_str(), engine::LaunchOptions::Usage());
      return 2;
    }
  }
  if (board.autoplayLevels) {
    if (board.autoplay) {
      std::fprintf(stderr, "game: --autoplay-levels and --autoplay cannot go together\n%s", engine::LaunchOptions::Usage());
      return 2;
    }
    if (opts.scene != "Launcher") {
      std::fprintf(stderr, "game: --autoplay-levels starts from the launcher: leave out --scene\n%s",
                   engine::LaunchOptions::Usage());
      return 2;
    }
    // The player presses play in the launcher as a person would.
    if (std::find(args.begin(), args.end(), "--press-play") == args.end()) args.push_back("--press-play");
  } else if (board.movesUnlimited || board.shotAtGiven) {
    std::fprintf(stderr, "game: %s goes with --autoplay-levels\n%s",
                 board.movesUnlimited ? "--moves-unlimited" : "--screenshot-at", engine::LaunchOptions::Usage());
    return 2;
  }
  if (board.shotAtGiven && opts.screenshot.empty()) {
    std::fprintf(stderr, "game: --screenshot-at needs --screenshot FILE.png\n%s", engine::LaunchOptions::Usage());
    return 2;
  }
  engine::CommandLine::Set(args);

  if (board.autoplay && opts.scene != "Board") {
    std::fprintf(stderr, "game: --autoplay plays the Board scene: add --scene Board\n%s", engine::LaunchOptions::Usage());
    return 2;
  }
  uint64_t seed = opts.seed ? *opts.seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
  engine::Random::Seed(seed);
  if (!opts.dataDir.empty()) {
    if (!engine::Paths::CreateFolders(opts.dataDir))
      return Fail(2, "--data-dir: cannot create the folder '" + opts.dataDir + "'");
    engine::Paths::SetPersistentDataPath(opts.dataDir);
  }

  // The player's tutorial switch, stored as the settings would ("TutorialIsOff").
  // One game process per data folder: the game proper (the launcher) and the tutorial switch's
  // write lock it before anything opens the store; a second copy stops at once.
  std::string folderInUse;
  if ((opts.scene == "Launcher" || board.tutorials >= 0) &&
      engine::Paths::CreateFolders(engine::Paths::PersistentDataPath()) &&
      !engine::Paths::LockFolder(engine::Paths::PersistentDataPath(), &folderInUse)) {
    if (opts.backend != engine::BackendKind::Window) return Fail(1, "start-up error: " + folderInUse);
  }
  // Not before the build mode is known: a settings file that cannot be read stops the start-up.
  if (board.tutorials >= 0 && buildMode && folderInUse.empty() && !engine::KeyValueStore::Default().SetInt("TutorialIsOff", board.tutorials ? 0 : 1))
    return Fail(1, "--tutorials: the key-value store in the data folder cannot be written");

  if (board.level && !board.autoplayLevels && !BoardScene::PrepareLevel(board.level, error))
    return Fail(2, "--level: " + error);

  // Declared before the engine, so it goes after the scene objects and clears what they left.
  AppContext context;
  // The level flow's state between scenes, for the whole run.
  LevelLaunch levelLaunch;
  GameFlowServices::level = &levelLaunch;
  // The run's reward queue behind the profile counters and the level-complete screen.
  RewardQueue::Install();
  // The meta scene's play button starts the profile's level through the level flow.
  MetaController::startLevel = [] { LevelLaunch::PlayProfileLevel(); };
  engine::Engine engine;
  std::unique_ptr<engine::IBackend> backend;
  if (board.width && opts.backend == engine::BackendKind::Offscreen)
    backend = std::make_unique<engine::OffscreenBackend>(board.width, board.height);
  else
    backend = engine::CreateBackend(opts.backend, opts.renderer);
  engine::Runner runner(engine, std::move(backend));
  if (!runner.Open(error)) return Fail(1, error);
  runner.frameStats().Enable(board.frameStats);
  struct PrintFrameStats {  // at every exit from here on
    engine::Runner& runner;
    ~PrintFrameStats() {
      if (runner.frameStats().Enabled()) std::printf("%s\n", runner.frameStats().Summary().c_str());
    }
  } printFrameStats{runner};
  // The settings' full-screen switch drives the backend's display.
  DisplayService display(&runner.backend());
  ShellServices::display = &display;
  if (board.width) {
    if (auto* window = dynamic_cast<engine::WindowBackend*>(&runner.backend()); window && window->window()) {
      SDL_SetWindowSize(window->window(), board.width, board.height);
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(window->renderer(), &w, &h);
      if (w > 0 && h > 0) engine::Screen::SetSize(w, h);
    } else if (opts.backend == engine::BackendKind::Headless) {
      engine::Screen::SetSize(board.width, board.height);
    }
  }
  // After the backend opens, so that UI input is read in the same frame as the events.
  engine::ui::Install(engine, &runner.backend());

  // In a window a start-up error waits in the info window until the player quits.
  StartupError::interactive = opts.backend == engine::BackendKind::Window;
  // Said in the info window once the launcher is up.
  if (!folderInUse.empty()) StartupError::Report(folderInUse);
  if (!engine::SceneManager::LoadScene(opts.scene))
    return Fail(2, "cannot load the scene '" + opts.scene + "' (see the log above)");

  if (board.autoplayLevels) {
    const int status = RunAutoplayLevels(runner, board.autoplayLevels, seed, board.level, board.movesUnlimited,
                                         opts.screenshot, opts.frames, board.shotAt);
    // A run held by a save that failed (its Repeat window waits) ends on that, not as a soft lock.
    if (std::string why = engine::KeyValueStore::Default().LastWriteError(); status != 0 && !why.empty())
      return Fail(1, "the progress could not be saved: " + why);
    return status;
  }
  if (board.autoplay)
    return RunAutoplay(runner, board.level ? board.level : 1, seed, board.autoplay, opts.screenshot, opts.frames);

  bool screenshot = !opts.screenshot.empty();
  runner.Run(opts.frames, screenshot);
  if (StartupError::Failed()) return Fail(1, "start-up error: " + StartupError::Message());
  // The launcher's runs hold the store open; a save it refused last is said, not hidden.
  if (opts.scene == "Launcher")
    if (std::string why = engine::KeyValueStore::Default().LastWriteError(); !why.empty())
      return Fail(1, "the progress could not be saved: " + why);
  if (screenshot && !runner.SaveScreenshot(opts.screenshot, error)) return Fail(1, error);
  return 0;
}

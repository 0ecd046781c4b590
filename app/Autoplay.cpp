/*
 * Plays the game without a person and turns what happened into printed lines and an exit status.
 * One entry point plays a number of moves on a Board scene that is already loaded; the other runs
 * whole levels from the start-up through the meta scene and back. In the level run, waiting and
 * playing go through one shared frame callback, which steps the runner and also watches for the
 * moment of the requested screenshot. A shot at a named point ends the run by an exception that
 * the outer function turns into the status. Between levels the run finishes tutorials, builds,
 * waits for rewards to land and compares the counters with the profile, so a mismatch or a stall
 * is reported as a soft lock.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cinttypes>
#include <functional>
#include <cstdio>
#include <string>
#include <utility>

#include "field/BoardEnums.h"
#include "harness/autoplay/AutoPlayer.h"
#include "engine/backend/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "level/GameController.h"
#include "level/GameScene.h"
#include "level/MainGameScreen.h"
#include "harness/autoplay/EndScreensAutoplay.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "level/LevelLaunch.h"
#include "liveops/RewardItemAnimated.h"
#include "harness/autoplay/MetaAutoplay.h"
#include "meta/MetaController.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "client/LevelStartRequestManager.h"
#include "client/NetworkHelper.h"
#include "client/UserDataManager.h"
#include "engine/io/Log.h"
#include "shell/BuildConfiguration.h"
#include "shell/Launcher.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/SettingsControls.h"
#include "shell/SceneCurtain.h"
#include "shell/ProfileWidgets.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/ShellServices.h"
#include "shell/StringExtend.h"
#include "shell/StartupError.h"

// `level` is only printed in the summary line; the scene must already show that level when this is
// called.
int RunAutoplay(engine::Runner& runner, int level, uint64_t seed, int moves, const std::string& screenshot,
                int frames) {
  std::string shotError;
  bool shot = false;
  // The callback runs in the middle of play, once per reported move, so the shot shows the board
  // as it is then and not after PlayBoardScene has returned.
  auto played = AutoPlayer::PlayBoardScene(runner, seed, moves, [&](int n, const std::string& move) {
    std::printf("autoplay: move %d: %s\n", n, move.c_str());
    // Only the move numbered `moves` takes the shot. If play stops earlier, say at move 12 of 20,
    // `shot` stays false and the screenshot check at the end reports it.
    if (n != moves || screenshot.empty()) return;
    runner.Run(std::max(frames, 1), true);
    shot = runner.SaveScreenshot(screenshot, shotError);
  });
  if (!played) {
    std::fprintf(stderr, "game: --autoplay: the Board scene has no field to play\n");
    return 1;
  }
  const AutoPlayer::Result& r = *played;
  std::string kills;
  for (const auto& [kind, count] : r.kills) {
    if (!kills.empty()) kills += ", ";
    kills += std::string(BoardEnum::Name(kind)) + " " + std::to_string(count);
  }
  std::printf("autoplay: killed %s\n", kills.empty() ? "nothing" : kills.c_str());
  std::printf("autoplay: reshuffles %d\n", r.reshuffles);
  // "name count, name count": the soak sums these per kind.
  auto list = [](const auto& counts, auto name) {
    std::string out;
    for (const auto& [key, count] : counts) out += (out.empty() ? "" : ", ") + std::string(name(key)) + " " + std::to_string(count);
    return out.empty() ? std::string("none") : out;
  };
  auto kindName = [](GameItem k) { return BoardEnum::Name(k); };
  auto comboName = [](const std::string& n) { return n; };
  std::printf("autoplay: bonuses made %s\n", list(r.bonusesMade, kindName).c_str());
  std::printf("autoplay: bonuses fired %s\n", list(r.bonusesFired, kindName).c_str());
  std::printf("autoplay: combos %s\n", list(r.combos, comboName).c_str());
  // A shuffle loss is a normal end of a level and keeps status 0; only a soft lock changes it.
  int status = 0;
  if (r.end == AutoPlayer::End::ShuffleLoss) {
    std::printf("autoplay: shuffle loss: %d reshuffles left no move\n", r.reshuffles);
  } else if (r.end == AutoPlayer::End::SoftLock) {
    std::printf("autoplay: soft lock after %.1f s: %s\n%s", r.gameSeconds, r.reason.c_str(), r.board.c_str());
    status = 3;
  }
  // The hash is padded to 16 hex digits, so a value of 0x2a prints as 000000000000002a and the
  // field keeps its width.
  std::printf("autoplay: level %d seed %" PRIu64 " moves %d reshuffles %d hash %016" PRIx64 "\n", level, seed,
              r.moves, r.reshuffles, r.hash);
  std::fflush(stdout);
  if (!screenshot.empty() && !shot) {
    std::fprintf(stderr, "game: --screenshot: %s\n", shotError.empty() ? "the last move was not made" : shotError.c_str());
    // A soft lock outranks a missing screenshot: status 3 is kept, and 1 is returned only when
    // play itself went well.
    return status ? status : 1;
  }
  return status;
}

namespace {
// Every reward the meta presented has landed: nothing pending on its counters, no icon in the
// air, no counter still counting.
bool RewardsLanded() {
  for (RewardType t : {RewardType::Gold, RewardType::Star, RewardType::SpinPoint, RewardType::BuildingPoint})
    if (RewardItemsAnimationController::GetRewardAmount(t) > 0) return false;
  if (!engine::SceneManager::FindObjectsOfType<RewardItemAnimated>().empty()) return false;
  // An amount can be off the pending list and its icon gone while the counter is still running up,
  // so this check is needed as well as the two above.
  for (UserStatAnimated* c : engine::SceneManager::FindObjectsOfType<UserStatAnimated>())
    if (c->Counting()) return false;
  return true;
}

// Once landed, each counter of the meta shows the profile's own value; "" when they do.
std::string CountersMatchProfile() {
  const UserData& p = UserDataManager::UserData();
  auto check = [](UserStatAnimated* c, const char* what, int stored) -> std::string {
    // A counter that is missing, inactive or without a text counts as matching: only what the
    // player can see is compared.
    if (!c || !c->isActiveAndEnabled() || !c->text()) return "";
    // The comparison is between texts, so the stored value goes through the thousands format
    // first; a negative value is expected to show as 0.
    const std::string want = StringExtend::FormatThousands(std::max(stored, 0));
    if (c->text()->text == want) return "";
    return std::string(what) + " show " + c->text()->text + ", the profile holds " + want;
  };
  // Coins, stars and spins are checked in that order and the first mismatch is the one reported. A
  // profile without a wallet or wheel is expected to show 0.
  std::string error = check(engine::SceneManager::FindObjectOfType<CurrentPlayerCoinsText>(), "coins",
                            p.Wallet ? p.Wallet->MoneyAmount : 0);
  if (error.empty())
    error = check(engine::SceneManager::FindObjectOfType<CurrentPlayerStarsText>(), "stars",
                  p.Wallet ? p.Wallet->StarsAmount : 0);
  if (error.empty())
    error = check(engine::SceneManager::FindObjectOfType<CurrentPlayerSpinsText>(), "spins",
                  p.FortuneWheel ? p.FortuneWheel->SpinsAmount : 0);
  return error;
}

int SoftLock(const std::string& what) {
  std::printf("autoplay: soft lock: %s\n", what.c_str());
  std::fflush(stdout);
  return 3;
}
}  // namespace

bool ParseShotAt(const std::string& word, ShotPoint& out) {
  static const std::pair<const char*, ShotAt> kWords[] = {{"game-over", ShotAt::GameOver},
                                                          {"level-complete", ShotAt::LevelComplete},
                                                          {"start-screen", ShotAt::StartScreen},
                                                          {"level-settings", ShotAt::LevelSettings},
                                                          {"reward-flight", ShotAt::RewardFlight}};
  // Without a colon `find` gives npos, and `substr(0, npos)` is the whole word, so the name is
  // right in both cases. "game-over:2" splits into "game-over" and "2".
  const size_t colon = word.find(':');
  const std::string name = word.substr(0, colon);
  int time = 1;
  if (colon != std::string::npos) {
    const std::string n = word.substr(colon + 1);
    // At most three digits reach `stoi`, so it can neither throw nor overflow. "game-over:" and
    // "game-over:-1" are refused here, "game-over:101" by the range check below.
    if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos) return false;
    time = std::stoi(n);
    if (time < 1 || time > 100) return false;
  }
  for (const auto& [text, at] : kWords)
    if (name == text) {
      if (at == ShotAt::LevelSettings && time != 1) return false;  // its gear is pressed once
      // `out` is written only on success; a refused word leaves the caller's value as it was.
      out = {at, time};
      return true;
    }
  return false;
}

namespace {
// Thrown by a --screenshot-at frame once its shot is saved: the run ends there.
struct ShotTaken {
  int status;
};

bool ScreenUp(ScreenType type) {
  Screens* screens = Screens::Instance();
  ScreenBase* screen = screens ? screens->GetScreen(type) : nullptr;
  // Being shown is not enough: the screen must also be the current one, so a screen with another
  // one over it does not count.
  return screen && screen->IsShow() && screens->CurrentScreen() == type;
}

// Whether the game scene is at the point a --screenshot-at shot waits for; for the in-level
// settings the gear is pressed once the level takes moves.
bool ShotPointReached(ShotAt at) {
  // The reward flight is the one point that lies in the meta, so it is decided before the check
  // that rejects the meta for all the others.
  if (at == ShotAt::RewardFlight) {
    if (!LevelAutoplay::InMeta()) return false;
    for (RewardItemAnimated* icon : engine::SceneManager::FindObjectsOfType<RewardItemAnimated>())
      if (icon->Flying()) return true;
    return false;
  }
  if (LevelAutoplay::InMeta() || !engine::SceneManager::FindObjectOfType<GameScene>()) return false;
  switch (at) {
    case ShotAt::GameOver:
      return ScreenUp(ScreenType::GameOver);
    case ShotAt::LevelComplete:
      return ScreenUp(ScreenType::GameLevelComplete);
    case ShotAt::StartScreen:
      return ScreenUp(ScreenType::PlayMeta) && engine::SceneManager::FindObjectOfType<InGameStartScreen>();
    case ShotAt::LevelSettings: {
      GameScene* scene = LevelAutoplay::RunningGameScene();
      SettingsButton* gear = engine::SceneManager::FindObjectOfType<SettingsButton>();
      Screens* screens = Screens::Instance();
      const ScreenType shown = screens ? screens->CurrentScreen() : ScreenType::None;
      // The gear waits until the board takes input and no screen other than the main game one is
      // current.
      if (!scene || !scene->Game()->InputOpen() || (shown != ScreenType::None && shown != ScreenType::MainGame) || !gear)
        return false;
      // This check has a side effect: it opens the settings itself. The click is made only while
      // they are closed, so asking again on later frames does not press the gear a second time.
      if (!gear->SettingsActive()) gear->OnClick();
      return gear->SettingsActive();
    }
    // Neither value is decided here: level frames are counted by PlayLevels' frame callback, and
    // the reward flight has returned above.
    case ShotAt::LevelFrames:
    case ShotAt::RewardFlight:
      break;
  }
  return false;
}

// Runs the whole sequence: start-up, optional start level, a meta turn, then for each level start,
// play, end screens and another meta turn. It may leave by throwing ShotTaken from any wait or
// play that uses `frame`, so it must be called through RunAutoplayLevels.
int PlayLevels(engine::Runner& runner, int levels, uint64_t seed, int startLevel, bool movesUnlimited,
               const std::string& screenshot, int frames, ShotPoint point) {
  const ShotAt shotAt = point.at;
  int sceneFrames = 0, comings = 0;
  bool wasAtPoint = false;
  bool shot = false;
  std::string shotError;
  // Everything that lets game time pass is handed this callback. A wait that stepped the runner
  // directly would miss the screenshot point.
  auto frame = [&] {
    if (!screenshot.empty() && shotAt != ShotAt::LevelFrames) {
      // Checked right after the frame, before the player acts on what it shows.
      runner.Step();
      const bool atPoint = ShotPointReached(shotAt);
      // Only the change from not being there to being there counts as a coming. With `time` 2 and
      // the states no, yes, yes, no, yes, the third frame adds nothing and the fifth one takes the
      // shot.
      const bool comes = atPoint && !wasAtPoint;
      wasAtPoint = atPoint;
      if (!comes || ++comings < point.time) return;
      // Nothing acts in these frames: the screen shows as a player who waits sees it.
      runner.Run(std::max(frames, 1), true);
      if (!runner.SaveScreenshot(screenshot, shotError)) {
        std::fprintf(stderr, "game: --screenshot: %s\n", shotError.empty() ? "the screenshot was not saved" : shotError.c_str());
        throw ShotTaken{1};
      }
      throw ShotTaken{0};
    }
    // The order of the tests matters: `sceneFrames` grows only while a game scene runs and the
    // shot is still due. With `frames` 3, two scene frames are plain steps and the third is the
    // one saved.
    if (screenshot.empty() || shot || shotAt != ShotAt::LevelFrames || !LevelAutoplay::RunningGameScene() ||
        ++sceneFrames < std::max(frames, 1)) {
      runner.Step();
      return;
    }
    runner.Run(1, true);
    // A failed save leaves `shot` false, so the next scene frame tries again; the last error is
    // kept for the message at the end.
    shot = runner.SaveScreenshot(screenshot, shotError);
    if (!shot) shotError = shotError.empty() ? "the screenshot was not saved" : shotError;
  };
  auto StepUntil = [&frame](double seconds, const std::function<bool()>& done) {
    return LevelAutoplay::StepUntil(frame, seconds, done);
  };
  const auto InMeta = &LevelAutoplay::InMeta;
  // In the meta the player builds every spot the stars pay for, through the building list.
  auto BuildInMeta = [&frame]() -> std::string {
    MetaAutoplayResult built = MetaAutoplay::BuildAffordable(
        frame,
        [](const MetaBuild& b) {
          std::printf("build location %d spot %d level %d stars %d\n", b.location, b.spot, b.level, b.stars);
          std::fflush(stdout);
        },
        [](int location) {
          std::printf("location %d opens\n", location);
          std::fflush(stdout);
        });
    return built.ok ? std::string() : built.error;
  };
  // The reward wait's limit is also written out as "15 s" in MetaTurn's error text, so the two
  // have to change together.
  constexpr double kStartUpSeconds = 300, kSceneChangeSeconds = 120, kMetaShownSeconds = 5, kRewardsSeconds = 15;
  // A meta tutorial comes first (it holds the meta's buttons), then the building.
  auto MetaTurn = [&]() -> std::string {
    // The result is not checked: if the meta has not reported itself shown after 5 seconds, the
    // turn goes on anyway.
    StepUntil(kMetaShownSeconds, [] { return MetaController::Instance() && MetaController::Instance()->MetaShown(); });
    if (!LevelAutoplay::FinishTutorial(frame, kSceneChangeSeconds)) return "a tutorial of the meta scene was not done";
    if (std::string error = BuildInMeta(); !error.empty()) return "building: " + error;
    // The rewards of the level and of the builds fly in; the counters then equal the profile.
    if (!StepUntil(kRewardsSeconds, RewardsLanded)) return "rewards still in the air after 15 s";
    // This must follow the wait for the rewards, because a counter that is still running up
    // differs from the profile.
    if (std::string error = CountersMatchProfile(); !error.empty()) return "counters: " + error;
    return "";
  };
  // A new player with tutorials on goes from the start-up straight into level 1.
  if (!StepUntil(kStartUpSeconds, [&] { return InMeta() || LevelAutoplay::RunningGameScene(); })) {
    // A start-up error ends the run with status 1 without the message below, which is for a
    // start-up that merely never arrived.
    if (StartupError::Failed()) return 1;
    std::fprintf(stderr, "game: --autoplay-levels: the meta scene did not come after the start-up\n");
    return 1;
  }
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) {
    std::fprintf(stderr, "game: --autoplay-levels: no profile after the start-up\n");
    return 1;
  }
  // The run is not stopped here: both wishes are dropped and the levels are played from the
  // profile.
  if ((startLevel || movesUnlimited) && BuildConfiguration::Current().buildMode == BuildMode::RELEASE) {
    engine::Log("--level and --moves-unlimited are refused in a RELEASE build; the levels are played as they are");
    startLevel = 0;
    movesUnlimited = false;
  }
  LevelLaunch* launch = LevelLaunch::Installed();
  if (launch) launch->movesUnlimited = movesUnlimited;
  // Set from the meta scene: a first level the start-up went straight into is played as it is.
  auto setStartLevel = [&]() -> bool {
    bool answered = false, ok = false;
    NetworkHelper* net = NetworkHelper::Instance() ? NetworkHelper::Instance() : NetworkHelper::Create();
    net->Post<APIMessage>(std::string(APIPaths::CHEAT_SET_USER_GAME_LEVEL),
                          FormData{{"levelNumber", int64_t{startLevel}}}, [&](const APIMessage& a) {
                            answered = true;
                            ok = a.Code == APIMessageCodes::OK;
                          });
    // The answer may come in a later frame, so frames are stepped until the callback has run; a
    // timeout and a refusal both end in the same error.
    if (!StepUntil(kSceneChangeSeconds, [&] { return answered; }) || !ok) {
      std::fprintf(stderr, "game: --level: the server did not set level %d\n", startLevel);
      return false;
    }
    // The profile in memory is brought in line with the server, since the level number printed and
    // started next is read from it.
    UserDataManager::UserData().GameLevel = startLevel;
    // Zero marks the request as done, so the loop below does not set the level again.
    startLevel = 0;
    return true;
  };
  if (startLevel && !LevelAutoplay::RunningGameScene() && !setStartLevel()) return 1;
  // When the start-up went straight into a level there is no meta to tend yet; the loop plays that
  // level first and the meta turn follows it.
  if (!LevelAutoplay::RunningGameScene())
    if (std::string error = MetaTurn(); !error.empty()) return SoftLock(error);
  for (int i = 0; i < levels; ++i) {
    const bool running = LevelAutoplay::RunningGameScene() != nullptr;
    // Reached with a start level only when the first level was already running. With `levels` 2
    // and `startLevel` 40, the running level is played first and 40 is set before the second.
    if (startLevel && !running && !setStartLevel()) return 1;
    const int number = UserDataManager::UserData().GameLevel;
    // A meta tutorial holds the play button: its steps come first, once the meta has asked for it.
    if (!running)
      StepUntil(kMetaShownSeconds, [] { return MetaController::Instance() && MetaController::Instance()->MetaShown(); });
    if (!running && !LevelAutoplay::FinishTutorial(frame, kSceneChangeSeconds))
      return SoftLock("a tutorial of the meta scene was not done");
    // Past the last main level the meta's play button shows its all-levels-done sign: the run ends.
    if (!running && !UserDataManager::LevelCanBeRun(UserDataManager::UserData())) {
      std::printf("autoplay: level %d: every content level is played, nothing left to start\n", number);
      std::fflush(stdout);
      return 0;
    }
    if (!running && !LevelLaunch::PlayProfileLevel()) return SoftLock("no scene to press play in");
    // Goes with the meta scene when the game scene comes.
    engine::Ref<LevelStartRequestManager> starter(engine::SceneManager::FindObjectOfType<LevelStartRequestManager>());
    // The wait ends in two ways: the game scene runs, or the start request is over with no scene
    // change under way and no game scene. The second ends a refused start at once instead of after
    // the full 120 seconds, and leaves `scene` null for the check below.
    bool started = running || StepUntil(kSceneChangeSeconds, [&] {
      if (LevelAutoplay::RunningGameScene()) return true;
      return starter.Get() && !starter.Get()->startRequestInProcess &&
             !(SceneLoaderCanvas::Instance() && SceneLoaderCanvas::Instance()->ChangeInProgress()) &&
             !engine::SceneManager::FindObjectOfType<GameScene>();
    });
    GameScene* scene = LevelAutoplay::RunningGameScene();
    if (!started) return SoftLock("level " + std::to_string(number) + " did not start");
    if (!scene || !scene->Game()) {
      // A start refused for want of lives is a regular end of the run with status 0; any other
      // refusal is a failure.
      if (users->LivesAmount() < 1) {
        std::printf("out of lives\n");
        std::fflush(stdout);
        return 0;
      }
      std::fprintf(stderr, "game: --autoplay-levels: level %d could not start (see the log above)\n", number);
      return 1;
    }
    // Each level gets its own seed derived from the run's, so seed 7 plays the third level with 9.
    // A bought continue uses the same seed as the part before it.
    LevelPlay play = LevelAutoplay::PlayToEnd(*scene, seed + static_cast<uint64_t>(i), frame);
    // A continue bought on the game-over screen plays on from there.
    // The board counts its moves over the whole level; the time is counted per part.
    while (play.end == LevelPlay::End::Lost && EndScreensAutoplay::Continue(frame, kSceneChangeSeconds)) {
      const double before = play.gameSeconds;
      play = LevelAutoplay::PlayToEnd(*scene, seed + static_cast<uint64_t>(i), frame);
      // Adds the earlier parts back: 60.0 s before a continue and 12.5 s after it are reported as
      // 72.5.
      play.gameSeconds += before;
    }
    if (play.end == LevelPlay::End::SoftLock) {
      std::printf("autoplay: level %d: %s\n%s", number, play.reason.c_str(), play.board.c_str());
      return SoftLock("level " + std::to_string(number));
    }
    // PressOn is called again at each check, because several end screens may have to be passed
    // before the meta returns.
    if (!StepUntil(kSceneChangeSeconds, [] {
          EndScreensAutoplay::PressOn();
          return LevelAutoplay::InMeta();
        }))
      return SoftLock("level " + std::to_string(number) + " ended, and the meta scene did not come back");
    // The level flow's own record of the result is preferred; the player's view of it is used when
    // there is no record of an ended level.
    const bool won = launch && launch->last.ended ? launch->last.won : play.end == LevelPlay::End::Won;
    std::printf("level %d: %s moves %d time %.1f\n", number, won ? "won" : "lost", play.moves, play.gameSeconds);
    std::fflush(stdout);
    if (std::string error = MetaTurn(); !error.empty()) return SoftLock(error);
  }
  // For a named point, coming this far means it was not reached often enough, since taking that
  // shot would have thrown.
  if (!screenshot.empty() && !shot) {
    std::fprintf(stderr, "game: --screenshot: %s\n",
                 shotError.empty() ? (shotAt == ShotAt::LevelFrames ? "the levels ended before that frame"
                                                                    : "the levels ended before that point")
                                   : shotError.c_str());
    return 1;
  }
  return 0;
}
}  // namespace

int RunAutoplayLevels(engine::Runner& runner, int levels, uint64_t seed, int startLevel, bool movesUnlimited,
                      const std::string& screenshot, int frames, ShotPoint shotAt) {
  // The exception unwinds from whatever wait or play was stepping frames, which spares each of
  // them a way to report that the run is over.
  try {
    return PlayLevels(runner, levels, seed, startLevel, movesUnlimited, screenshot, frames, shotAt);
  } catch (const ShotTaken& taken) {
    return taken.status;
  }
}

// Plays the game scene's level to its end with the board's auto player: a move whenever the
// level takes one (input open, the active part calm), frames stepped in between; while a
// tutorial runs, what its step asks first (TutorialAutoplay). For the headless game binary,
// tests and benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class GameScene;

struct LevelPlay {
  enum class End { Won, Lost, SoftLock };
  End end = End::SoftLock;
  int moves = 0;
  double gameSeconds = 0;
  std::string reason;  // a soft lock's
  std::string board;   // the active part at a soft lock
  int boostersUsed = 0;
};

class LevelAutoplay {
 public:
  // The longest a level may run, and the longest it may stay closed to moves while running.
  static constexpr double kMaxLevelSeconds = 3600;
  static constexpr double kMaxClosedSeconds = 60;
  // With this many moves left the player uses one booster (hammer or line) when it owns one.
  static constexpr int kBoosterMovesLeft = 5;

  // Steps `step` (one engine frame) until the level of `scene` has ended; returns at the frame
  // the game controller marks it over. `seed` picks among equal moves.
  static LevelPlay PlayToEnd(GameScene& scene, uint64_t seed, const std::function<void()>& step);

  // The meta scene is up and settled: its controller is there, the launcher and the game scene
  // are gone and the curtain is not changing scenes.
  static bool InMeta();
  // The game scene that runs a level, or null.
  static GameScene* RunningGameScene();
  // Does the steps of a running tutorial outside a level (the meta scene's), as a player would,
  // stepping until it is over; false when it still runs after `seconds` of game time.
  static bool FinishTutorial(const std::function<void()>& step, double seconds);
  // Steps until `done`, at most `seconds` of game time or until a start-up error; false when
  // it never came.
  static bool StepUntil(const std::function<void()>& step, double seconds, const std::function<bool()>& done);
};

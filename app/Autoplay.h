// --autoplay M: the game binary plays the Board scene's level by itself and reports.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Runner;
}

// Plays `moves` moves on the loaded Board scene with the player seeded by `seed`. Prints each
// move, the items killed per kind, the reshuffles and, last, "autoplay: level N seed S moves M
// reshuffles R hash H". Returns the exit status: 0 played (a shuffle loss included), 1 no
// board to play, 3 a soft lock (the board is printed). With `screenshot`, `frames` frames after
// the last move is made (one when frames < 1) the screen is saved there, mid-play; 1 when that
// fails.
int RunAutoplay(engine::Runner& runner, int level, uint64_t seed, int moves, const std::string& screenshot = "",
                int frames = 0);

// --autoplay-levels N: from the launcher (already loaded), through the meta scene's play, each
// level played to its end by the player and back to the meta, N times. `startLevel` (0: the
// profile's) is set first through the in-process server's cheat. Prints "level N: won|lost
// moves M time T" per level, "out of lives" when the level start is refused for lives. In the
// meta, before the first level and after each, the player builds every spot the stars pay for
// through the building list (MetaAutoplay), printing "build location L spot S level K stars C"
// per build and "location L opens" when a completed location moves on. Returns
// 0 every level ended (or the lives ran out), 1 the start-up or a level start failed, 3 a soft
// lock (said so, with the board; a meta that never settles or a build refused counts as one).
// With `screenshot`, the frame `frames` frames into the first level (game scene frames) is saved
// there; a run that never reached it fails. With a `shotAt` other than LevelFrames, the frame
// `frames` frames after the `time`th coming of that point of the game scene is saved instead
// (nothing acts in those frames), and the run ends there with 0.
enum class ShotAt { LevelFrames, GameOver, LevelComplete, StartScreen, LevelSettings, RewardFlight };
struct ShotPoint {
  ShotAt at = ShotAt::LevelFrames;
  int time = 1;
};
// --screenshot-at's words: game-over, level-complete, start-screen, level-settings, reward-flight
// (the meta's first reward icon in the air); a screen's
// word may end in ":N", its Nth coming (1 to 100; a second game-over follows a bought continue).
bool ParseShotAt(const std::string& word, ShotPoint& out);
int RunAutoplayLevels(engine::Runner& runner, int levels, uint64_t seed, int startLevel, bool movesUnlimited,
                      const std::string& screenshot = "", int frames = 0, ShotPoint shotAt = {});

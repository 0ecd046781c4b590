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

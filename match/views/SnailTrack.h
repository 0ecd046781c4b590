// The snail's track: one tile per path cell. A tile's 8-neighbour code comes from the path
// itself (not from the board), so two stretches of the path side by side stay separate bands.
// Each tile is then narrowed, nudged for a few codes, and U-turns join the two tiles that touch
// across the turn.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace snailtrack {

// Field coordinates (y grows downward).
struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

enum class Quarter { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
enum class JoinSprite { Up, Down, Left, Right };

struct Tile {
  std::string code = "00000000";  // top-left, top, top-right, right, bottom-right, bottom, bottom-left, left
  float scaleX = 1, scaleY = 1, scaleZ = 1;
  float offsetX = 0, offsetY = 0;
  // U-turn joins: a quarter that shows a joining sprite, and quarters left empty.
  std::vector<std::pair<Quarter, JoinSprite>> joins;
  std::vector<Quarter> emptied;
};

// The tiles of the path cells from `pointer` on (one per cell of `path[pointer..]`).
// `uturnJoins` is off for the level editor's grid cells.
std::vector<Tile> Tiles(const std::vector<Cell>& path, int pointer, bool uturnJoins = true);

}  // namespace snailtrack

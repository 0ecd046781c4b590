// Checks a level record read from a file before anything builds a board from it: at most
// kMaxFieldParts parts, equal rows, walls, plaids, portals, multi-cell items and snail paths
// inside their field part, no portals whose falls close a loop, multi-cell
// items on free playing cells, readable packed texts, known values, and colours wherever chips
// must be made. Level files come from the server, so nothing is assumed.
#pragma once

#include <string>
#include <vector>

struct GameFieldSaveData;

class LevelValidator {
 public:
  // Largest field part the board accepts, in level cells.
  static constexpr int kMaxPartWidth = 64;
  static constexpr int kMaxPartHeight = 64;
  static constexpr int kMaxColorWeight = 1000000;
  // Most field parts one level may have (the levels made so far use one or two).
  static constexpr int kMaxFieldParts = 16;

  // Every problem found, each naming where it is; empty for a sound level. What is read but
  // skipped (names a packed text does not know) goes to `warnings` when given.
  static std::vector<std::string> Validate(const GameFieldSaveData& level,
                                           std::vector<std::string>* warnings = nullptr);
};

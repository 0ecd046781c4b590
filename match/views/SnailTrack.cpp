/*
 * Works out, as plain data and without touching the scene, how each cell of a path is to be drawn.
 * Tiles makes two passes: the first builds a cell's neighbour code from up to two path cells on
 * either side and derives a scale or an offset from it, the second tests each run of four cells
 * for a U-turn and records joins on its first and last cell. The tables hold the special cases,
 * and no state is kept between calls. Result i stands for path[pointer + i], so a caller with a
 * pointer above 0 has to shift its own index.
 */
#include "match/views/SnailTrack.h"

#include <cstdlib>

namespace snailtrack {
namespace {

// Offsets of the code's characters from the cell, in code order.
constexpr int kDx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
// Read in pairs with kDx: index 1 is (0, -1), the cell above. Odd indices are sides and even ones
// corners, which the tests of code[1], [3], [5] and [7] in Tiles rely on.
constexpr int kDy[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

int CodeIndex(int dx, int dy) {
  for (int i = 0; i < 8; ++i)
    if (kDx[i] == dx && kDy[i] == dy) return i;
  return -1;
}

// True for (1, 0), false for (1, 1), (0, 0) and (2, 0).
bool IsSide(int dx, int dy) { return std::abs(dx) + std::abs(dy) == 1; }

struct Nudge {
  const char* codes[2];
  float x, y;
};
// Codes whose tile is moved instead of narrowed; tested in this order.
constexpr Nudge kNudges[] = {
    {{"00000101", nullptr}, -0.03f, -0.03f},    {{"00010100", nullptr}, 0.03f, -0.03f},
    {{"01010000", nullptr}, 0.03f, 0.03f},      {{"01000001", nullptr}, -0.03f, 0.03f},
    {{"00001101", nullptr}, 0, -0.03f},         {{"11011000", nullptr}, 0, 0.03f},
    {{"10001101", nullptr}, 0, -0.03f},         {{"11010000", nullptr}, 0, 0.03f},
    {{"01100001", nullptr}, 0, 0.03f},          {{"00010110", nullptr}, 0, -0.03f},
    {{"01100011", nullptr}, 0, 0.03f},          {{"00110110", nullptr}, 0, -0.03f},
    {{"01000011", "11000011"}, -0.03f, 0},      {{"00110100", "00111100"}, 0.03f, -0.045f},
    {{"01011000", "01111000"}, 0.03f, 0},       {{"10000101", "10000111"}, -0.03f, -0.05f},
    {{"01110000", nullptr}, 0.03f, 0.03f},      {{"11000001", "11100001"}, -0.03f, 0.03f},
    {{"00000111", "00001111"}, -0.03f, -0.03f}, {{"00011100", nullptr}, 0.03f, -0.03f},
};

enum class Side { None, Up, Right, Down, Left };

// A jump or a repeated cell gives None, which no row of kUTurns contains, so a broken path never
// joins.
Side StepSide(Cell a, Cell b) {
  if (b.x == a.x && b.y == a.y - 1) return Side::Up;
  if (b.x == a.x + 1 && b.y == a.y) return Side::Right;
  if (b.x == a.x && b.y == a.y + 1) return Side::Down;
  if (b.x == a.x - 1 && b.y == a.y) return Side::Left;
  return Side::None;
}

// Up, Right, Down from (2, 5) ends on (3, 5), right beside the start: the start's top right
// quarter takes the join and the end's top left quarter is emptied.
struct UTurn {
  Side steps[3];
  bool spriteOnStart;  // else on the end cell
  Quarter quarter;
  JoinSprite sprite;
  Quarter emptied;  // on the other cell
};
constexpr UTurn kUTurns[] = {
    {{Side::Up, Side::Right, Side::Down}, true, Quarter::TopRight, JoinSprite::Up, Quarter::TopLeft},
    {{Side::Up, Side::Left, Side::Down}, false, Quarter::TopRight, JoinSprite::Up, Quarter::TopLeft},
    {{Side::Down, Side::Right, Side::Up}, false, Quarter::BottomLeft, JoinSprite::Down, Quarter::BottomRight},
    {{Side::Down, Side::Left, Side::Up}, true, Quarter::BottomLeft, JoinSprite::Down, Quarter::BottomRight},
    {{Side::Left, Side::Down, Side::Right}, true, Quarter::BottomLeft, JoinSprite::Left, Quarter::TopLeft},
    {{Side::Left, Side::Up, Side::Right}, false, Quarter::BottomLeft, JoinSprite::Left, Quarter::TopLeft},
    {{Side::Right, Side::Down, Side::Left}, true, Quarter::BottomRight, JoinSprite::Right, Quarter::TopRight},
    {{Side::Right, Side::Up, Side::Left}, false, Quarter::BottomRight, JoinSprite::Right, Quarter::TopRight},
};

// Marks the link from `cur` to `near` and, when the path turns at `near` toward `far`, the corner.
void MarkLink(std::string& code, Cell cur, const Cell* near, const Cell* far) {
  if (!near) return;
  int dx = near->x - cur.x, dy = near->y - cur.y;
  // Also keeps CodeIndex from returning -1 as an index below.
  if (!IsSide(dx, dy)) return;
  code[CodeIndex(dx, dy)] = '1';
  if (!far) return;
  int fx = far->x - cur.x, fy = far->y - cur.y;
  // With cur (2, 2), near (3, 2) and far (3, 3) this marks index 4 besides index 3; a straight run
  // to (4, 2) has fx = 2 and marks no corner.
  if (std::abs(fx) == 1 && std::abs(fy) == 1 && IsSide(far->x - near->x, far->y - near->y))
    code[CodeIndex(fx, fy)] = '1';
}
}  // namespace

std::vector<Tile> Tiles(const std::vector<Cell>& path, int pointer, bool uturnJoins) {
  std::vector<Tile> tiles;
  if (pointer < 0) pointer = 0;
  if (pointer >= static_cast<int>(path.size())) return tiles;
  const std::vector<Cell> cells(path.begin() + pointer, path.end());
  const int n = static_cast<int>(cells.size());
  tiles.resize(n);
  if (n == 1) return tiles;
  for (int a = 0; a < n; ++a) {
    Tile& t = tiles[a];
    const Cell cur = cells[a];
    auto at = [&](int i) { return i >= 0 && i < n ? &cells[i] : nullptr; };
    MarkLink(t.code, cur, at(a + 1), at(a + 2));
    MarkLink(t.code, cur, at(a - 1), at(a - 2));
    bool vertical = t.code[1] == '1' || t.code[5] == '1';
    bool horizontal = t.code[3] == '1' || t.code[7] == '1';
    // A vertical link narrows the width and a horizontal one the height, so a corner tile gets
    // 0.95 both ways unless a nudge resets it.
    t.scaleX = vertical ? 0.95f : 1.0f;
    t.scaleY = horizontal ? 0.95f : 1.0f;
    // A bend with links right and below has the code 00010100: it moves by (0.03, -0.03) and
    // returns to full width and height.
    for (const Nudge& nudge : kNudges) {
      if (t.code != nudge.codes[0] && !(nudge.codes[1] && t.code == nudge.codes[1])) continue;
      t.offsetX = nudge.x;
      t.offsetY = nudge.y;
      t.scaleX = t.scaleY = 1;
      t.scaleZ = 0;
      break;
    }
  }
  if (!uturnJoins) return tiles;
  for (int i = 0; i + 3 < n; ++i) {
    Side s[3] = {StepSide(cells[i], cells[i + 1]), StepSide(cells[i + 1], cells[i + 2]),
                 StepSide(cells[i + 2], cells[i + 3])};
    for (const UTurn& u : kUTurns) {
      if (s[0] != u.steps[0] || s[1] != u.steps[1] || s[2] != u.steps[2]) continue;
      Tile& withSprite = u.spriteOnStart ? tiles[i] : tiles[i + 3];
      Tile& other = u.spriteOnStart ? tiles[i + 3] : tiles[i];
      withSprite.joins.emplace_back(u.quarter, u.sprite);
      other.emptied.push_back(u.emptied);
      break;
    }
  }
  return tiles;
}

}  // namespace snailtrack

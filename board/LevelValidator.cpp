/*
 * Checks a level's saved data against the limits and rules of the board and describes each breach
 * in a line of text meant for a person. Nothing stops at the first breach of the level: the checks
 * run one after another and add to a shared list of problems. The lines are first grouped into
 * field parts, and the later cell, wall and plaid checks measure their coordinates against those
 * parts. The level is only read, and an empty list means that none of these checks objected.
 */
#include "board/LevelValidator.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "board/GameFieldSaveData.h"
#include "board/ItemData.h"
#include "board/PackedCellTexts.h"

namespace {

// A width of -1 means no line has been seen yet, which keeps a new part apart from one whose first
// line is empty. The line pointers lead into the level itself, so it must stay alive and unchanged
// while they are used.
struct PartShape {
  int width = -1;
  int rows = 0;
  std::vector<const Line*> lines;
};

std::string At(int part, int x, int y) {
  return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") of field part " + std::to_string(part);
}

// Relies on the enum's name lookup giving an empty name for a number that matches no enumerator.
template <class E>
bool Known(E value) {
  return !BoardEnum::Name(value).empty();
}

class Checker {
 public:
  explicit Checker(const GameFieldSaveData& level) : level_(level) {}

  std::vector<std::string> Run() {
    if (level_.lines.empty()) Problem("the level has no lines");
    CheckColors();
    CheckGoals();
    // Must come before the cell, wall and plaid checks: Inside finds no part in an empty map, so
    // every wall and plaid would be reported as lying outside.
    BuildParts();
    for (auto& [index, shape] : parts_) CheckPart(index, shape);
    CheckWalls();
    CheckPlaids();
    // Moving the list out makes a Checker good for one Run only.
    return std::move(problems_);
  }

 private:
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  // The width is that of the part's first line, so a coordinate can be inside although its own
  // shorter line has no such cell; CellExists covers that case. Callers pass sums as long long so
  // that large values from the level don't overflow before they are compared. An unknown part
  // contains nothing.
  bool Inside(int part, long long x, long long y) const {
    auto it = parts_.find(part);
    return it != parts_.end() && x >= 0 && y >= 0 && x < it->second.width && y < it->second.rows;
  }

  void CheckColors() {
    for (size_t i = 0; i < level_.availableColors.colors.size(); ++i) {
      const AvailableColor& c = level_.availableColors.colors[i];
      std::string where = "AvailableColor " + std::to_string(i + 1);
      if (!Known(c.color) || c.color == ItemColor::None) Problem(where + " is not one of the six chip colours");
      if (c.weight < 0 || c.weight > LevelValidator::kMaxColorWeight)
        Problem(where + " has weight " + std::to_string(c.weight) + ", expected 0 to " +
                std::to_string(LevelValidator::kMaxColorWeight));
    }
  }

  void CheckGoals() {
    for (size_t i = 0; i < level_.levelGoals.goals.size(); ++i) {
      const LevelGoal& g = level_.levelGoals.goals[i];
      std::string where = "Goal " + std::to_string(i + 1);
      if (!Known(g.gameItem)) Problem(where + " names an unknown item kind " + std::to_string(static_cast<int>(g.gameItem)));
      if (!Known(g.color)) Problem(where + " names an unknown colour " + std::to_string(static_cast<int>(g.color)));
    }
  }

  // A line's row is its place among the lines of the same part, even when parts are interleaved:
  // lines of parts 0, 1, 0 give part 0 the rows 0 and 1.
  void BuildParts() {
    for (size_t i = 0; i < level_.lines.size(); ++i) {
      const Line& line = level_.lines[i];
      if (line.fieldPartIndex < 0) {
        Problem("Line " + std::to_string(i + 1) + " has a negative FieldPartIndex");
        // The line joins no part, so it takes no row and its cells are not checked.
        continue;
      }
      PartShape& shape = parts_[line.fieldPartIndex];
      const int length = static_cast<int>(line.cells.size());
      if (shape.width < 0) {
        shape.width = length;
        if (length == 0) Problem("Line " + std::to_string(i + 1) + " has no cells");
      } else if (length != shape.width) {
        Problem("Line " + std::to_string(i + 1) + " of field part " + std::to_string(line.fieldPartIndex) + " has " +
                std::to_string(length) + " cells, the part's first line has " + std::to_string(shape.width));
      }
      shape.rows++;
      shape.lines.push_back(&line);
    }
    // Sizes are judged once all lines are grouped, which gives one problem per oversized part
    // instead of one per surplus line.
    for (auto& [index, shape] : parts_) {
      if (shape.width > LevelValidator::kMaxPartWidth || shape.rows > LevelValidator::kMaxPartHeight)
        Problem("field part " + std::to_string(index) + " is " + std::to_string(shape.width) + " x " +
                std::to_string(shape.rows) + " cells, at most " + std::to_string(LevelValidator::kMaxPartWidth) +
                " x " + std::to_string(LevelValidator::kMaxPartHeight) + " are allowed");
    }
  }

  // Inside has to come first, since it guards both the map lookup and the row index. The line's
  // own length is then tested because it may be shorter than the part's width.
  bool CellExists(int part, int x, int y) const {
    if (!Inside(part, x, y)) return false;
    const Line* line = parts_.at(part).lines[static_cast<size_t>(y)];
    return x < static_cast<int>(line->cells.size()) && line->cells[static_cast<size_t>(x)].exist;
  }

  // Testing the far corner is enough, as x and y come from walking the part's own lines. A 2 x 2
  // piece at x = 8 in a part 9 wide reaches x = 9 and is reported. Only bounds count here, not
  // whether the covered cells exist.
  void CheckFits(int part, int x, int y, int w, int h, const std::string& what) {
    if (!Inside(part, static_cast<long long>(x) + w - 1, static_cast<long long>(y) + h - 1))
      Problem(At(part, x, y) + ": the " + what + " (" + std::to_string(w) + " x " + std::to_string(h) +
              " cells) does not fit in the field part");
  }

  void CheckPart(int part, const PartShape& shape) {
    for (int y = 0; y < shape.rows; ++y) {
      const Line& line = *shape.lines[static_cast<size_t>(y)];
      // Walks the line's real length and not the part's width, so a short line is not overrun and
      // surplus cells are still checked.
      for (int x = 0; x < static_cast<int>(line.cells.size()); ++x) CheckCell(part, x, y, line.cells[static_cast<size_t>(x)]);
    }
  }

  void CheckCell(int part, int x, int y, const CellSaveData& c) {
    const std::string at = At(part, x, y);
    auto bad = [&](std::string text) { Problem(at + ": " + text); };

    if (!Known(c.compass)) bad("unknown compass direction");
    if (!Known(c.itemColor)) bad("unknown chipColor");
    // Each of these fields may hold either None or its one kind, so a Flask stored in coin is
    // reported. A value without a name is printed as its number.
    auto kindIs = [&](GameItem value, GameItem expected, const char* name) {
      if (value != GameItem::None && value != expected)
        bad(std::string(name) + " must be \"" + std::string(BoardEnum::Name(expected)) + "\", not \"" +
            (Known(value) ? std::string(BoardEnum::Name(value)) : std::to_string(static_cast<int>(value))) + "\"");
    };
    kindIs(c.coin, GameItem::Coin, "coin");
    kindIs(c.artefact, GameItem::Artefact, "artefact");
    kindIs(c.polaroid, GameItem::Polaroid, "polaroid");
    kindIs(c.flask, GameItem::Flask, "flask");
    if (c.bonus != GameItem::None && !ItemData::IsBonusKind(c.bonus))
      bad("bonus \"" + (Known(c.bonus) ? std::string(BoardEnum::Name(c.bonus)) : std::to_string(static_cast<int>(c.bonus))) +
          "\" is not a bonus piece");

    const std::pair<const char*, int> counts[] = {
        {"blockerStatic", c.blockerStatic}, {"blockerDynamic", c.blockerDynamic}, {"coconut", c.coconut},
        {"ground", c.ground}, {"bush", c.bush}, {"stone", c.stone}, {"chain", c.chain}, {"chainVariant", c.chainVariant},
        {"ice", c.ice}, {"bubble", c.bubble}, {"cloud", c.cloud}, {"log", c.log}, {"dish", c.dish},
        {"idolHorizontal", c.idolHorizontal}, {"idolVertical", c.idolVertical}, {"idolBig", c.idolBig},
        {"shutter", c.shutter}, {"column", c.column}, {"mushroom", c.mushroom}};
    // Negative counts are reported here alone; the parsing and size checks below look only at
    // values above zero.
    for (auto [name, value] : counts)
      if (value < 0) bad(std::string(name) + " is negative");

    std::string error;
    if (c.mushroom > 0) {
      int lives = 0, group = 0;
      if (!PackedCellTexts::ParseMushroom(c.mushroom, lives, group, error)) bad(error);
    }
    if (!c.customGenerator.empty()) {
      CustomGeneratorText text;
      if (!PackedCellTexts::ParseCustomGenerator(c.customGenerator, text, error)) bad(error);
    }
    if (!c.bulbs.empty()) {
      BulbText text;
      if (!PackedCellTexts::ParseBulb(c.bulbs, text, error)) bad(error);
      // Runs even when the text did not parse, so one cell can yield both problems.
      CheckFits(part, x, y, 2, 2, "bulbs");
    }
    if (!c.randomColorChipPattern.empty()) {
      ColorPatternText text;
      if (!PackedCellTexts::ParseColorPattern(c.randomColorChipPattern, text, error)) bad(error);
    }
    if (!c.snail.empty()) CheckSnail(part, x, y, c.snail);

    if (c.dish > 0) CheckFits(part, x, y, 2, 2, "dish");
    if (c.idolBig > 0) CheckFits(part, x, y, 2, 2, "big idol");
    if (c.idolHorizontal > 0) CheckFits(part, x, y, 2, 1, "horizontal idol");
    if (c.idolVertical > 0) CheckFits(part, x, y, 1, 2, "vertical idol");
    // The value is the height in cells: a shutter of 3 at row 2 covers rows 2 to 4. A column takes
    // one cell more than its value, so a column of 2 covers the same rows.
    if (c.shutter > 0) CheckFits(part, x, y, 1, c.shutter, "shutter");
    if (c.column > 0) CheckFits(part, x, y, 1, c.column + 1, "column");

    CheckPortal(part, at, "portalIn", c.portalInX, c.portalInY);
    CheckPortal(part, at, "portalOut", c.portalOutX, c.portalOutY);
  }

  void CheckPortal(int part, const std::string& at, const char* name, int px, int py) {
    // Both coordinates at -1 mean there is no link. A single -1 goes on to the bounds test and is
    // reported.
    if (px == -1 && py == -1) return;
    if (!Inside(part, px, py))
      Problem(at + ": " + name + " links to (" + std::to_string(px) + ", " + std::to_string(py) +
              "), outside the field part");
  }

  // Stops at the first fault, so a path yields at most one problem.
  void CheckSnail(int part, int x, int y, const std::string& text) {
    std::vector<std::pair<int, int>> path;
    std::string error;
    const std::string at = At(part, x, y);
    if (!PackedCellTexts::ParseSnailPath(text, path, error)) {
      Problem(at + ": " + error);
      return;
    }
    if (path.size() < 2 || path.front() != std::pair<int, int>(0, 0)) {
      Problem(at + ": snail path \"" + text + "\" must start at \"0,0\" and have at least two cells");
      return;
    }
    for (size_t i = 0; i < path.size(); ++i) {
      // Offsets count y upward; level rows count downward.
      long long px = static_cast<long long>(x) + path[i].first;
      // For a snail at (3, 4) the entry (1, 1) gives (4, 3), one column right and one row up.
      long long py = static_cast<long long>(y) - path[i].second;
      // Inside sees the wide values first, so the casts to int happen only once they are known to
      // be small.
      if (!Inside(part, px, py) || !CellExists(part, static_cast<int>(px), static_cast<int>(py))) {
        Problem(at + ": snail path \"" + text + "\" leaves the playing cells at entry " + std::to_string(i + 1));
        return;
      }
      if (i > 0) {
        // The distance along both axes must be exactly 1: a diagonal step gives 2 and a repeated
        // entry gives 0, and both are reported. Coming back to an earlier cell by single steps is
        // accepted.
        long long d = std::llabs(static_cast<long long>(path[i].first) - path[i - 1].first) +
                      std::llabs(static_cast<long long>(path[i].second) - path[i - 1].second);
        if (d != 1) {
          Problem(at + ": snail path \"" + text + "\" jumps between entries " + std::to_string(i) + " and " +
                  std::to_string(i + 1));
          return;
        }
      }
    }
  }

  void CheckWalls() {
    for (size_t i = 0; i < level_.walls.size(); ++i) {
      const WallSaveData& w = level_.walls[i];
      std::string where = "Wall " + std::to_string(i + 1);
      if (!Inside(w.fieldPartIndex, w.cell1xIndex, w.cell1yIndex) ||
          !Inside(w.fieldPartIndex, w.cell2xIndex, w.cell2yIndex)) {
        Problem(where + " (" + std::to_string(w.cell1xIndex) + ", " + std::to_string(w.cell1yIndex) + ")-(" +
                std::to_string(w.cell2xIndex) + ", " + std::to_string(w.cell2yIndex) + ") lies outside field part " +
                std::to_string(w.fieldPartIndex));
        // A wall outside its part gets this one problem only, and the distance below is computed
        // just for coordinates within bounds.
        continue;
      }
      int d = std::abs(w.cell1xIndex - w.cell2xIndex) + std::abs(w.cell1yIndex - w.cell2yIndex);
      if (d != 1) Problem(where + " does not join two neighbouring cells");
    }
  }

  void CheckPlaids() {
    for (size_t i = 0; i < level_.plaids.size(); ++i) {
      const PlaidSaveData& p = level_.plaids[i];
      std::string where = "Plaid " + std::to_string(i + 1);
      if (!Known(p.color) || p.color == ItemColor::None) Problem(where + " does not collect one of the six chip colours");
      if (p.count < 0) Problem(where + " has a negative count");
      // The first corner must not lie right of or below the second; equal corners make a block of
      // one cell. With the corners in order and both inside, the whole rectangle is inside.
      if (p.cell1xIndex > p.cell2xIndex || p.cell1yIndex > p.cell2yIndex ||
          !Inside(p.fieldPartIndex, p.cell1xIndex, p.cell1yIndex) ||
          !Inside(p.fieldPartIndex, p.cell2xIndex, p.cell2yIndex))
        Problem(where + " (" + std::to_string(p.cell1xIndex) + ", " + std::to_string(p.cell1yIndex) + ")-(" +
                std::to_string(p.cell2xIndex) + ", " + std::to_string(p.cell2yIndex) +
                ") is not a block of cells inside field part " + std::to_string(p.fieldPartIndex));
    }
  }

  const GameFieldSaveData& level_;
  // Being ordered by part index, the map makes cell problems come out in ascending part order,
  // whatever the order of the lines.
  std::map<int, PartShape> parts_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> LevelValidator::Validate(const GameFieldSaveData& level) { return Checker(level).Run(); }

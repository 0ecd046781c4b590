/*
 * Goes through a loaded level and collects a text for each rule it breaks, carrying on after a
 * problem so that one run can report many. A Checker lives for one call: it checks colours and
 * goals, sorts the lines into field parts, then examines each part cell by cell and searches it
 * for endless falls, and ends with walls and plaids. The part table must be built before anything
 * asks whether a position is inside a part. Checks of multi-cell items also share two ownership
 * tables, which are reset for each part.
 */
#include "field/LevelValidator.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "field/GameFieldSaveData.h"
#include "field/ItemData.h"
#include "field/PackedCellTexts.h"

namespace {

// One field part as the file gives it. The width is the length of the part's first line, with -1
// until a line was seen, and lines[y] is row y. The pointers lead into the level record, so that
// record must stay unchanged while the check runs.
struct PartShape {
  int width = -1;
  int rows = 0;
  std::vector<const Line*> lines;
};

std::string At(int part, int x, int y) {
  return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") of field part " + std::to_string(part);
}

// A value counts as known when the enum's name table has a name for it, so a number cast from a
// file without a matching name is caught here.
template <class E>
bool Known(E value) {
  return !BoardEnum::Name(value).empty();
}

class Checker {
 public:
  Checker(const GameFieldSaveData& level, std::vector<std::string>* warnings) : level_(level), warnings_(warnings) {}

  std::vector<std::string> Run() {
    if (level_.lines.empty()) Problem("the level has no lines");
    CheckColors();
    CheckGoals();
    BuildParts();
    for (auto& [index, shape] : parts_) CheckPart(index, shape);
    // The cell checks above fill needsColors_, so this test has to wait until all parts are done.
    if (level_.availableColors.colors.empty() && !needsColors_.empty())
      Problem(needsColors_ + " makes chips, but the level lists no AvailableColors");
    CheckWalls();
    CheckPlaids();
    // Moving the list out leaves the member without its contents, so a Checker is good for one
    // Run.
    return std::move(problems_);
  }

 private:
  void Problem(std::string text) { problems_.push_back(std::move(text)); }
  // Unknown names are warnings and do not make the level fail. Without a warnings list they are
  // dropped.
  void Skipped(const std::string& at, const char* what, const std::vector<std::string>& names) {
    if (warnings_ == nullptr) return;
    for (const std::string& name : names)
      warnings_->push_back(at + ": " + what + " skips the unknown name \"" + name + "\"");
  }

  // Takes long long so that callers can pass sums such as y + h - 1, built from numbers in the
  // file, without overflow. An unknown part gives false. The width is that of the part's first
  // line, so a shorter row still needs a look at its own length.
  bool Inside(int part, long long x, long long y) const {
    auto it = parts_.find(part);
    return it != parts_.end() && x >= 0 && y >= 0 && x < it->second.width && y < it->second.rows;
  }

  void CheckColors() {
    // Each colour once, so the generators' running total of weights stays within an int.
    static_assert(std::size(kChipColors) * static_cast<long long>(LevelValidator::kMaxColorWeight) <=
                  std::numeric_limits<int>::max());
    const auto& colors = level_.availableColors.colors;
    // Leaving here keeps the pairwise comparison below to a handful of entries, however long the
    // list in the file is.
    if (colors.size() > std::size(kChipColors)) {
      Problem("AvailableColors lists " + std::to_string(colors.size()) + " entries, at most one for each of the " +
              std::to_string(std::size(kChipColors)) + " chip colours");
      return;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
      const AvailableColor& c = colors[i];
      std::string where = "AvailableColor " + std::to_string(i + 1);
      if (!Known(c.color) || c.color == ItemColor::None) Problem(where + " is not one of the six chip colours");
      // Compares with earlier entries only, so a colour listed three times gives one problem for
      // the second entry and two for the third. None is left out because the test above has
      // already reported it.
      for (size_t j = 0; j < i; ++j)
        if (colors[j].color == c.color && c.color != ItemColor::None)
          Problem(where + " lists " + std::string(BoardEnum::Name(c.color)) + " again");
      if (c.weight < 0 || c.weight > LevelValidator::kMaxColorWeight)
        Problem(where + " has weight " + std::to_string(c.weight) + ", expected 0 to " +
                std::to_string(LevelValidator::kMaxColorWeight));
    }
  }

  void CheckGoals() {
    for (size_t i = 0; i < level_.levelGoals.goals.size(); ++i) {
      const LevelGoal& g = level_.levelGoals.goals[i];
      std::string where = "Goal " + std::to_string(i + 1);
      if (!Known(g.gameItem))
        Problem(where + " names an unknown item kind " + std::to_string(static_cast<int>(g.gameItem)));
      if (!Known(g.color)) Problem(where + " names an unknown colour " + std::to_string(static_cast<int>(g.color)));
    }
  }

  // Groups lines by their part index. Lines of one part need not stand together in the file; their
  // order among themselves gives the row numbers.
  void BuildParts() {
    for (size_t i = 0; i < level_.lines.size(); ++i) {
      const Line& line = level_.lines[i];
      if (line.fieldPartIndex < 0) {
        Problem("Line " + std::to_string(i + 1) + " has a negative FieldPartIndex");
        // The line joins no part, so its cells are not checked, and a wall or plaid that names
        // this index fails the Inside test.
        continue;
      }
      PartShape& shape = parts_[line.fieldPartIndex];
      const int length = static_cast<int>(line.cells.size());
      // The first line sets the width for the whole part. If it is empty the width becomes 0,
      // which is reported once; further empty lines then match it.
      if (shape.width < 0) {
        shape.width = length;
        if (length == 0) Problem("Line " + std::to_string(i + 1) + " has no cells");
      } else if (length != shape.width) {
        Problem("Line " + std::to_string(i + 1) + " of field part " + std::to_string(line.fieldPartIndex) + " has " +
                std::to_string(length) + " cells, the part's first line has " + std::to_string(shape.width));
      }
      // A line of the wrong length still takes its row, so that the rows after it keep their y in
      // later messages.
      shape.rows++;
      shape.lines.push_back(&line);
    }
    if (parts_.size() > static_cast<size_t>(LevelValidator::kMaxFieldParts))
      Problem("the level has " + std::to_string(parts_.size()) + " field parts, at most " +
              std::to_string(LevelValidator::kMaxFieldParts) + " are allowed");
    // An oversized part is reported but stays in the table, so the later checks must cope with any
    // size.
    for (auto& [index, shape] : parts_) {
      if (shape.width > LevelValidator::kMaxPartWidth || shape.rows > LevelValidator::kMaxPartHeight)
        Problem("field part " + std::to_string(index) + " is " + std::to_string(shape.width) + " x " +
                std::to_string(shape.rows) + " cells, at most " + std::to_string(LevelValidator::kMaxPartWidth) +
                " x " + std::to_string(LevelValidator::kMaxPartHeight) + " are allowed");
    }
  }

  bool CellExists(int part, int x, int y) const {
    if (!Inside(part, x, y)) return false;
    const Line* line = parts_.at(part).lines[static_cast<size_t>(y)];
    // A row can be shorter than the part's first line. The cells it lacks count as holes.
    return x < static_cast<int>(line->cells.size()) && line->cells[static_cast<size_t>(x)].exist;
  }

  void CheckFits(int part, int x, int y, long long w, long long h, const std::string& what) {
    // Tests the last covered cell: a 2 x 2 item at x = 7 in a part 8 wide would end in column 8,
    // and the last column is 7.
    if (!Inside(part, x + w - 1, y + h - 1))
      Problem(At(part, x, y) + ": the " + what + " (" + std::to_string(w) + " x " + std::to_string(h) +
              " cells) does not fit in the field part");
  }

  // The attributes that put a main item into a cell (a colour alone does not: it goes to
  // whatever item the cell gets, or makes a chip).
  static int MainItems(const CellSaveData& c) {
    // Shutter, chain, ice, bubble and cloud are not in the list, so they can share a cell with a
    // main item without being counted. A new attribute that creates a main item has to be added
    // here, or Claim will not notice it.
    const bool items[] = {c.polaroid != GameItem::None,
                          c.bush > 0,
                          c.idolBig > 0,
                          c.idolVertical > 0,
                          c.idolHorizontal > 0,
                          c.dish > 0,
                          c.log != 0,
                          c.mushroom > 0,
                          c.stone > 0,
                          c.blockerStatic > 0,
                          c.column > 0,
                          !c.bulbs.empty(),
                          !c.snail.empty(),
                          c.compass != CompassArrowDirection::None,
                          c.blockerDynamic > 0,
                          c.itemColor != ItemColor::None,
                          !c.randomColorChipPattern.empty(),
                          c.coconut > 0,
                          c.ground > 0,
                          c.barrelOfHoney,
                          c.coin != GameItem::None,
                          c.flask != GameItem::None,
                          c.artefact != GameItem::None,
                          c.bonus != GameItem::None};
    return static_cast<int>(std::count(std::begin(items), std::end(items), true));
  }

  // The caller must already know that the part exists and that y is one of its rows; only x is
  // checked here, and null means the row is too short.
  const CellSaveData* FileCell(int part, int x, int y) const {
    const Line* line = parts_.at(part).lines[static_cast<size_t>(y)];
    return x < static_cast<int>(line->cells.size()) ? &line->cells[static_cast<size_t>(x)] : nullptr;
  }

  // A multi-cell item from (x, y): it must fit, stand on playing cells that carry nothing else
  // and share no cell with another multi-cell item.
  void Claim(int part, int x, int y, long long w, long long h, const std::string& what, const CellSaveData& origin) {
    const std::string at = At(part, x, y);
    // This test must come before the loops: it bounds h, which for a column comes from the file,
    // and it keeps the index into owner_ within the table.
    if (!Inside(part, x + w - 1, y + h - 1)) {
      CheckFits(part, x, y, w, h, what);
      return;
    }
    // The origin's own item counts as one, so a second one is needed for a clash.
    if (MainItems(origin) > 1) {
      Problem(at + ": the " + what + " shares its cell with another item");
      return;
    }
    const int width = parts_.at(part).width;
    // Cells are numbered row by row: in a part 8 wide, (3, 2) is 2 * 8 + 3 = 19.
    const int self = y * width + x;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        const std::string cover =
            "the " + what + " at " + at + " covers cell (" + std::to_string(i) + ", " + std::to_string(j) + ")";
        const CellSaveData* cell = FileCell(part, i, j);
        if (cell == nullptr || !cell->exist) {
          Problem(cover + ", which is a hole");
          return;
        }
        if ((i != x || j != y) && MainItems(*cell) > 0) {
          Problem(cover + ", which holds another item");
          return;
        }
        int& owner = owner_[static_cast<size_t>(j * width + i)];
        // Catches overlaps in which neither item covers the other's origin. Dishes at (1, 0) and
        // (0, 1) both cover (1, 1), a cell that carries no item in the file, so the test above
        // does not see the clash.
        if (owner != kFree && owner != self) {
          Problem(cover + ", which another multi-cell item covers");
          return;
        }
        owner = self;
      }
    }
  }

  // Shutters have their own table and skip the main item test, so a shutter may lie over other
  // items, multi-cell ones included, but not over another shutter. A value of 3 at (2, 1) covers
  // (2, 1) to (2, 3).
  void ClaimShutter(int part, int x, int y, long long h) {
    const std::string at = At(part, x, y);
    if (!Inside(part, x, y + h - 1)) {
      CheckFits(part, x, y, 1, h, "shutter");
      return;
    }
    const int width = parts_.at(part).width;
    for (int j = y; j < y + h; ++j) {
      const std::string cover =
          "the shutter at " + at + " covers cell (" + std::to_string(x) + ", " + std::to_string(j) + ")";
      const CellSaveData* cell = FileCell(part, x, j);
      if (cell == nullptr || !cell->exist) {
        Problem(cover + ", which is a hole");
        return;
      }
      int& owner = shutterOwner_[static_cast<size_t>(j * width + x)];
      if (owner != kFree) {
        Problem(cover + ", which another shutter covers");
        return;
      }
      owner = y * width + x;
    }
  }

  void CheckPart(int part, const PartShape& shape) {
    // Cell numbers have meaning within one part only, so both tables start afresh here.
    owner_.assign(static_cast<size_t>(shape.width) * static_cast<size_t>(shape.rows), kFree);
    shutterOwner_ = owner_;
    for (int y = 0; y < shape.rows; ++y) {
      const Line& line = *shape.lines[static_cast<size_t>(y)];
      // Runs over the row's own length, so the surplus cells of a row that is too long are
      // examined as well.
      for (int x = 0; x < static_cast<int>(line.cells.size()); ++x)
        CheckCell(part, x, y, line.cells[static_cast<size_t>(x)]);
    }
    CheckFalls(part, shape);
  }

  // Pieces fall down, down to the side, or through a portal. Only portals lead back up, so a
  // closed path of falls goes through one: a piece on it could fall for ever. Walls and items
  // on the way are not counted: they can break.
  void CheckFalls(int part, const PartShape& shape) {
    const int width = shape.width, rows = shape.rows;
    // With no columns there are no cells to visit, and the divisions by width below would divide
    // by zero.
    if (width <= 0) return;
    auto exists = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < rows && CellExists(part, x, y); };
    // Gives the number of the cell that this cell's portalIn pair leads to, or -1 without a portal
    // or when the target is outside the part or a hole.
    auto portalTarget = [&](int x, int y) -> int {
      const CellSaveData* c = FileCell(part, x, y);
      if (c == nullptr || c->portalInX == -1 || !exists(c->portalInX, c->portalInY)) return -1;
      return c->portalInY * width + c->portalInX;
    };
    // Lists up to four places a piece could go: straight down, down-left, down-right and through
    // the portal. All of them are followed, even where a piece would prefer one.
    auto next = [&](int cell, std::vector<int>& out) {
      out.clear();
      const int x = cell % width, y = cell / width;
      for (int dx : {0, -1, 1})
        if (exists(x + dx, y + 1)) out.push_back((y + 1) * width + x + dx);
      if (int p = portalTarget(x, y); p >= 0) out.push_back(p);
    };
    // Depth first from every cell with an iterative stack; a grey cell met again closes a loop.
    enum : char { kWhite, kGrey, kBlack };
    std::vector<char> state(static_cast<size_t>(width) * static_cast<size_t>(rows), kWhite);
    std::vector<int> parent(state.size(), -1);
    std::vector<int> successors;
    for (int start = 0; start < static_cast<int>(state.size()); ++start) {
      if (state[static_cast<size_t>(start)] != kWhite || !exists(start % width, start / width)) continue;
      std::vector<std::pair<int, std::vector<int>>> stack;
      auto push = [&](int cell, int from) {
        state[static_cast<size_t>(cell)] = kGrey;
        parent[static_cast<size_t>(cell)] = from;
        next(cell, successors);
        stack.emplace_back(cell, successors);
      };
      push(start, -1);
      while (!stack.empty()) {
        // These names refer into the stack's last entry. The push below may move the stack's
        // storage, so neither may be used after it; push takes the cell by value for the same
        // reason.
        auto& [cell, todo] = stack.back();
        if (todo.empty()) {
          state[static_cast<size_t>(cell)] = kBlack;
          stack.pop_back();
          continue;
        }
        const int to = todo.back();
        todo.pop_back();
        if (state[static_cast<size_t>(to)] == kWhite) {
          // A black cell matches neither branch and is passed over: everything reachable from it
          // has been followed without finding a loop.
          push(to, cell);
        } else if (state[static_cast<size_t>(to)] == kGrey) {
          ReportFallLoop(part, width, parent, cell, to, portalTarget);
          // One loop per part is reported. The search ends with its first find.
          return;
        }
      }
    }
  }

  template <class PortalTarget>
  void ReportFallLoop(int part, int width, const std::vector<int>& parent, int last, int first,
                      const PortalTarget& portalTarget) {
    // The loop runs first -> ... -> last -> first; name its portals in fall order.
    std::vector<int> loop;
    // A grey cell is an ancestor of the last one, so following the parents back from last arrives
    // at first. For a portal that leads to its own cell the two are equal and the loop holds just
    // that cell.
    for (int c = last; c != first && c >= 0; c = parent[static_cast<size_t>(c)]) loop.push_back(c);
    loop.push_back(first);
    std::reverse(loop.begin(), loop.end());
    std::string portals;
    for (size_t i = 0; i < loop.size(); ++i) {
      // The remainder joins the last cell to the first, so the closing step is looked at too.
      const int from = loop[i], to = loop[(i + 1) % loop.size()];
      // One row down and at most one column aside needs no portal, so such steps are not named.
      // Plain falls only increase y, so a closed path has at least one step that remains.
      const bool plainFall = to / width == from / width + 1 && std::abs(to % width - from % width) <= 1;
      if (plainFall || portalTarget(from % width, from / width) != to) continue;
      if (!portals.empty()) portals += ", ";
      portals += "(" + std::to_string(from % width) + ", " + std::to_string(from / width) + ") to (" +
                 std::to_string(to % width) + ", " + std::to_string(to / width) + ")";
    }
    Problem("field part " + std::to_string(part) + ": the portals " + portals +
            " make a closed fall: a piece could fall round it for ever");
  }

  void CheckCell(int part, int x, int y, const CellSaveData& c) {
    const std::string at = At(part, x, y);
    auto bad = [&](std::string text) { Problem(at + ": " + text); };

    if (!Known(c.compass)) bad("unknown compass direction");
    if (!Known(c.itemColor)) bad("unknown chipColor");
    // None means the attribute is absent. Any other value must be the one kind that the field can
    // hold.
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
      bad("bonus \"" +
          (Known(c.bonus) ? std::string(BoardEnum::Name(c.bonus)) : std::to_string(static_cast<int>(c.bonus))) +
          "\" is not a bonus piece");

    const std::pair<const char*, int> counts[] = {{"blockerStatic", c.blockerStatic},
                                                  {"blockerDynamic", c.blockerDynamic},
                                                  {"coconut", c.coconut},
                                                  {"ground", c.ground},
                                                  {"bush", c.bush},
                                                  {"stone", c.stone},
                                                  {"chain", c.chain},
                                                  {"chainVariant", c.chainVariant},
                                                  {"ice", c.ice},
                                                  {"bubble", c.bubble},
                                                  {"cloud", c.cloud},
                                                  {"log", c.log},
                                                  {"dish", c.dish},
                                                  {"idolHorizontal", c.idolHorizontal},
                                                  {"idolVertical", c.idolVertical},
                                                  {"idolBig", c.idolBig},
                                                  {"shutter", c.shutter},
                                                  {"column", c.column},
                                                  {"mushroom", c.mushroom}};
    // Later tests ask for values above 0 and so would take most negative counts as absent. They
    // are reported here by name.
    for (auto [name, value] : counts)
      if (value < 0) bad(std::string(name) + " is negative");

    // Remembers the first such cell only, as an example for the message in Run about missing
    // colours.
    if (needsColors_.empty() && (c.generator || !c.customGenerator.empty() || c.randomColorChip))
      needsColors_ = at + " (" + (c.randomColorChip ? "a random-colour chip" : "a generator") + ")";

    std::string error;
    std::vector<std::string> skipped;
    if (c.mushroom > 0) {
      int lives = 0, group = 0;
      // Lives and group are not used further. The call is made to learn whether the number can be
      // read.
      if (!PackedCellTexts::ParseMushroom(c.mushroom, lives, group, error)) bad(error);
    }
    if (!c.customGenerator.empty()) {
      CustomGeneratorText text;
      if (!PackedCellTexts::ParseCustomGenerator(c.customGenerator, text, error, &skipped)) bad(error);
      Skipped(at, "custom generator", skipped);
    }
    if (!c.bulbs.empty()) {
      BulbText text;
      if (!PackedCellTexts::ParseBulb(c.bulbs, text, error)) bad(error);
      // The footprint does not depend on the text, so it is claimed even when the text cannot be
      // read, and both problems can show up in one run.
      Claim(part, x, y, 2, 2, "bulbs", c);
    }
    if (!c.randomColorChipPattern.empty()) {
      ColorPatternText text;
      // The list may still hold names from the custom generator, which would otherwise be reported
      // a second time as part of the pattern.
      skipped.clear();
      if (!PackedCellTexts::ParseColorPattern(c.randomColorChipPattern, text, error, &skipped)) bad(error);
      Skipped(at, "random colour pattern", skipped);
    }
    if (!c.snail.empty()) CheckSnail(part, x, y, c.snail);

    if (c.dish > 0) Claim(part, x, y, 2, 2, "dish", c);
    if (c.idolBig > 0) Claim(part, x, y, 2, 2, "big idol", c);
    if (c.idolHorizontal > 0) Claim(part, x, y, 2, 1, "horizontal idol", c);
    if (c.idolVertical > 0) Claim(part, x, y, 1, 2, "vertical idol", c);
    if (c.shutter > 0) ClaimShutter(part, x, y, c.shutter);
    // A column covers one cell more than its value: 2 gives a height of 3. The cast comes before
    // the addition so that the largest int does not overflow.
    if (c.column > 0) Claim(part, x, y, 1, static_cast<long long>(c.column) + 1, "column", c);

    CheckPortal(part, at, "portalIn", c.portalInX, c.portalInY);
    CheckPortal(part, at, "portalOut", c.portalOutX, c.portalOutY);
  }

  void CheckPortal(int part, const std::string& at, const char* name, int px, int py) {
    // Both values at -1 mean no portal. A half-set pair such as (-1, 3) goes on and is reported as
    // outside.
    if (px == -1 && py == -1) return;
    if (!Inside(part, px, py))
      Problem(at + ": " + name + " links to (" + std::to_string(px) + ", " + std::to_string(py) +
              "), outside the field part");
  }

  // The path is a list of offsets from the snail's own cell. The checks stop at the first broken
  // rule, as later entries would mostly repeat it.
  void CheckSnail(int part, int x, int y, const std::string& text) {
    std::vector<std::pair<int, int>> path;
    std::string error;
    const std::string at = At(part, x, y);
    if (!PackedCellTexts::ParseSnailPath(text, path, error)) {
      Problem(at + ": " + error);
      return;
    }
    // The size is tested first, because front() needs a path that is not empty.
    if (path.size() < 2 || path.front() != std::pair<int, int>(0, 0)) {
      Problem(at + ": snail path \"" + text + "\" must start at \"0,0\" and have at least two cells");
      return;
    }
    std::set<std::pair<int, int>> visited;
    for (size_t i = 0; i < path.size(); ++i) {
      // Offsets count y upward; level rows count downward.
      long long px = static_cast<long long>(x) + path[i].first;
      // From cell (3, 5) the offset (1, 2) leads to (4, 3). The sums are made in long long, since
      // offsets from the file can be large, and Inside passes them before they are cast back to
      // int.
      long long py = static_cast<long long>(y) - path[i].second;
      if (!Inside(part, px, py) || !CellExists(part, static_cast<int>(px), static_cast<int>(py))) {
        Problem(at + ": snail path \"" + text + "\" leaves the playing cells at entry " + std::to_string(i + 1));
        return;
      }
      // The start counts as visited too, so a path that closes on "0,0" is refused.
      if (!visited.insert(path[i]).second) {
        Problem(at + ": snail path \"" + text + "\" comes back to a cell it passed at entry " + std::to_string(i + 1));
        return;
      }
      if (i > 0) {
        long long d = std::llabs(static_cast<long long>(path[i].first) - path[i - 1].first) +
                      std::llabs(static_cast<long long>(path[i].second) - path[i - 1].second);
        // Steps go to a direct neighbour: a diagonal step gives 2, a skipped cell 2 or more.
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
        // Beyond this point all four coordinates lie inside the part, so the differences below are
        // small and cannot overflow.
        continue;
      }
      int d = std::abs(w.cell1xIndex - w.cell2xIndex) + std::abs(w.cell1yIndex - w.cell2yIndex);
      // A wall between a cell and itself gives 0 and a diagonal pair gives 2; both are refused.
      if (d != 1) Problem(where + " does not join two neighbouring cells");
    }
  }

  void CheckPlaids() {
    for (size_t i = 0; i < level_.plaids.size(); ++i) {
      const PlaidSaveData& p = level_.plaids[i];
      std::string where = "Plaid " + std::to_string(i + 1);
      if (!Known(p.color) || p.color == ItemColor::None)
        Problem(where + " does not collect one of the six chip colours");
      if (p.count < 0) Problem(where + " has a negative count");
      // Corner 1 is the upper left and corner 2 the lower right, both included, so equal corners
      // make a block of one cell. With the corners in order, testing these two covers the whole
      // rectangle. Holes within it are not looked at.
      if (p.cell1xIndex > p.cell2xIndex || p.cell1yIndex > p.cell2yIndex ||
          !Inside(p.fieldPartIndex, p.cell1xIndex, p.cell1yIndex) ||
          !Inside(p.fieldPartIndex, p.cell2xIndex, p.cell2yIndex))
        Problem(where + " (" + std::to_string(p.cell1xIndex) + ", " + std::to_string(p.cell1yIndex) + ")-(" +
                std::to_string(p.cell2xIndex) + ", " + std::to_string(p.cell2yIndex) +
                ") is not a block of cells inside field part " + std::to_string(p.fieldPartIndex));
    }
  }

  // Cell numbers start at 0, so -1 cannot be mistaken for an owner.
  static constexpr int kFree = -1;

  const GameFieldSaveData& level_;
  std::vector<std::string>* warnings_;
  // Ordered by part index, so problems come out in that order. Indices may have gaps, such as 0
  // and 7.
  std::map<int, PartShape> parts_;
  std::vector<std::string> problems_;
  // Per cell of the part being checked: the cell of the multi-cell item (or shutter) covering it.
  std::vector<int> owner_;
  // Kept apart from owner_ so that a shutter and the item beneath it do not count as a clash.
  std::vector<int> shutterOwner_;
  std::string needsColors_;  // the first cell that makes chips
};

}  // namespace

std::vector<std::string> LevelValidator::Validate(const GameFieldSaveData& level, std::vector<std::string>* warnings) {
  return Checker(level, warnings).Run();
}

// The match-pattern list: read from its JSON text {"PatternsList":[{"Matrix","Bonus","BonusX",
// "BonusY"}, ...]} and turned into the field's CombinationPatterns. The list order matters:
// the last pattern that fits a group decides, so the text runs from weakest to strongest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "field/BoardEnums.h"
#include "field/CombinationMatrix.h"

// One entry of the text as written.
struct Pattern {
  std::vector<std::vector<int>> Matrix;
  GameItem Bonus = GameItem::EmptyCell;  // a number or a member name; absent or null keeps 0
  int BonusX = 0;
  int BonusY = 0;
};

struct Patterns {
  std::vector<Pattern> PatternsList;
  // Throws engine::DataError for text that is not JSON, a pattern without rows, rows of unequal
  // length, cells other than 0 and 1, or an unknown bonus.
  static Patterns FromJson(std::string_view json);
};

class CombinationPattern {
 public:
  CombinationMatrix combination;
  GameItem bonus = GameItem::EmptyCell;  // EmptyCell: a plain match
  int bonusX = 0;                        // bonus cell in the grid; -1: near the group's centre
  int bonusY = 0;

  // Row bitmasks of the grid, made on first use by the fitting (patterns up to 64 columns).
  const std::vector<uint64_t>& RowMasks() const {
    if (rowMasks_.size() != combination.list.size()) MakeRowMasks();
    return rowMasks_;
  }
  // The number of 1s in the grid, counted with the masks: no group of fewer cells fits.
  int CellCount() const {
    RowMasks();
    return cellCount_;
  }

 private:
  void MakeRowMasks() const;

  mutable std::vector<uint64_t> rowMasks_;
  mutable int cellCount_ = 0;
};

class CombinationPatterns {
 public:
  std::vector<CombinationPattern> patternsList;
};

// The field's patterns from the text; without createBonuses every bonus is EmptyCell at (0, 0).
// Throws engine::DataError as Patterns::FromJson does.
CombinationPatterns CreatePatterns(std::string_view patternsJson, bool createBonuses);

// Where the shipped pattern text lives, under the content folder.
inline constexpr std::string_view kPatternsAssetPath = "board/patterns.json";
// The shipped pattern text; throws engine::DataError when it is missing.
std::string LoadPatternsText();

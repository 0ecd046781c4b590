/*
 * Turns the match-pattern text into grids with optional bonuses, refusing malformed entries while
 * reading so that later steps can rely on the shape. Patterns::FromJson checks and collects the
 * entries, CreatePatterns copies them in the same order into field patterns, and MakeRowMasks
 * derives bitmasks from a grid when they are first asked for.
 */
#include "field/CombinationPattern.h"

#include <bit>

#include "engine/io/Json.h"
#include "engine/io/Paths.h"

namespace {

using engine::DataError;
using engine::json::Json;

int ReadInt(const Json& j, const std::string& what) {
  // Null counts as 0, the same value an absent member keeps.
  if (j.is_null()) return 0;
  int value = 0;
  engine::fields::Within(what, [&] { engine::json::FromJson(j, value); });
  return value;
}

GameItem ReadBonus(const Json& j) {
  if (j.is_null()) return GameItem::EmptyCell;
  if (j.is_string()) {
    if (auto kind = BoardEnum::Parse<GameItem>(j.get<std::string>())) return *kind;
    throw DataError("Bonus", "unknown kind '" + j.get<std::string>() + "'");
  }
  int number = ReadInt(j, "Bonus");
  auto kind = static_cast<GameItem>(number);
  // The cast accepts any int, so a number counts as known only when the enum has a name for it.
  if (BoardEnum::Name(kind).empty()) throw DataError("Bonus", "unknown kind number " + std::to_string(number));
  return kind;
}

}  // namespace

Patterns Patterns::FromJson(std::string_view json) {
  Json doc = engine::json::ParseDocument(json);
  if (!doc.is_object()) throw DataError("expected an object with \"PatternsList\"");
  Patterns result;
  const Json* list = engine::json::FindMember(doc, "PatternsList");
  // A missing or null list gives no patterns and no error, while a list of another type is
  // refused.
  if (list == nullptr || list->is_null()) return result;
  if (!list->is_array()) throw DataError("PatternsList", "expected an array");
  for (size_t i = 0; i < list->size(); ++i) {
    engine::fields::Within("PatternsList" + engine::fields::Index(i), [&] {
      const Json& entry = (*list)[i];
      if (!entry.is_object()) throw DataError("expected an object");
      Pattern pattern;
      const Json* matrix = engine::json::FindMember(entry, "Matrix");
      if (matrix == nullptr || !matrix->is_array() || matrix->empty())
        throw DataError("Matrix", "a pattern needs rows");
      for (size_t r = 0; r < matrix->size(); ++r) {
        std::vector<int> row;
        engine::fields::Within("Matrix" + engine::fields::Index(r), [&] { engine::json::FromJson((*matrix)[r], row); });
        if (row.empty() || (r > 0 && row.size() != pattern.Matrix[0].size()))
          throw DataError("Matrix", "every row needs as many cells as the first");
        // Each column takes one bit of a uint64_t row mask, so 64 columns is the limit.
        if (row.size() > 64) throw DataError("Matrix", "a pattern is at most 64 cells wide");
        for (int v : row)
          if (v != 0 && v != 1) throw DataError("Matrix", "cells are 0 or 1");
        pattern.Matrix.push_back(std::move(row));
      }
      if (const Json* bonus = engine::json::FindMember(entry, "Bonus")) pattern.Bonus = ReadBonus(*bonus);
      if (const Json* x = engine::json::FindMember(entry, "BonusX")) pattern.BonusX = ReadInt(*x, "BonusX");
      if (const Json* y = engine::json::FindMember(entry, "BonusY")) pattern.BonusY = ReadInt(*y, "BonusY");
      result.PatternsList.push_back(std::move(pattern));
    });
  }
  return result;
}

// Column c becomes bit c, so the row {1, 0, 1} gives mask 5 and adds 2 to the cell count. Masks
// and count are filled together, which is why CellCount goes through RowMasks first.
void CombinationPattern::MakeRowMasks() const {
  rowMasks_.clear();
  for (const auto& row : combination.list) {
    uint64_t mask = 0;
    for (size_t c = 0; c < row.size() && c < 64; ++c)
      if (row[c] == 1) mask |= uint64_t{1} << c;
    rowMasks_.push_back(mask);
  }
  cellCount_ = 0;
  for (uint64_t mask : rowMasks_) cellCount_ += std::popcount(mask);
}

CombinationPatterns CreatePatterns(std::string_view patternsJson, bool createBonuses) {
  CombinationPatterns patterns;
  // The loop binds to a member of the returned temporary, which keeps the whole temporary alive
  // until the loop ends.
  for (const Pattern& p : Patterns::FromJson(patternsJson).PatternsList) {
    CombinationPattern cp;
    cp.combination.list = p.Matrix;
    cp.combination.rowCount = static_cast<int>(p.Matrix.size());
    // FromJson refuses a pattern without rows, so row 0 exists and gives the width of them all.
    cp.combination.columnCount = static_cast<int>(p.Matrix[0].size());
    if (createBonuses) {
      cp.bonus = p.Bonus;
      cp.bonusX = p.BonusX;
      cp.bonusY = p.BonusY;
    }
    patterns.patternsList.push_back(std::move(cp));
  }
  return patterns;
}

std::string LoadPatternsText() {
  std::string path = engine::Paths::Join(engine::Paths::ContentPath(), kPatternsAssetPath);
  auto text = engine::Paths::ReadTextFile(path);
  if (!text) throw DataError("cannot read the match patterns " + path);
  return *text;
}

// Field construction, data side: turns the rows of one field part of a level record into its
// FieldData, settles it, recolours ready matches and retries until the board has a move, within
// a budget of 1000 steps; a board whose pieces never settle is taken as its first attempt left it. The live field then
// makes the views of the accepted board.
#pragma once

#include <memory>
#include <vector>

#include "field/CombinationPattern.h"
#include "field/FieldData.h"
#include "field/GameFieldSaveData.h"

// The rows, walls and plaids of one field part, as the level flow hands them to construction.
struct FieldPart {
  int fieldPartIndex = 0;
  std::vector<Line> lines;
  std::vector<WallSaveData> walls;
  std::vector<PlaidSaveData> plaids;
};

struct BuiltField {
  std::unique_ptr<FieldData> fieldData;
  int fieldWidth = 0;   // border included
  int fieldHeight = 0;  // border included
  CompassArrowDirection compassArrowDirection = CompassArrowDirection::None;
  CompassArrowDirection nextCompassArrowDirection = CompassArrowDirection::None;
  int steps = 0;        // of the budget used
  int attempts = 0;     // boards built
  bool settled = true;  // false when a settling pass gave up (pieces kept going round)
};

class FieldBuilder {
 public:
  static constexpr int kStepBudget = 1000;

  // Field parts in the order their first line appears, with their walls and plaids.
  static std::vector<FieldPart> SplitFieldParts(const GameFieldSaveData& level);

  // The lines are taken by value: construction pads them with the border ring. Expects a level
  // that passed the reader's checks; rows of unequal length are padded rather than misread.
  static BuiltField GenerateField(std::vector<Line> lines, const std::vector<WallSaveData>& walls,
                                  const std::vector<PlaidSaveData>& plaids, const AvailableColors& fieldColors,
                                  const CombinationPatterns& patterns);
  static BuiltField GenerateField(const FieldPart& part, const AvailableColors& fieldColors,
                                  const CombinationPatterns& patterns);

  // All six chip colours at weight 100, and a new plain generator in every generator cell.
  static void SetAllAvailableColors(FieldData& fieldData);
  // Appends the colour of the cell's main item when it has one not yet listed.
  static void AddAroundColor(const CellData* cell, std::vector<ItemColor>& list);
  // What the live field does once its views exist: custom generators start their sequences.
  static void MarkFieldGenerated(FieldData& fieldData);
};

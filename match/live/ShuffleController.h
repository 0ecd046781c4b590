// The reshuffle of one field when no move is left: the announcement, then (1.6666666 s later)
// the mixing of the movable items between random cells, a planted move (three items given one
// colour so that one swap makes three in a line), the break-up of ready matches the mixing
// made, and every item's slide to its new cell; 3 s after the announcement the reshuffle ends
// and the items fall and search for matches again. One per field, on the field's object
// (GameField::Shuffler adds it). Every draw comes from the engine's shared random source.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"

class CellData;
class FieldData;
class GameField;
class ItemView;

class ShuffleController : public engine::Component {
 public:
  struct Offset {
    int dx, dy;
  };
  // A near-match shape from a cell c: the items of c, c + a and c + b get one colour; moving the
  // item of c + mover (one of c, c + a, c + b) into the gap c + gap makes three in a line.
  struct Pattern {
    Offset a, b, gap, mover;
  };
  static constexpr int kPatternCount = 16;
  static const std::array<Pattern, kPatternCount> cellsPatterns;

  static constexpr float kShuffleDelay = 1.6666666f;
  static constexpr float kShuffleEndDelay = 3.0f;
  static constexpr int kMaxBreakUpPasses = 1000;

  bool shuffleInProcess = false;
  engine::Ref<GameField> gameField;
  FieldData* fieldData = nullptr;

  ShuffleController();

  // The announcement: the no-moves hint and its sound, then the mixing and the end by delayed
  // calls. Ignored while a reshuffle runs.
  void Shuffle(FieldData& data);
  // The mixing itself (the delayed call "Shuffle").
  void Shuffle();
  // Random pairwise exchange of the cells' items; with an odd count one cell keeps its own.
  void ShuffleCells(std::vector<CellData*> cells);
  // One planted candidate drawn from Candidates(); empty when there is none.
  std::vector<CellData*> GetCombinationCells();
  // The end (the delayed call "ShuffleEnd"): every item starts to fall after 0.1 s.
  void ShuffleEnd();
  // Drops a running reshuffle without touching the board (the field is being cleared).
  void Cancel();

  struct Candidate {
    CellData* cell;
    int row;  // index into cellsPatterns
  };
  // Every (cell, shape) whose four cells are valid for the shuffle and whose gap and mover cells
  // have no wall between them, in cell order, then shape order.
  std::vector<Candidate> Candidates() const;
  // The three cells a candidate colours: c, c + a, c + b.
  std::vector<CellData*> CellsOf(const Candidate& candidate) const;
  // The cell at offset `o` from `cell`; null outside the field (x is checked, rows do not wrap).
  CellData* At(const CellData* cell, Offset o) const;

  // The reshuffle move of one item view whose data already sits in its new cell: it slides out
  // of its old place, takes its new colour's picture, and slides into the new cell.
  static void MoveToCell(ItemView& view);

 private:
  GameField* Field();
  // Recolours ready matches outside `planted` until none is left (at most kMaxBreakUpPasses).
  void BreakUpMatches(const std::vector<CellData*>& planted);
};

// Move hints, the hand booster's hint and the reshuffle of a field.
#include "engine/core/GameObject.h"
#include "field/BoardTutorial.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/HintsLevelFlow.h"
#include "field/MoveSearch.h"
#include "match/live/CellHighlight.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/ShuffleController.h"
#include "match/views/Deformations.h"
#include "match/views/ItemView.h"

namespace {
constexpr float kHintRepeat = 3;  // a shown hint comes back every 3 s
constexpr float kRotationAngle = 5;

// Gives null for a missing cell, an empty one or a placeholder item, so the help lookups below
// skip these cells without a check of their own.
ItemView* ItemViewOf(const CellData* cell) {
  return cell && cell->itemData && !cell->itemData->placeholder ? cell->itemData->itemView.Get() : nullptr;
}
HelpDeformation* HelpOf(const CellData* cell) {
  ItemView* v = ItemViewOf(cell);
  return v ? v->GetComponent<HelpDeformation>() : nullptr;
}
ChipHelpDeformation* ChipHelpOf(const CellData* cell) {
  ItemView* v = ItemViewOf(cell);
  return v ? v->GetComponent<ChipHelpDeformation>() : nullptr;
}
CellView* CellViewOf(const CellData* cell) { return cell ? cell->cellView.Get() : nullptr; }
// Stops the cell's hint glow, also one whose start delay is still running (the highlight's only
// coroutine), so a glow asked for just before the stop does not light up after it.
void StopGlow(CellView* cv) {
  if (!cv) return;
  cv->StopHelpHighlight();
  if (CellHighlight* h = cv->cellHighlight.Get()) h->StopAllCoroutines();
}
bool At(const CellData* cell, std::pair<int, int> xy) { return cell && cell->x == xy.first && cell->y == xy.second; }
}  // namespace

// Looks in the cached reference first, then for a component already on the object, and adds one
// only when both fail. Code that merely asks about or cancels a reshuffle reads
// `shuffleController` directly, so it does not create the component.
ShuffleController& GameField::Shuffler() {
  if (ShuffleController* s = shuffleController.Get()) return *s;
  ShuffleController* s = GetComponent<ShuffleController>();
  if (!s) s = gameObject()->AddComponent<ShuffleController>();
  s->gameField = this;
  shuffleController = s;
  return *s;
}

bool GameField::ShuffleInProcess() const {
  ShuffleController* s = shuffleController.Get();
  return s && s->shuffleInProcess;
}

// Call it while the data is alive: the remembered move points at cells, and the hand hint finds
// its glowing neighbours through `fieldData`. Once that is null, GetCrossCells returns nothing and
// the glows stay on.
void GameField::ForgetHintsAndShuffle() {
  BreakMoveHelp();
  BreakBoosterHandHelp();
  if (ShuffleController* s = shuffleController.Get()) s->Cancel();
}

// The hints go first because ShowMoveHelp replays a remembered move without a new search, and
// after the mix that move may no longer exist.
void GameField::Reshuffle() {
  BreakMoveHelp();
  BreakBoosterHandHelp();
  if (fieldData) Shuffler().Shuffle(*fieldData);
}

void GameField::UpdateHints(float deltaTime) {
  // A field without the live board behind it is a picture: nothing moves, so it counts as calm.
  auto calm = [this] {
    // The cast also gives null for a board that is not a LiveBoard, which then counts as calm too.
    auto* live = dynamic_cast<LiveBoard*>(liveBoard);
    return !live || live->FieldIsCalm(*this);
  };
  const ILevelState* level = fieldData ? fieldData->seams.level : nullptr;
  // While any of these conditions fails both timers stay at zero, so the player gets the whole
  // wait again once play resumes. A hint already on screen is not stopped here.
  bool running = fieldData && ItemView::FieldAppearanceComplete() && !ShuffleInProcess() &&
                 !(level && level->GameOver()) && (!hintsLevelFlow || hintsLevelFlow->LevelRunning());
  if (!running) {
    moveHelpTimer = 0;
    handHelpTimer = 0;
    return;
  }
  if (hintsLevelFlow && hintsLevelFlow->BoosterSelected()) {
    moveHelpTimer = 0;
  } else {
    moveHelpTimer += deltaTime;
    if (moveHelpTimer >= moveHelpTime) {
      // A board in motion costs the whole wait, not just this frame: the timer starts again from
      // zero.
      if (!calm()) {
        moveHelpTimer = 0;
        return;
      }
      // Winds the timer back instead of to zero. With `moveHelpTime` 5 the first hint comes at 5
      // s, the timer drops to 2, and the next one follows 3 s later. A wait below 3 gives a
      // negative start and the same interval.
      moveHelpTimer = moveHelpTime - kHintRepeat;
      ShowMoveHelp();
    }
  }
  if (CellView* cell = highlightedHandCell.Get()) {
    handHelpTimer += deltaTime;
    if (handHelpTimer >= handHelpTime) {
      // Reset before the calm check, so a hint skipped on a moving board is tried again only after
      // another full `handHelpTime`.
      handHelpTimer = 0;
      if (calm()) ShowBoosterHandHelp(cell);
    }
  } else {
    handHelpTimer = 0;
  }
}

// The level flow is asked first, and the board's tutorial gate only when the flow reports no
// tutorial. An empty `swipeCells` with a true result means the step names no cells, and
// ShowMoveHelp then shows nothing.
bool GameField::TutorialHoldsBoard(std::vector<std::pair<int, int>>& swipeCells) const {
  if (hintsLevelFlow && hintsLevelFlow->TutorialActive(swipeCells)) return true;
  if (!BoardTutorial::Active()) return false;
  swipeCells = BoardTutorial::tutorial->StepCells();
  return true;
}

void GameField::ShowMoveHelp() {
  if (!fieldData) return;
  // The move found first is kept until BreakMoveHelp clears it, so each repeat shows the same move
  // and saves the search.
  if (highlightedMove) {
    HighlightMove(*highlightedMove);
    return;
  }
  std::vector<Move> moves = MoveSearch::GetExistMoves(*fieldData, patterns);
  std::vector<std::pair<int, int>> swipe;
  if (TutorialHoldsBoard(swipe)) {
    // Only the tutorial's own move, in discovery order.
    if (swipe.empty()) return;
    for (const Move& m : moves) {
      // A step with one cell wants a move made on that cell alone, without a swap partner. With
      // two, the cells must be the move's two ends in either order: a step (2,3), (3,3) accepts
      // the swap from (3,3) to (2,3) as well as its reverse.
      bool fits = swipe.size() == 1 ? !m.replacingCell && At(m.originCell, swipe[0])
                                    : (At(m.originCell, swipe[0]) || At(m.replacingCell, swipe[0])) &&
                                          (At(m.originCell, swipe[1]) || At(m.replacingCell, swipe[1]));
      if (!fits) continue;
      highlightedMove = m;
      HighlightMove(m);
      return;
    }
    return;
  }
  if (moves.empty()) return;
  MoveSearch::SortMoves(moves);
  highlightedMove = std::move(moves.front());
  HighlightMove(*highlightedMove);
}

void GameField::HighlightMove(const Move& move) {
  // Without a replacing cell the move is made on the origin itself, so only that cell glows and
  // its item plays HelpDeformation. Swaps use ChipHelpDeformation instead, and BreakMoveHelp has
  // to make the same distinction.
  if (!move.replacingCell) {
    if (CellView* cv = CellViewOf(move.originCell)) cv->HelpHighlight(0);
    if (HelpDeformation* help = HelpOf(move.originCell)) help->ShowHelpAnimation();
    return;
  }
  for (CellData* cell : move.combinationCells)
    if (CellView* cv = CellViewOf(cell)) cv->HelpHighlight(0);
  CellView* from = CellViewOf(move.originCell);
  CellView* to = CellViewOf(move.replacingCell);
  if (ChipHelpDeformation* help = ChipHelpOf(move.originCell); help && from && to)
    help->ShowHelpSwipeAnimation(to->transform()->position() - from->transform()->position());
  for (CellData* cell : move.combinationCells) {
    // The origin already plays the swipe animation towards its target, and the replacing cell only
    // glows. The other cells of the combination rotate.
    if (cell == move.originCell || cell == move.replacingCell) continue;
    if (ChipHelpDeformation* help = ChipHelpOf(cell)) help->ShowHelpRotationAnimation(kRotationAngle);
  }
}

void GameField::BreakMoveHelp() {
  // Reset even when no hint is showing, so every call also postpones the next hint by the full
  // wait.
  moveHelpTimer = 0;
  if (!highlightedMove) return;
  // The move is taken out before its animations stop, so the field holds no highlighted move any
  // more while the local copy still names the cells to quiet.
  Move move = std::move(*highlightedMove);
  highlightedMove.reset();
  if (move.replacingCell) {
    for (CellData* cell : move.combinationCells) {
      StopGlow(CellViewOf(cell));
      if (cell == move.originCell || cell == move.replacingCell) continue;
      if (ChipHelpDeformation* help = ChipHelpOf(cell)) help->StopAnimation();
    }
    // Stopped outside the loop, as it was started outside one in HighlightMove, so it does not
    // depend on the origin being among the combination cells.
    if (ChipHelpDeformation* help = ChipHelpOf(move.originCell)) help->StopAnimation();
    return;
  }
  StopGlow(CellViewOf(move.originCell));
  if (HelpDeformation* help = HelpOf(move.originCell)) help->StopAnimation();
}

std::vector<CellView*> GameField::GetCrossCells(const CellView& cellView) const {
  std::vector<CellView*> out;
  if (!fieldData) return out;
  const int x = cellView.x, y = cellView.y;
  const int around[4][2] = {{x, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}};
  for (const auto& xy : around) {
    if (xy[0] < 0 || xy[0] >= fieldData->fieldWidth) continue;
    // Cells without a view are left out, so the list can be shorter than four and an index in it
    // does not tell the direction.
    if (CellView* v = CellViewOf(fieldData->GetCellByCoords(xy[0], xy[1]))) out.push_back(v);
  }
  return out;
}

void GameField::ShowBoosterHandHelp(CellView* selectedCell) {
  // Puts out the glows around the previous cell, or around this same one on a repeat. With a null
  // cell the call does nothing more than that.
  BreakBoosterHandHelp();
  if (!selectedCell || !fieldData) return;
  highlightedHandCell = selectedCell;
  for (CellView* cross : GetCrossCells(*selectedCell))
    if (MoveSearch::MoveValidCell(*fieldData, selectedCell->data, cross->data)) cross->HelpHighlight(0);
}

void GameField::BreakBoosterHandHelp() {
  CellView* cell = highlightedHandCell.Get();
  highlightedHandCell = nullptr;
  if (!cell) return;
  // The neighbours are worked out again from the cell's coordinates, and all of them are stopped,
  // whether or not MoveValidCell let them glow.
  for (CellView* cross : GetCrossCells(*cell)) StopGlow(cross);
  handHelpTimer = 0;
}

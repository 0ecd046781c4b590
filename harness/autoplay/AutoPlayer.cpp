/*
 * Plays a live board by itself and reports what happened. Play waits for calm, searches the moves,
 * picks one with the seeded generator, performs it through the GameField and repeats, while the
 * step function advances the game between looks at the board. PlayLevel sets up an engine and a
 * scene first and hands over to PlayBoardScene, which creates the player. Results are differences
 * of the board's running counters, with a hash of the final board and, for a soft lock, a drawing
 * of it.
 */
#include "harness/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/ItemData.h"
#include "field/MoveSearch.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/bonuses/ComboMaker.h"
#include "match/live/BoardScene.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveFieldLoop.h"
#include "match/views/ItemView.h"

namespace {
std::string CellText(const CellData* c) { return "(" + std::to_string(c->x) + "," + std::to_string(c->y) + ")"; }

std::string KindAt(const CellData* c) {
  return c && c->itemData ? std::string(BoardEnum::Name(c->itemData->gameItem)) : "nothing";
}

std::string Describe(const Move& m) {
  if (!m.replacingCell) return "tap " + CellText(m.originCell) + " " + KindAt(m.originCell);
  std::string text = CellText(m.originCell) + " -> " + CellText(m.replacingCell);
  if (m.originCell->itemData && m.originCell->itemData->IsBonus() && m.replacingCell->itemData &&
      m.replacingCell->itemData->IsBonus())
    text += " merges " + KindAt(m.originCell) + " and " + KindAt(m.replacingCell);
  if (m.bonus != GameItem::EmptyCell && m.bonus != GameItem::None)
    text += " makes " + std::string(BoardEnum::Name(m.bonus));
  return text;
}

// Swaps of a bonus onto the bonus right of or below it that make a combination; `moves` holds a
// tap on every bonus that can move.
std::vector<Move> BonusMerges(FieldData& data, const std::vector<Move>& moves) {
  // A move without a replacing cell is a tap, so this set holds the cells whose bonus can act.
  std::set<CellData*> movable;
  for (const Move& m : moves)
    if (!m.replacingCell) movable.insert(m.originCell);
  std::vector<Move> out;
  // Looking only right and down yields each neighbouring pair once: (2,3) with (3,3) is found from
  // (2,3) and not again from (3,3).
  for (CellData* cell : movable)
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
      CellData* other = data.GetCellByCoords(cell->x + dx, cell->y + dy);
      if (!other || !movable.count(other) || data.GetWall(cell, other) || !ComboMaker::Combines(*cell, *other))
        continue;
      Move m;
      m.originCell = cell;
      m.replacingCell = other;
      out.push_back(m);
    }
  // The set orders cells by address, which can differ between runs. Sorting by row, then column,
  // makes a random index pick the same merge for the same seed; for one cell, the right neighbour
  // has the larger x and so precedes the lower one.
  std::sort(out.begin(), out.end(), [](const Move& a, const Move& b) {
    return std::pair{a.originCell->y, a.originCell->x} < std::pair{b.originCell->y, b.originCell->x} ||
           (a.originCell == b.originCell && a.replacingCell->x > b.replacingCell->x);
  });
  return out;
}

// Compares only the kind of move, tap or swap, and the bonus it makes; the cells are ignored, so
// equal moves all over the board count as one choice.
bool SameChoice(const Move& a, const Move& b) {
  return (a.replacingCell == nullptr) == (b.replacingCell == nullptr) && a.bonus == b.bonus;
}

char ItemChar(const ItemData* item) {
  if (!item || item->placeholder) return '.';
  if (item->itemColor != ItemColor::None) return BoardEnum::Name(item->itemColor).front();
  std::string_view name = BoardEnum::Name(item->gameItem);
  return name.empty() ? '?' : name.front();
}

// FNV-1a over the eight bytes of the value, lowest first, so the result does not depend on the
// machine's byte order.
void Mix(uint64_t& h, int64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFF;
    h *= 0x100000001B3ull;
  }
}
}  // namespace

AutoPlayer::AutoPlayer(GameField& field, LiveBoard& board, uint64_t seed, std::function<void()> step)
    : field_(&field), board_(board), rng_(seed), step_(std::move(step)) {
  // A board that already has a level flow keeps it; the player lends its own only where there is
  // none, and remembers that for the destructor.
  if (!board_.levelFlow) {
    board_.levelFlow = &flow_;
    ownFlow_ = true;
    if (field.fieldData) field.fieldData->seams.level = &flow_;
  }
}

AutoPlayer::~AutoPlayer() {
  if (!ownFlow_) return;
  // `flow_` dies with the player, so pointers to it must be cleared, but only those that still
  // point to it. The field may be gone by now, hence the look-up through its reference.
  if (board_.levelFlow == &flow_) board_.levelFlow = nullptr;
  if (GameField* f = field_.Get(); f && f->fieldData && f->fieldData->seams.level == &flow_)
    f->fieldData->seams.level = nullptr;
}

// Up to kBusyCells cells get the base time; beyond that it grows in proportion, so twice as many
// cells may stay busy twice as long.
double AutoPlayer::MaxBusySeconds(int cells) {
  return kMaxBusySeconds * std::max(1.0, static_cast<double>(cells) / kBusyCells);
}

double AutoPlayer::MaxBusySeconds(const FieldData& data) {
  int cells = 0;
  for (const CellData& c : data.cellsData) cells += c.exist ? 1 : 0;
  return MaxBusySeconds(cells);
}

std::string AutoPlayer::NotCalm(const char* after) const {
  // A wait also fails when the field disappears, so that case is told apart before its data is
  // used for the limit.
  const GameField* f = LiveField();
  if (!f) return "the field is gone";
  char text[96];
  std::snprintf(text, sizeof text, "the field was not calm for %.0f s%s", MaxBusySeconds(*f->fieldData), after);
  return text;
}

GameField* AutoPlayer::LiveField() const {
  GameField* f = field_.Get();
  return f && f->fieldData ? f : nullptr;
}

bool AutoPlayer::Ready() const {
  GameField* f = LiveField();
  if (!f) return false;
  LiveFieldLoop* loop = LiveFieldLoop::Of(*f);
  // Calm pieces are not enough: a pending check or a running shuffle would still change the board
  // after the move was chosen.
  return loop && !loop->CheckPending() && !f->ShuffleInProcess() && board_.FieldIsCalm(*f);
}

bool AutoPlayer::WaitUntilReady() {
  double start = engine::Time::GameTime();
  while (!Ready()) {
    // Looked up again in each round, because a step may destroy the field. False therefore means
    // either a timeout or a lost field. The limit is in game time, so a slow machine does not
    // shorten it.
    GameField* f = LiveField();
    if (!f || engine::Time::GameTime() - start > MaxBusySeconds(*f->fieldData)) return false;
    step_();
  }
  return true;
}

AutoPlayer::Result AutoPlayer::Play(int moves, const MoveListener& onMove) {
  Result r;
  // The board's counters run on across calls, so their values at the start are kept and subtracted
  // at the end: 12 before and 15 after is reported as 3.
  std::map<GameItem, int> killsBefore = board_.killsByKind;
  int chipsBefore[8];
  std::copy(std::begin(board_.chipKills), std::end(board_.chipKills), chipsBefore);
  // With another kind of activator this is null, and the bonus statistics of the result stay
  // empty.
  auto* bonuses = dynamic_cast<BoardBonuses*>(board_.bonusActivator);
  const BoardBonuses::Stats bonusesBefore = bonuses ? bonuses->stats : BoardBonuses::Stats{};
  double start = engine::Time::GameTime();
  int seenReshuffles = board_.reshuffles;
  // Moves that the board did not take (a bonus tap while bonuses cannot fire); forgotten once
  // the board changes.
  std::set<std::pair<CellData*, CellData*>> inert;
  // All exits go through here, so the counters and the hash are filled in however the game ends.
  auto finish = [&](End end, std::string reason) {
    r.end = end;
    r.reason = std::move(reason);
    // Adds only the reshuffles since the last look; the loop has already added the earlier ones.
    r.reshuffles += board_.reshuffles - seenReshuffles;
    r.gameSeconds = engine::Time::GameTime() - start;
    if (GameField* f = LiveField()) {
      r.hash = BoardHash(*f->fieldData);
      if (end == End::SoftLock) {
        r.board = BoardText(*f->fieldData);
        if (std::string busy = BusyPiece(*f->fieldData); !busy.empty()) r.reason += " (" + busy + ")";
      }
    }
    // A kind first killed during this run has no earlier entry; the map then supplies 0 and the
    // whole count is reported.
    for (const auto& [kind, count] : board_.killsByKind)
      if (int n = count - killsBefore[kind]; n > 0) r.kills[kind] = n;
    for (int c = 0; c < 8; ++c) r.chipKills[c] = board_.chipKills[c] - chipsBefore[c];
    if (bonuses) {
      // `before` is taken by value because operator[] may insert into it, which the const snapshot
      // does not allow.
      auto since = [](const auto& now, auto before, auto& out) {
        for (const auto& [key, count] : now)
          if (int n = count - before[key]; n > 0) out[key] = n;
      };
      since(bonuses->stats.made, bonusesBefore.made, r.bonusesMade);
      since(bonuses->stats.fired, bonusesBefore.fired, r.bonusesFired);
      since(bonuses->stats.combos, bonusesBefore.combos, r.combos);
    }
    return r;
  };
  while (r.moves < moves) {
    if (!WaitUntilReady()) return finish(End::SoftLock, NotCalm(""));
    if (flow_.shuffleLost) return finish(End::ShuffleLoss, "");
    // A reshuffle changes what the cells hold, so refused moves deserve another try.
    if (board_.reshuffles != seenReshuffles) {
      r.reshuffles += board_.reshuffles - seenReshuffles;
      seenReshuffles = board_.reshuffles;
      inert.clear();
    }
    // Not null here: WaitUntilReady returns true only after Ready has found the field.
    GameField& f = *LiveField();
    std::vector<Move> found = MoveSearch::GetExistMoves(*f.fieldData, f.patterns);
    // Remembered before the filter, to tell a board without moves, which needs a check, from one
    // that refused all its moves, which is a soft lock.
    bool anyMove = !found.empty();
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const Move& m) {
                                 return inert.count({m.originCell, m.replacingCell}) > 0;
                               }),
                found.end());
    if (found.empty()) {
      if (anyMove) return finish(End::SoftLock, "calm, and the board takes none of its moves");
      // No move: the field check reshuffles (or ends the level after three).
      int before = board_.reshuffles;
      board_.CheckWithDelay(f);
      if (!WaitUntilReady()) return finish(End::SoftLock, NotCalm(" after a check"));
      if (flow_.shuffleLost) return finish(End::ShuffleLoss, "");
      // The calm test sees item views only: a board can still change after it (a cover whose
      // record leaves later), and then holds moves again.
      if (board_.reshuffles == before && MoveSearch::GetExistMoves(*f.fieldData, f.patterns).empty())
        return finish(End::SoftLock, "calm without a move, and no reshuffle");
      continue;
    }
    MoveSearch::SortMoves(found);
    // Two bonuses side by side are swapped together first, so their combinations get played;
    // else now and then a bonus is tapped.
    std::vector<Move> merges = BonusMerges(*f.fieldData, found);
    // Needed although `found` is already filtered: a merge is remembered under its own pair of
    // cells, while the taps it was built from may still be allowed.
    std::erase_if(merges, [&](const Move& m) { return inert.count({m.originCell, m.replacingCell}) > 0; });
    std::vector<Move> taps;
    for (const Move& m : found)
      if (!m.replacingCell) taps.push_back(m);
    // Length of the leading run of moves equal in kind to the first. If three swaps making the
    // same bonus come before a plain one, `best` is 3 and the draw is among those three.
    size_t best = 1;
    while (best < found.size() && SameChoice(found[best], found.front())) ++best;
    // A merge wins whenever there is one; otherwise a tap is chosen about one time in four. The
    // generator is drawn only in the branch reached, so adding or reordering draws changes the
    // game that a seed gives.
    Move move = !merges.empty()                         ? merges[rng_.Next() % merges.size()]
                : !taps.empty() && rng_.Next() % 4 == 0 ? taps[rng_.Next() % taps.size()]
                                                        : found[rng_.Next() % best];
    // Described before it is played, since the move changes the items the text names.
    std::string text = Describe(move);
    int takenBefore = board_.movesTaken;
    if (move.replacingCell) {
      // Field y grows downward, so a positive dy is a swipe down.
      int dx = move.replacingCell->x - move.originCell->x, dy = move.replacingCell->y - move.originCell->y;
      SwipeDirection d = dx > 0   ? SwipeDirection::SWIPE_RIGHT
                         : dx < 0 ? SwipeDirection::SWIPE_LEFT
                         : dy > 0 ? SwipeDirection::SWIPE_DOWN
                                  : SwipeDirection::SWIPE_UP;
      f.SwipeCell(*move.originCell, d);
    } else {
      f.ActivateBonus(*move.originCell);
    }
    // A move counts as taken if the counter rose or the board is no longer ready. Some effects
    // show only after a step, so a quiet board gets one step and a second look.
    bool taken = board_.movesTaken != takenBefore || !Ready();
    if (!taken) {
      step_();
      taken = board_.movesTaken != takenBefore || !Ready();
    }
    if (!taken) {
      // Not counted as a move. The filter drops it in the next round, so the loop cannot repeat it
      // forever on an unchanged board.
      inert.insert({move.originCell, move.replacingCell});
      continue;
    }
    inert.clear();
    ++r.moves;
    if (onMove) onMove(r.moves, text);
  }
  // Without settling, the hash and the counts are taken while the last move may still be running.
  if (!settleAfterLastMove) return finish(End::Done, "");
  // The last move plays out.
  if (!WaitUntilReady()) return finish(End::SoftLock, NotCalm(""));
  if (flow_.shuffleLost) return finish(End::ShuffleLoss, "");
  return finish(End::Done, "");
}

std::optional<AutoPlayer::Result> AutoPlayer::PlayBoardScene(engine::Runner& runner, uint64_t seed, int moves,
                                                             const MoveListener& onMove) {
  runner.Step();
  BoardScene* scene = engine::SceneManager::FindObjectOfType<BoardScene>();
  GameField* field = scene && !scene->fields.empty() ? scene->fields.front().Get() : nullptr;
  // No result at all, unlike a soft lock, means that play never began; the callers turn it into an
  // error text.
  if (!field || !field->fieldData) return std::nullopt;
  AutoPlayer player(*field, scene->OwnBoard(), seed, [&runner] { runner.Step(); });
  return player.Play(moves, onMove);
}

std::optional<AutoPlayer::Result> AutoPlayer::PlayLevel(engine::BackendKind backend, int level, uint64_t seed,
                                                        int moves, std::string& error) {
  // Declared before the runner, which uses it, and so destroyed after it.
  engine::Engine engine;
  engine::Runner runner(engine, backend);
  bool loaded = BoardScene::Load(engine, runner, level, seed, error);
  std::optional<Result> r;
  if (loaded) r = PlayBoardScene(runner, seed, moves);
  // Done whether or not loading worked, so that the next run does not pick up this level.
  BoardScene::ForgetPreparedLevel();
  // After a failed load, `error` is left as Load set it.
  if (loaded && !r) error = "level " + std::to_string(level) + ": the Board scene has no field to play";
  return r;
}

std::optional<AutoPlayer::Result> AutoPlayer::PlayLevel(engine::BackendKind backend, GameFieldSaveData level,
                                                        uint64_t seed, int moves, std::string& error) {
  engine::Engine engine;
  engine::Runner runner(engine, backend);
  // Leaves before a level is prepared, so there is nothing to forget on this path.
  if (!runner.Open(error)) return std::nullopt;
  engine::ui::Install(engine, &runner.backend());
  // Seeded before the scene loads, so random draws made during loading follow the seed too.
  engine::Random::Seed(seed);
  BoardScene::PrepareLevel(std::move(level));
  std::optional<Result> r;
  if (engine::SceneManager::LoadScene("Board")) r = PlayBoardScene(runner, seed, moves);
  BoardScene::ForgetPreparedLevel();
  if (!r) error = "the Board scene has no field to play";
  return r;
}

uint64_t AutoPlayer::BoardHash(const FieldData& data) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (const CellData& c : data.cellsData) {
    Mix(h, c.x);
    Mix(h, c.y);
    Mix(h, c.exist);
    // The order of the slots is part of the hash; changing it or adding a slot changes the hash of
    // boards already recorded.
    for (const ItemData* item : {static_cast<const ItemData*>(c.itemData), static_cast<const ItemData*>(c.chain),
                                 static_cast<const ItemData*>(c.ice), static_cast<const ItemData*>(c.plate),
                                 static_cast<const ItemData*>(c.carpet), static_cast<const ItemData*>(c.cloud),
                                 static_cast<const ItemData*>(c.jelly), static_cast<const ItemData*>(c.shutter),
                                 static_cast<const ItemData*>(c.snail), static_cast<const ItemData*>(c.plaid),
                                 static_cast<const ItemData*>(c.artefactOut)}) {
      if (!item || item->placeholder) {
        // An empty slot still adds a marker, so the same item in a different slot gives a
        // different sequence. Placeholders count as empty.
        Mix(h, -100);
        continue;
      }
      Mix(h, static_cast<int>(item->gameItem));
      Mix(h, static_cast<int>(item->itemColor));
      Mix(h, item->lives);
    }
  }
  return h;
}

// Names the first piece in cell order whose view is not interactable. Only the main item of a cell
// is examined, so an empty answer does not prove that the covers are at rest.
std::string AutoPlayer::BusyPiece(const FieldData& data) {
  for (const CellData& c : data.cellsData) {
    const ItemData* item = c.itemData;
    const ItemView* view = item && !item->placeholder ? item->itemView.Get() : nullptr;
    if (!view || view->Interactable()) continue;
    std::string what = std::string(BoardEnum::Name(item->gameItem)) + " at " + CellText(&c);
    if (view->willRemoved) return what + " waits to be removed";
    if (view->damageReceived) return what + " is damaged in this wave";
    return what + " is not at rest";
  }
  return {};
}

std::string AutoPlayer::BoardText(const FieldData& data) {
  std::string text;
  int height = data.FieldHeight();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < data.fieldWidth; ++x) {
      const CellData* c = data.GetCellByCoords(x, y);
      // '#' is a cell that does not exist and '.' one without an item; otherwise it is the first
      // letter of the colour or, for colourless items, of the kind.
      char ch = !c || !c->exist ? '#' : ItemChar(c->itemData);
      // Lower case marks a blocked cell, so R becomes r. A '.' has no lower case and looks the
      // same blocked or free.
      if (c && c->exist && c->Blocked()) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      text += ch;
    }
    text += '\n';
  }
  return text;
}

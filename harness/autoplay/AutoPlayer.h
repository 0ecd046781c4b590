// Plays a live field by itself, for the headless game binary, tests and benchmarks. Before each
// move it waits until the field is calm, its pending check has run and no shuffle runs; then it
// makes one of the best moves the move search finds (a choice seeded by `seed`, so the same
// level, seed and move count replay exactly). A calm field without a move waits for the field
// check's reshuffle; three reshuffles without a move are a shuffle loss.
//
//   AutoPlayer player(*field, board, seed, [&] { runner.Step(); });
//   AutoPlayer::Result r = player.Play(30);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "field/BoardSeams.h"
#include "field/GameFieldSaveData.h"
#include "match/live/GameField.h"

class FieldData;
class LiveBoard;

namespace engine {
class Runner;
enum class BackendKind;
}  // namespace engine

class AutoPlayer {
 public:
  enum class End {
    Done,         // every move made
    ShuffleLoss,  // reshuffles gave no move three times
    SoftLock,     // busy for too long, or calm without a move and without a reshuffle
  };
  struct Result {
    End end = End::Done;
    int moves = 0;
    int reshuffles = 0;
    uint64_t hash = 0;
    double gameSeconds = 0;         // game time the play took
    std::string reason;             // what the soft lock was
    std::string board;              // the board at a soft lock (BoardText)
    std::map<GameItem, int> kills;  // items killed during the play, by kind
    int chipKills[8] = {};          // colour chips killed during the play, by ItemColor
    // Bonus pieces made by matches and fired during the play, by kind; combinations by name.
    std::map<GameItem, int> bonusesMade, bonusesFired;
    std::map<std::string, int> combos;
  };
  using MoveListener = std::function<void(int, const std::string&)>;

  // The longest a field of up to kBusyCells cells may stay busy (game seconds) before the run is
  // a soft lock. A larger field's cascades last longer (each refill wave falls further and lands
  // more chance matches), so its bound grows with its cell count: 64x64 gets 16 times as long.
  static constexpr double kMaxBusySeconds = 30;
  static constexpr int kBusyCells = 256;
  static double MaxBusySeconds(int cells);
  static double MaxBusySeconds(const FieldData& data);

  // `step` runs one engine frame. The board's level flow, when it has none, is the player's own
  // for the time of the play (it records the shuffle loss).
  AutoPlayer(GameField& field, LiveBoard& board, uint64_t seed, std::function<void()> step);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // False: Play returns as soon as its last move is taken, without waiting for the board to
  // settle (a level that ends with that move goes on with its own end).
  bool settleAfterLastMove = true;
  // The field is calm, its check has run and no shuffle runs: a move may be made now.
  bool Ready() const;

  // Makes up to `moves` moves; the level's own move count does not stop it. `onMove` hears of
  // each move made (its number from 1 and a description).
  Result Play(int moves, const MoveListener& onMove = {});

  // Plays the first field of the loaded Board scene on the scene's own live board, one frame
  // a runner step (the first builds the scene). Nothing when the scene has no field.
  static std::optional<Result> PlayBoardScene(engine::Runner& runner, uint64_t seed, int moves,
                                              const MoveListener& onMove = {});
  // The whole run in an engine of its own (none may be running): the shared random source
  // seeded with `seed`, content level `level` in the Board scene, then PlayBoardScene. Nothing,
  // with the reason in `error`, when the backend, the level or the scene cannot be had.
  static std::optional<Result> PlayLevel(engine::BackendKind backend, int level, uint64_t seed, int moves,
                                         std::string& error);
  // The same for a level given as a record (tests and tools that build their own levels).
  static std::optional<Result> PlayLevel(engine::BackendKind backend, GameFieldSaveData level, uint64_t seed, int moves,
                                         std::string& error);

  // A hash of every record of the board (each cell's layers: kind, colour, lives).
  static uint64_t BoardHash(const FieldData& data);
  // The board a character a cell: '.' empty, '#' no cell, the first letter of the main item's
  // colour (lower case under a cover) or of its kind.
  static std::string BoardText(const FieldData& data);
  // The first piece that keeps the field from being calm, in words; empty when none does.
  static std::string BusyPiece(const FieldData& data);

 private:
  class Flow : public ILevelFlow {
   public:
    bool lost = false, shuffleLost = false;
    bool LevelOver() const override { return lost; }
    void LevelLose(bool shuffleLose) override {
      lost = true;
      shuffleLost = shuffleLose;
    }
  };
  // Steps until the field is ready for a move; false after MaxBusySeconds.
  bool WaitUntilReady();
  GameField* LiveField() const;
  // "the field was not calm for N s" and `after`, N the live field's bound.
  std::string NotCalm(const char* after) const;

  engine::Ref<GameField> field_;
  LiveBoard& board_;
  engine::Xoshiro256 rng_;  // the player's own stream, apart from the shared random source
  std::function<void()> step_;
  Flow flow_;
  bool ownFlow_ = false;
};

// Plays shipped content levels to their end with the headless player over a few seeds, in the
// moves the game gives each (the moves table for main and chest levels, the file's own for a
// showcase level), and says per level how often it was won and whether every run ended. For
// the level_check tool and the content tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct GameFieldSaveData;
struct MovesData;

struct ContentLevel {
  std::string id;    // "7", "Chest_01_03", "Showcase/901"
  std::string path;  // the level file
  int moves = 0;     // the moves a run gets
};

struct LevelCheckResult {
  ContentLevel level;
  int seeds = 0;
  int won = 0;
  int lost = 0;                          // out of moves (or a shuffle loss)
  int softLocks = 0;                     // runs that never ended
  int movesWonMin = 0, movesWonMax = 0;  // moves a won run used
  std::vector<int> movesUsed;            // per ended run, in seed order (a lost run used them all)
  std::vector<int> movesWon;             // per won run
  // Per goal ("Jelly", "ColorChip Violet"), the counts the lost runs left open, summed.
  std::vector<std::pair<std::string, int>> leftWhenLost;
  std::string error;        // the level file could not be read, or the first soft lock's reason
  std::string goalProblem;  // a goal the field can never meet (GoalProblem)
  bool bonusLevel = false;  // a coin level: always won, every move played
  bool Ended() const { return error.empty() && softLocks == 0; }
};

class LevelContentCheck {
 public:
  // Every shipped level with goals: the main levels in order, the chest levels, the showcase
  // levels; moves from `moves` where it lists the level.
  static std::vector<ContentLevel> ShippedLevels(const MovesData& moves);
  // `name` picks the level `id`: the id itself, its group ("Chest_01", "Chest") or its folder
  // ("Showcase").
  static bool Names(const std::string& name, const std::string& id);
  // The moves table the game ships.
  static bool ReadMovesData(MovesData& out, std::string& error);
  // A goal the level's field can never meet, or empty: jelly growth (and a honey barrel's
  // spill) lays jelly and raises the jelly goal by as much, so a jelly goal above the jelly the
  // field starts with stays open however the level is played.
  static std::string GoalProblem(const GameFieldSaveData& level);
  // Plays `level` once per seed 1..seeds in a fresh engine.
  static LevelCheckResult Check(const ContentLevel& level, int seeds);
  // "Chest_01_03 moves 21: won 3/5 (moves 14-21), lost 2 (left on average: Jelly 1.5), ended"
  static std::string Line(const LevelCheckResult& r);
  // The median of `moves` as a fraction of the level's moves; 0 when there is none.
  static double MedianShare(const std::vector<int>& moves, int levelMoves);
  // The tuning table's header and one row per level: win rate, the median moves of every run
  // and of the won runs (as a share of the level's moves), and whether the row meets the aim
  // (median of the won runs at least 40% of the moves, win rate 50-95%). A bonus level is
  // outside the aim.
  static std::string TableHeader();
  static std::string TableRow(const LevelCheckResult& r);
  static bool MeetsAim(const LevelCheckResult& r);
};

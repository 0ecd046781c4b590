/*
 * Finds the content levels, plays each over a range of seeds and turns the outcomes into text for
 * people and tools. ShippedLevels pairs every file with its id and move count, using the table
 * from ReadMovesData for main and chest levels. Check runs LevelAutoplay::PlayToEnd in a new
 * engine per seed and gathers wins, losses, soft locks and moves into a LevelCheckResult. Line,
 * TableRow and MeetsAim work from that record alone and play nothing.
 */
#include "harness/autoplay/LevelContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "client/DataStorage.h"
#include "client/LevelsDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "field/BoardEnums.h"
#include "field/DataParser.h"
#include "field/GameFieldSaveData.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "level/GameController.h"
#include "level/GameScene.h"
#include "level/GoalsList.h"
#include "protocol/ConfigRecords.h"
#include "protocol/XMLUtil.h"

namespace {

// A folder that cannot be opened gives an empty list. Directory order is unspecified, hence the
// sort; it goes by text, so the zero-padded numbers in the names are what keep levels in numeric
// order.
std::vector<std::string> LevelFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// An unreadable file counts as having no goals, so ShippedLevels leaves it out without an error.
bool HasGoals(const std::string& path) {
  GameFieldSaveData level;
  std::string error;
  return DataParser::ReadLevelFile(path, level, error) && !level.levelGoals.goals.empty();
}

}  // namespace

// The separator is part of the match: "Chest_01" picks "Chest_01_03" but not "Chest_010", and "7"
// does not pick "71".
bool LevelContentCheck::Names(const std::string& name, const std::string& id) {
  return id == name || id.rfind(name + "_", 0) == 0 || id.rfind(name + "/", 0) == 0;
}

bool LevelContentCheck::ReadMovesData(MovesData& out, std::string& error) {
  const std::string path = DataStorage::AppDataXmlPath("movesData");
  auto text = engine::Paths::ReadTextFile(path);
  if (!text) {
    error = "cannot read " + path;
    return false;
  }
  if (!XMLUtil::TryGetDataFromXml(*text, out, &error)) {
    // The parser's message is kept and the path put in front, so the caller sees which file
    // failed.
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::vector<ContentLevel> LevelContentCheck::ShippedLevels(const MovesData& moves) {
  const std::string root = engine::Paths::ContentPath() + "/korrin/XML/Levels/";
  std::vector<ContentLevel> out;
  // Lvl_0007.xml -> "7"; Chest_01_03.xml -> "Chest_01_03": the ids the level start asks for.
  for (const std::string& path : LevelFiles(root + "Main")) {
    std::string stem = std::filesystem::path(path).stem().string();
    if (stem.rfind("Lvl_", 0) != 0) continue;
    // Skips the four characters of "Lvl_" and drops the zeros: "Lvl_0007" gives 7, then "7".
    std::string id = std::to_string(std::atoi(stem.c_str() + 4));
    out.push_back({id, path, LevelsDataManager::GetMovesAmount(id, moves)});
  }
  for (const std::string& path : LevelFiles(root + "Chest")) {
    std::string id = std::filesystem::path(path).stem().string();
    out.push_back({id, path, LevelsDataManager::GetMovesAmount(id, moves)});
  }
  // Showcase levels never go through the level start: their own moves, and only when they
  // have goals to win.
  for (const std::string& path : LevelFiles(root + "Showcase")) {
    if (!HasGoals(path)) continue;
    GameFieldSaveData level;
    std::string error;
    // HasGoals has just read the same file successfully, so the result is not tested again.
    DataParser::ReadLevelFile(path, level, error);
    std::string stem = std::filesystem::path(path).stem().string();
    out.push_back({"Showcase/" + std::to_string(std::atoi(stem.c_str() + 4)), path, level.levelGoals.movesCount});
  }
  return out;
}

std::string LevelContentCheck::GoalProblem(const GameFieldSaveData& level) {
  // Only jelly goals are judged. A goal of 12 on a field with 10 jelly is reported, since growth
  // keeps the gap at 2; a goal of 10 passes. The first such goal ends the search.
  for (const LevelGoal& g : level.levelGoals.goals) {
    if (g.gameItem != GameItem::Jelly) continue;
    const int jelly = GoalsList::AutomaticCount(level, g);  // jelly cells and honey barrels
    if (g.count > jelly)
      return "the jelly goal asks " + std::to_string(g.count) + " but the field holds " + std::to_string(jelly) +
             " jelly (growth raises both by one)";
  }
  return {};
}

// An unreadable level comes back with zero seeds and its error set, so Ended() is false and the
// reporting functions still accept it.
LevelCheckResult LevelContentCheck::Check(const ContentLevel& content, int seeds) {
  LevelCheckResult r;
  r.level = content;
  auto level = std::make_shared<GameFieldSaveData>();
  if (!DataParser::ReadLevelFile(content.path, *level, r.error)) return r;
  // The count from the content entry replaces the file's own, so the run gets the moves the real
  // game would give.
  level->levelGoals.movesCount = content.moves;
  r.goalProblem = GoalProblem(*level);
  for (const LevelGoal& g : level->levelGoals.goals) r.bonusLevel |= g.gameItem == GameItem::Coin;
  for (int seed = 1; seed <= seeds; ++seed) {
    LevelPlay play;
    {
      engine::LogCapture quiet(false);  // no server here: a win's request is refused
      engine::Engine engine;
      engine::SceneManager::CreateScene("Level");
      // Seeded before the scene is created, so whatever it draws from the shared source while
      // building repeats for the same seed.
      engine::Random::Seed(static_cast<uint64_t>(seed));
      GameScene::levelOverride = level;
      GameScene* scene = engine::GameObject::Create("Game")->AddComponent<GameScene>();
      engine.StepFrames(1);
      play = LevelAutoplay::PlayToEnd(*scene, static_cast<uint64_t>(seed), [&engine] { engine.StepFrames(1); });
      // The moves counter, not the board's count of swaps (boosters and the final blast add there).
      if (GameController* game = scene->Game()) {
        // Read while the engine of this run still lives. With 21 moves given and 7 left, the run
        // used 14.
        play.moves = content.moves - game->Goals().MovesLeft();
        if (play.end == LevelPlay::End::Lost)
          for (const GoalsListItem& g : game->Goals().items()) {
            std::string name(BoardEnum::Name(g.gameItem));
            if (g.itemColor != ItemColor::None) name += " " + std::string(BoardEnum::Name(g.itemColor));
            auto at = std::find_if(r.leftWhenLost.begin(), r.leftWhenLost.end(),
                                   [&](const auto& e) { return e.first == name; });
            // Goals keep the order in which they were first met. The iterator returned by the
            // insertion is used, since growing the vector invalidates the old one.
            if (at == r.leftWhenLost.end()) at = r.leftWhenLost.insert(at, {name, 0});
            at->second += std::max(g.currentCountLeft, 0);
          }
      }
      // The override is static and would otherwise outlive this run's engine.
      GameScene::levelOverride.reset();
    }
    ++r.seeds;
    // A soft-locked run stopped at an arbitrary point, so its moves would distort the median.
    if (play.end != LevelPlay::End::SoftLock) r.movesUsed.push_back(play.moves);
    switch (play.end) {
      case LevelPlay::End::Won:
        r.movesWon.push_back(play.moves);
        // `won` still holds the count before this win: at zero the first win sets both bounds, and
        // later wins widen them. The increment has to stay after these two lines.
        r.movesWonMin = r.won ? std::min(r.movesWonMin, play.moves) : play.moves;
        r.movesWonMax = r.won ? std::max(r.movesWonMax, play.moves) : play.moves;
        ++r.won;
        break;
      case LevelPlay::End::Lost: ++r.lost; break;
      case LevelPlay::End::SoftLock:
        // The old value is tested, so the error keeps the first failing seed while later ones just
        // add to the count.
        if (!r.softLocks++) r.error = "seed " + std::to_string(seed) + ": " + play.reason;
        break;
    }
  }
  return r;
}

std::string LevelContentCheck::Line(const LevelCheckResult& r) {
  std::string line = r.level.id + " moves " + std::to_string(r.level.moves) + ": won " + std::to_string(r.won) + "/" +
                     std::to_string(r.seeds);
  if (r.won) line += " (moves " + std::to_string(r.movesWonMin) + "-" + std::to_string(r.movesWonMax) + ")";
  line += ", lost " + std::to_string(r.lost);
  if (r.lost) {
    std::string left;
    for (const auto& [name, count] : r.leftWhenLost) {
      if (!count) continue;
      char avg[32];
      // The average is over all lost runs, including those that had met this goal: 3 jelly left
      // over 2 losses gives 1.5. Goals with nothing left were skipped above.
      std::snprintf(avg, sizeof avg, "%.1f", double(count) / r.lost);
      left += (left.empty() ? "" : ", ") + name + " " + avg;
    }
    if (!left.empty()) line += " (left on average: " + left + ")";
  }
  if (r.softLocks) line += ", never ended " + std::to_string(r.softLocks);
  line += r.Ended() ? ", ended" : ", NOT ENDED: " + r.error;
  if (!r.goalProblem.empty()) line += ", UNWINNABLE: " + r.goalProblem;
  return line;
}

// Sorts a copy, as the caller's list is in seed order. For 14, 21 and 16 moves of 21 the median is
// 16, a share of about 0.76; for 14 and 17 it is 15.5, where dividing by 2.0 keeps the half.
double LevelContentCheck::MedianShare(const std::vector<int>& moves, int levelMoves) {
  if (moves.empty() || levelMoves <= 0) return 0;
  std::vector<int> sorted = moves;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
  return median / levelMoves;
}

// The test for zero seeds comes before the division. With five seeds, 3 or 4 wins fit the range,
// while 2 (0.4) and 5 (1.0) fall outside. Bonus levels are not exempted here; TableRow does that
// before it asks.
bool LevelContentCheck::MeetsAim(const LevelCheckResult& r) {
  if (!r.Ended() || !r.seeds) return false;
  const double rate = double(r.won) / r.seeds;
  return rate >= 0.5 && rate <= 0.95 && MedianShare(r.movesWon, r.level.moves) >= 0.4;
}

std::string LevelContentCheck::TableHeader() { return "level        moves  won    win%  median all  median won  aim"; }

// The column widths match the text in TableHeader, so the two have to change together. The verdict
// goes by precedence: a run that did not end outranks the bonus mark, and that outranks the aim.
// Without seeds the win rate prints as 0.
std::string LevelContentCheck::TableRow(const LevelCheckResult& r) {
  char row[160];
  std::snprintf(row, sizeof row, "%-12s %5d  %2d/%-2d  %3.0f%%  %9.0f%%  %9.0f%%  %s", r.level.id.c_str(),
                r.level.moves, r.won, r.seeds, r.seeds ? 100.0 * r.won / r.seeds : 0.0,
                100 * MedianShare(r.movesUsed, r.level.moves), 100 * MedianShare(r.movesWon, r.level.moves),
                !r.Ended()     ? "NOT ENDED"
                : r.bonusLevel ? "bonus level"
                : MeetsAim(r)  ? "ok"
                               : "miss");
  return row;
}

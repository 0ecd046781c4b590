// level_check [--seeds N] [--min-wins K] [--table] [ID...]
// --table prints the tuning table instead of the lines: per level the win rate and the median
// moves used (of every run and of the won runs, as a share of the level's moves).
// Plays each shipped level (or the named ones: "7", "Chest_01_03", a group "Chest_01", "Chest",
// "Showcase")
// once per seed in the moves the game gives it, prints one line per level, then the levels
// that never ended and those won by fewer than K seeds (or with a goal the field can never meet). Exit 0 when every level ended and was
// won at least K times, 1 otherwise, 2 on bad arguments.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/autoplay/LevelContentCheck.h"
#include "protocol/ConfigRecords.h"

namespace {

bool ParseCount(const char* text, int lo, int hi, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 5, minWins = 1;
  std::vector<std::string> only;
  bool table = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--seeds" || a == "--min-wins") && i + 1 < argc) {
      int& target = a == "--seeds" ? seeds : minWins;
      if (!ParseCount(argv[++i], a == "--seeds" ? 1 : 0, 10000, target)) {
        std::fprintf(stderr, "level_check: %s: bad count '%s'\n", a.c_str(), argv[i]);
        return 2;
      }
    } else if (a == "--table") {
      table = true;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "usage: level_check [--seeds N] [--min-wins K] [--table] [ID...]\n");
      return 2;
    } else {
      only.push_back(a);
    }
  }
  MovesData moves;
  std::string error;
  if (!LevelContentCheck::ReadMovesData(moves, error)) {
    std::fprintf(stderr, "level_check: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::string> notEnded, unwon;
  int checked = 0;
  if (table) std::printf("%s\n", LevelContentCheck::TableHeader().c_str());
  for (const ContentLevel& level : LevelContentCheck::ShippedLevels(moves)) {
    bool wanted = only.empty();
    for (const std::string& name : only) wanted |= LevelContentCheck::Names(name, level.id);
    if (!wanted) continue;
    ++checked;
    const auto t0 = std::chrono::steady_clock::now();
    LevelCheckResult r = LevelContentCheck::Check(level, seeds);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (table)
      std::printf("%s\n", LevelContentCheck::TableRow(r).c_str());
    else
      std::printf("%s [%.1f s]\n", LevelContentCheck::Line(r).c_str(), s);
    std::fflush(stdout);
    if (!r.Ended()) notEnded.push_back(level.id);
    if (r.won < minWins || !r.goalProblem.empty()) unwon.push_back(level.id);
  }
  if (!checked) {
    std::fprintf(stderr, "level_check: no shipped level matches\n");
    return 2;
  }
  auto list = [](const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) out += " " + id;
    return out.empty() ? std::string(" none") : out;
  };
  std::printf("level_check: %d levels, %d seeds each; never ended:%s; won by fewer than %d seeds or unwinnable:%s\n", checked, seeds,
              list(notEnded).c_str(), minWins, list(unwon).c_str());
  return notEnded.empty() && unwon.empty() ? 0 : 1;
}

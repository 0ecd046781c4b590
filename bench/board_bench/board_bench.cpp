// Board data timings: reading and building a 9 x 9 level with obstacles, building boards whose
// pieces never settle, and the full move search (every move, then the hint order) on a built
// 9 x 9 board and on a 64 x 64 board of one colour.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "field/CombinationPattern.h"
#include "field/DataParser.h"
#include "field/FieldBuilder.h"
#include "field/GameParameters.h"
#include "field/MoveSearch.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace {

const std::string& LevelText() {
  static const std::string text = [] {
    std::string path = engine::Paths::Join(engine::Paths::ContentPath(), "korrin/XML/Levels/Main/Lvl_0035.xml");
    auto t = engine::Paths::ReadTextFile(path);
    if (!t) throw std::runtime_error("missing " + path);
    return *t;
  }();
  return text;
}

const CombinationPatterns& Patterns() {
  static const CombinationPatterns patterns = CreatePatterns(LoadPatternsText(), true);
  return patterns;
}

void BM_LoadLevel(benchmark::State& state) {
  GameParameters::Instance();
  engine::Random::Seed(1);
  const std::string& text = LevelText();
  const CombinationPatterns& patterns = Patterns();
  int attempts = 0;
  for (auto _ : state) {
    GameFieldSaveData level = DataParser::GetLevelFromXml(text, "Lvl_0035.xml");
    for (const FieldPart& part : FieldBuilder::SplitFieldParts(level)) {
      BuiltField field = FieldBuilder::GenerateField(part, level.availableColors, patterns);
      attempts += field.attempts;
      benchmark::DoNotOptimize(field.fieldData.get());
    }
  }
  state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

// An n x n level of three colours in which every column's bottom cell sends its piece back to
// the top through a portal and the middle row starts empty: the pieces never settle. The
// reader refuses such a level; construction is measured with it all the same.
std::string PortalLoopLevel(int n) {
  std::string xml = "<Field><AvailableColors>";
  for (const char* c : {"Blue", "Green", "Red"})
    xml += std::string("<AvailableColor><color>") + c + "</color><weight>100</weight></AvailableColor>";
  xml += "</AvailableColors>";
  for (int y = 0; y < n; ++y) {
    xml += "<Line><FieldPartIndex>0</FieldPartIndex>";
    for (int x = 0; x < n; ++x) {
      xml += "<Cell";
      if (y != n / 2) xml += " randomColorChip=\"true\"";
      if (y == 0) xml += " portalOutX=\"" + std::to_string(x) + "\" portalOutY=\"" + std::to_string(n - 1) + "\"";
      if (y == n - 1) xml += " portalInX=\"" + std::to_string(x) + "\" portalInY=\"0\"";
      xml += "/>";
    }
    xml += "</Line>";
  }
  return xml + "</Field>";
}

void BM_BuildPortalLoop(benchmark::State& state) {
  GameParameters::Instance();
  engine::Random::Seed(3);
  GameFieldSaveData level =
      DataParser::GetDataFromXml<GameFieldSaveData>(PortalLoopLevel(static_cast<int>(state.range(0))), "Field");
  const FieldPart part = FieldBuilder::SplitFieldParts(level).front();
  engine::LogCapture quiet(false);
  int attempts = 0;
  for (auto _ : state) {
    BuiltField field = FieldBuilder::GenerateField(part, level.availableColors, Patterns());
    if (field.settled) state.SkipWithError("the portal loop settled");
    quiet.Clear();
    attempts += field.attempts;
    benchmark::DoNotOptimize(field.fieldData.get());
  }
  state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildPortalLoop)->Arg(9)->Arg(64)->Unit(benchmark::kMillisecond);

// Every move, then the hint order.
void SearchMoves(benchmark::State& state, FieldData& fieldData) {
  size_t moves = 0;
  for (auto _ : state) {
    std::vector<Move> found = MoveSearch::GetExistMoves(fieldData, Patterns());
    MoveSearch::SortMoves(found);
    moves = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["moves"] = static_cast<double>(moves);
}

void BM_FindMoves(benchmark::State& state) {
  GameParameters::Instance();
  engine::Random::Seed(2);
  GameFieldSaveData level = DataParser::GetLevelFromXml(LevelText(), "Lvl_0035.xml");
  BuiltField field = FieldBuilder::GenerateField(FieldBuilder::SplitFieldParts(level).front(), level.availableColors,
                                                 Patterns());
  SearchMoves(state, *field.fieldData);
}
BENCHMARK(BM_FindMoves)->Unit(benchmark::kMicrosecond);


// The search's worst case: a 64 x 64 board of one colour, where every swap is a move and the
// whole board is one group.
void BM_FindMovesOneColour64(benchmark::State& state) {
  GameParameters::Instance();
  engine::Random::Seed(4);
  std::string xml = "<Field><AvailableColors><AvailableColor><color>Red</color><weight>100</weight></AvailableColor>"
                    "</AvailableColors>";
  for (int y = 0; y < 64; ++y) {
    xml += "<Line><FieldPartIndex>0</FieldPartIndex>";
    for (int x = 0; x < 64; ++x) xml += "<Cell chipColor=\"Red\"/>";
    xml += "</Line>";
  }
  xml += "</Field>";
  GameFieldSaveData level = DataParser::GetLevelFromXml(xml, "one_colour.xml");
  BuiltField field = FieldBuilder::GenerateField(FieldBuilder::SplitFieldParts(level).front(), level.availableColors,
                                                 Patterns());
  SearchMoves(state, *field.fieldData);
}
BENCHMARK(BM_FindMovesOneColour64)->Unit(benchmark::kMillisecond);

}  // namespace

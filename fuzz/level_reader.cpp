// Level files come from the server: any bytes must give a level record or a clear error, and a
// record that passes the reader must build into boards without faults.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "field/CombinationPattern.h"
#include "field/DataParser.h"
#include "field/FieldBuilder.h"
#include "field/MoveSearch.h"
#include "engine/core/Random.h"

namespace {
const CombinationPatterns& FuzzPatterns() {
  // A fixed list, so the target does not depend on the content folder.
  static const CombinationPatterns patterns = CreatePatterns(
      R"({"PatternsList":[{"Matrix":[[1,1,1]]},{"Matrix":[[1],[1],[1]]},)"
      R"({"Matrix":[[1,1],[1,1]],"Bonus":"Airplane","BonusX":-1,"BonusY":-1},)"
      R"({"Matrix":[[1,1,1,1]],"Bonus":"LineHorizontal","BonusX":-1,"BonusY":-1},)"
      R"({"Matrix":[[1,0,0],[1,0,0],[1,1,1]],"Bonus":"Bomb","BonusX":0,"BonusY":2},)"
      R"({"Matrix":[[1,1,1,1,1]],"Bonus":"ColorBomb","BonusX":2,"BonusY":0}]})",
      true);
  return patterns;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  GameFieldSaveData level;
  std::string error;
  if (!DataParser::TryReadLevel(text, "fuzz.xml", level, error)) {
    if (error.rfind("fuzz.xml: ", 0) != 0) __builtin_trap();  // every error names the file
    return 0;
  }
  // What the reader accepts must also write and read back unchanged.
  GameFieldSaveData again;
  if (!DataParser::TryReadLevel(DataParser::LevelToXml(level), "fuzz.xml", again, error) || !(again == level))
    __builtin_trap();
  engine::Random::Seed(size);
  for (const FieldPart& part : FieldBuilder::SplitFieldParts(level)) {
    BuiltField field = FieldBuilder::GenerateField(part, level.availableColors, FuzzPatterns());
    MoveSearch::GetExistMoves(*field.fieldData, FuzzPatterns());
    MoveSearch::MatchExist(*field.fieldData);
  }
  return 0;
}

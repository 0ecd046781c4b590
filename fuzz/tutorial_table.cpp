// The tutorial table is read at start-up: any bytes must give a table or a clear error, and a
// table that passes must be safe for the engine's look-ups and condition tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "level/TutorialData.h"
#include "level/TutorialManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto table = TutorialTable::Parse(text, "fuzz.json", error);
  if (!table) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  TutorialPlayerState player;
  player.seasonPass = true;
  player.seasonPassId = "NewYearPass";
  player.seasonPassEndTime = 1;
  for (Tutorial& t : *table) {
    TutorialManager::TutorialIsValid(t, player);
    for (t.stepIndex = -1; t.NextStep(); ++t.stepIndex) {
      const TutorialStep& s = *t.NextStep();
      for (const auto& [x, y] : s.swipeCells)
        if (!s.CellIsTutorCell(x, y)) __builtin_trap();
      for (const CellMaskData& m : s.masks)
        if (!s.GetCellMask(m.cellX, m.cellY)) __builtin_trap();
    }
  }
  return 0;
}

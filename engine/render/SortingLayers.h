// The ordered list of sorting layers sprites are drawn in, back to front. The game's layers
// are there from the start; more can be appended by name. The layers after "UI" draw over
// the screen-space overlay canvases (see Graphics). The list belongs to the running Engine: a
// new Engine starts with the built-in list, which is also what reads while none runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Index of a layer in drawing order, or -1 when there is no such layer.
  static int IndexOf(std::string_view name);
  // Appends a layer (drawn above all others) and returns its index; an existing name keeps
  // its place.
  static int Add(std::string_view name);
  static const std::vector<std::string>& Names();
  // Index of the first layer drawn over the UI: the one after "UI"; Names().size() (none)
  // when there is no "UI" layer.
  static int FirstAboveUi();
  // Changes whenever the list does, so callers may cache indices.
  static uint32_t Version();
  // Back to the built-in list (nothing to do without an Engine).
  static void Reset();
};

}  // namespace engine

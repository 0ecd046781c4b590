#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::vector<std::string> BuiltIn() {
  return {"Default", "Background", "Cells", "Chips", "Swipe", "Effects", "UI", "OverUIEffects"};
}
struct State {
  std::vector<std::string> names = BuiltIn();
  uint32_t version = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
  const auto& n = S().names;
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::Add(std::string_view name) {
  if (int i = IndexOf(name); i >= 0) return i;
  S().names.emplace_back(name);
  ++S().version;
  return static_cast<int>(S().names.size()) - 1;
}

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

int SortingLayers::FirstAboveUi() {
  int ui = IndexOf("UI");
  return ui < 0 ? static_cast<int>(S().names.size()) : ui + 1;
}
uint32_t SortingLayers::Version() { return S().version; }

void SortingLayers::Reset() {
  S().names = BuiltIn();
  ++S().version;
}

}  // namespace engine

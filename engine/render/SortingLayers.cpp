#include "engine/render/SortingLayers.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::vector<std::string> BuiltIn() {
  return {"Default", "Background", "Cells", "Chips", "Swipe", "Effects", "UI", "OverUIEffects"};
}
// Unique in the process, so an index cached under one Engine never passes for another's.
uint32_t NextVersion() {
  static std::atomic<uint32_t> next{0};
  return ++next;
}

// The running Engine's list.
class SortingLayerService final : public EngineService {
 public:
  std::vector<std::string> names = BuiltIn();
  uint32_t version = NextVersion();
};
SortingLayerService& S() { return Engine::GetService<SortingLayerService>(); }

// Without an Engine the built-in list reads as it is.
const std::vector<std::string>& NamesNow() {
  if (auto* s = Engine::FindService<SortingLayerService>()) return s->names;
  static const std::vector<std::string> builtIn = BuiltIn();
  return builtIn;
}
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
  const auto& n = NamesNow();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::Add(std::string_view name) {
  SortingLayerService& s = S();
  if (int i = IndexOf(name); i >= 0) return i;
  s.names.emplace_back(name);
  s.version = NextVersion();
  return static_cast<int>(s.names.size()) - 1;
}

const std::vector<std::string>& SortingLayers::Names() { return NamesNow(); }

int SortingLayers::FirstAboveUi() {
  int ui = IndexOf("UI");
  return ui < 0 ? static_cast<int>(NamesNow().size()) : ui + 1;
}

uint32_t SortingLayers::Version() {
  auto* s = Engine::FindService<SortingLayerService>();
  return s ? s->version : 0;
}

void SortingLayers::Reset() {
  // Without an Engine there is nothing to reset: the next one starts with the built-in list.
  if (auto* s = Engine::FindService<SortingLayerService>()) {
    s->names = BuiltIn();
    s->version = NextVersion();
  }
}

namespace detail {
void AddSortingLayerService(ServiceSet& set) {
  set.Add(std::make_unique<SortingLayerService>(), ServiceSet::Steps::No);
}
}  // namespace detail

}  // namespace engine

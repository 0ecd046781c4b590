#include "engine/ui/UiBehaviour.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/UiCast.h"

namespace engine {

UiBehaviour* AsUiBehaviour(Component* c) {
  if (!c) return nullptr;
  // Types are the program's, not an Engine's: one table serves every Engine. A small table by
  // the type's address answers the walks' alternating types without a hash-map look-up.
  struct Slot {
    const std::type_info* type = nullptr;
    bool ui = false;
  };
  static std::array<Slot, 64> recent;
  static std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* type = &typeid(*c);
  Slot& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % recent.size()];
  if (slot.type != type) {
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<UiBehaviour*>(c) != nullptr).first;
    slot = {type, it->second};
  }
  // Component is UiBehaviour's only base: the cast needs no look-up.
  return slot.ui ? static_cast<UiBehaviour*>(c) : nullptr;
}

RectTransform* UiBehaviour::rectTransform() const {
  // Cached: a replaced transform is destroyed, which empties the handle.
  if (RectTransform* r = rect_.Get(); r && gameObject() && r == gameObject()->transform()) return r;
  RectTransform* r = gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
  rect_ = r;
  return r;
}

void UiBehaviour::EnsureRectTransform() {
  if (gameObject() && !rectTransform()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine

// The slot table behind handles: freeing tweens, dropping them all with the Engine, and finding
// a handle's tween.
#include <memory>
#include <vector>

#include "engine/anim/TweenInternal.h"

namespace engine {
namespace detail {

// Nested tweens are listed first because the entries go with the sequence. Raising the slot's
// generation makes every older handle to it fail in Core.
void Free(TweenCore* c) {
  std::vector<TweenCore*> kids;
  if (c->IsSequence())
    for (auto& e : static_cast<SequenceCore*>(c)->entries)
      if (e.tween) kids.push_back(e.tween);
  Manager& m = M();
  uint32_t idx = c->slot;
  std::unique_ptr<TweenCore> dead = std::move(m.slots[idx].core);
  ++m.slots[idx].gen;
  m.freeSlots.push_back(idx);
  // The slot is already vacated here, so code run by the destructor finds the tween gone.
  dead.reset();
  for (TweenCore* k : kids) Free(k);
}

void ResetTweens(Manager& m) {
  std::vector<std::unique_ptr<TweenCore>> all;
  // Slot 0 is skipped, as Core treats it as the empty handle.
  for (uint32_t i = 1; i < m.slots.size(); ++i)
    if (m.slots[i].core) {
      all.push_back(std::move(m.slots[i].core));
      ++m.slots[i].gen;
      m.freeSlots.push_back(i);
    }
  m.running.clear();
  m.lane.clear();
  m.laneLive = 0;
  m.defaultEase = Ease::OutQuad;
  all.clear();
}

}  // namespace detail

using detail::M;
using detail::SequenceCore;
using detail::TweenCore;

TweenCore* TweenHandle::Core() const {
  detail::Manager* m = detail::FindManager();
  if (!m || m->serial != serial_) return nullptr;
  auto& slots = m->slots;
  if (slot_ == 0 || slot_ >= slots.size() || slots[slot_].gen != gen_) return nullptr;
  TweenCore* c = slots[slot_].core.get();
  // While a tween is in the lane, its clock and position advance only there, so they are copied
  // back before anyone reads them.
  if (c->inLane) detail::SyncFromLane(c);
  return c;
}

TweenCore* TweenHandle::Live() const {
  TweenCore* c = Core();
  return c && !c->killed && c->TargetsAlive() ? c : nullptr;
}

// Takes the tween out of the lane before a change, since the lane steps from its own copy of the
// values.
TweenCore* TweenHandle::Edit() const {
  TweenCore* c = Live();
  if (c) detail::LeaveLane(c);
  return c;
}

}  // namespace engine

/*
 * Hands out slot numbers, reusing released ones first, and bumps a slot's generation so that old
 * handles read empty.
 */
#include "engine/core/Object.h"

namespace engine {

uint32_t ObjectSlots::Acquire() {
  if (!free_.empty()) {
    uint32_t s = free_.back();
    free_.pop_back();
    return s;
  }
  // gens_ already holds an entry for slot 0, so new slots start at 1 and 0 is left to empty
  // handles.
  gens_.push_back(1);
  return static_cast<uint32_t>(gens_.size() - 1);
}

void ObjectSlots::Kill(uint32_t slot) { ++gens_[slot]; }

void ObjectSlots::Release(uint32_t slot) { free_.push_back(slot); }

}  // namespace engine

/*
 * Hands out process-wide type numbers and keeps a set's services in one owning list, with
 * raw-pointer views by slot and for stepping.
 */
#include "engine/core/Service.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine::detail {

size_t NewServiceSlot() {
  // Per process: a type's number, not a service's state.
  static std::atomic<size_t> next{0};
  return next++;
}

void ServiceSet::Put(size_t slot, std::unique_ptr<EngineService> service, bool steps) {
  if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
  if (bySlot_[slot]) throw std::logic_error("a service of this type is already running");
  bySlot_[slot] = service.get();
  if (steps) stepping_.push_back(service.get());
  order_.push_back(std::move(service));
}

void ServiceSet::Clear() {
  stepping_.clear();
  while (!order_.empty()) {
    std::unique_ptr<EngineService> last = std::move(order_.back());
    order_.pop_back();
    // Nulling the slot before the delete means a service's destructor can no longer look itself
    // up, while services made earlier can still be reached.
    std::replace(bySlot_.begin(), bySlot_.end(), last.get(), static_cast<EngineService*>(nullptr));
    last.reset();
  }
  bySlot_.clear();
}

}  // namespace engine::detail

// Memory for components: blocks of one size class each, so components of one type made one
// after another sit side by side and the frame walk reads them in order. Freed memory goes back
// to its class's free list. Sanitizer builds use the plain heap, which finds stale pointers.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = 16;
constexpr size_t kLargest = 1024;  // bigger components come from the plain heap
constexpr size_t kBlockBytes = 64 * 1024;

struct FreeItem {
  FreeItem* next;
};

class Pool {
 public:
  void* Take(size_t size) {
    std::lock_guard lock(mutex_);
    FreeItem*& head = free_[ClassOf(size)];
    if (!head) Refill(head, ClassOf(size));
    FreeItem* item = head;
    head = item->next;
    return item;
  }
  void Give(void* p, size_t size) {
    std::lock_guard lock(mutex_);
    FreeItem*& head = free_[ClassOf(size)];
    auto* item = static_cast<FreeItem*>(p);
    item->next = head;
    head = item;
  }

 private:
  static size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain; }

  // Carves a new block into items of the class, first item first in the list.
  void Refill(FreeItem*& head, size_t cls) {
    size_t itemBytes = cls * kGrain;
    auto* block = static_cast<std::byte*>(::operator new(kBlockBytes, std::align_val_t{kGrain}));
    blocks_.push_back(block);
    size_t count = kBlockBytes / itemBytes;
    for (size_t i = count; i-- > 0;) {
      auto* item = reinterpret_cast<FreeItem*>(block + i * itemBytes);
      item->next = head;
      head = item;
    }
  }

  std::mutex mutex_;
  FreeItem* free_[kLargest / kGrain + 1] = {};
  std::vector<std::byte*> blocks_;  // kept for the life of the process
};

// Never destroyed: components freed during static destruction still find it.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

bool FromPool(size_t size) { return kPooled && size <= kLargest; }

}  // namespace

void* Component::operator new(size_t size) {
  if (!FromPool(size)) return ::operator new(size);
  return ThePool().Take(size);
}

void Component::operator delete(void* p, size_t size) {
  if (!p) return;
  if (!FromPool(size)) {
    ::operator delete(p);
    return;
  }
  ThePool().Give(p, size);
}

void* Component::operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }

void Component::operator delete(void* p, size_t /*size*/, std::align_val_t align) { ::operator delete(p, align); }

}  // namespace engine

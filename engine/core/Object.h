// Base of everything that lives in a scene, and `Ref<T>`, the weak handle that every other
// piece of code keeps instead of a raw pointer.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Slot table behind Ref<T>: a destroyed object's slot gets a new generation at once, so old
// handles read as empty even while the memory waits for the end of the frame.
class ObjectSlots {
 public:
  static uint32_t Acquire();
  static void Kill(uint32_t slot);     // bumps the generation
  static void Release(uint32_t slot);  // slot may be reused
  static uint32_t Generation(uint32_t slot) { return gens_[slot]; }

 private:
  static inline std::vector<uint32_t> gens_{0};
  static inline std::vector<uint32_t> free_;
};

class Engine;
class GameObject;

class Object {
 public:
  Object() : slot_(ObjectSlots::Acquire()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    if (!destroyed_) ObjectSlots::Kill(slot_);
    ObjectSlots::Release(slot_);
  }
  // False once Destroy has run on this object or an ancestor.
  bool IsAlive() const { return !destroyed_; }
  uint32_t SlotIndex() const { return slot_; }
  // The slot's generation while the object lives (the slot's is bumped when it is destroyed).
  uint32_t SlotGeneration() const { return ObjectSlots::Generation(slot_); }

 protected:
  friend class Engine;
  friend class GameObject;
  friend class CoroutineScheduler;
  friend class Invoker;
  void MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    ObjectSlots::Kill(slot_);
  }

 private:
  // Kept small (bits): every component starts with these, and the frame walk reads thousands.
  uint32_t slot_;
  bool destroyed_ : 1 = false;
  // Set once the object owned a sequence or a delayed call: stopping an owner that never had
  // one costs no look-up.
  bool ownedSequences_ : 1 = false;
  bool ownedCalls_ : 1 = false;
};

// Thrown when code dereferences an empty Ref; the frame loop logs it and goes on.
class MissingReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Weak handle to an Object (a GameObject or a Component). Reads as empty once the target is
// destroyed. Cheap to copy: a pointer and two integers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) { Reset(target); }  // NOLINT: handles are made from pointers everywhere
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT
    Reset(other.Get());
  }

  T* Get() const {
    return ptr_ && ObjectSlots::Generation(slot_) == gen_ ? ptr_ : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    if (!p) throw MissingReference("the object behind this handle has been destroyed or was never set");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      const Object* o = target;
      slot_ = o->SlotIndex();
      gen_ = o->SlotGeneration();
      if (!o->IsAlive()) ptr_ = nullptr;
    } else {
      slot_ = gen_ = 0;
    }
  }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

}  // namespace engine

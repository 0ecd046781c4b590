// A pool of reusable scene objects made from one template component. An instance is free while
// its object is inactive; users give one back by deactivating its object. The pool grows when
// every instance is in use and never shrinks.
//
//   ObjectsPoolManager<CoinAnimated> coins;
//   coins.InitPool(5, coinTemplate, container);
//   CoinAnimated* c = coins.GetObjectInstance();   // active
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

template <class T>
class ObjectsPoolManager {
 public:
  // Every instance made, active or not, in the order made.
  std::vector<engine::Ref<T>> pool;

  void InitPool(int poolLength, T* templateComponent, engine::Transform* parent) {
    template_ = templateComponent;
    parent_ = parent;
    for (int i = 0; i < poolLength; ++i) AddObjectToPool();
  }

  // A new inactive instance at the end of the pool.
  T* AddObjectToPool() {
    T* made = Make();
    if (made) made->gameObject()->SetActive(false);
    return made;
  }

  // The oldest free instance, activated; a new active one when none is free. nullptr only when
  // the template is gone.
  T* GetObjectInstance() {
    for (auto& r : pool)
      if (T* t = r.Get(); t && !t->gameObject()->activeSelf()) {
        t->gameObject()->SetActive(true);
        return t;
      }
    return Make();
  }

  int CurrentLength() const { return static_cast<int>(pool.size()); }

 private:
  T* Make() {
    T* source = template_.Get();
    if (!source) return nullptr;
    T* made = engine::Instantiate(source, parent_.Get());
    if (made) pool.push_back(made);
    return made;
  }

  engine::Ref<T> template_;
  engine::Ref<engine::Transform> parent_;
};

// Base of the run-long managers: the first instance of T to be created becomes the one
// instance and is kept across scene loads; any later copy removes its whole scene object, so
// every scene may carry its own copy of a manager without making a second one.
//
//   class SoundSheduler : public Singleton<SoundSheduler> {
//     void SingletonAwake() override { ... }   // runs only on the instance that won
//   };
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance; nullptr before one registers and once it is destroyed.
  static T* Instance() { return instance_.Get(); }

  // Registration. Subclasses put their own creation step in SingletonAwake.
  void Awake() final {
    T* current = instance_.Get();
    if (current && current != this) {
      duplicate_ = true;
      engine::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    SingletonAwake();
  }

  // True on a copy that removed itself because an instance already existed.
  bool IsDuplicate() const { return duplicate_; }

 protected:
  virtual void SingletonAwake() {}
  bool IsInstance() const { return instance_.Get() == this; }

 private:
  static inline engine::Ref<T> instance_;
  bool duplicate_ = false;
};

// A named object in a scene: an active flag, a transform, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  // First: what the transform and the frame walk read, next to the object's own fields.
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dying_ = false;

 public:
  // Creates an empty, active object in the active scene, or under `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // First active object with this name, or with this path of names from a root ("UI/Panel").
  // Loaded scenes in load order, then the persistent scene; depth first, parents first.
  static GameObject* Find(std::string_view nameOrPath);

  std::string name;
  std::string tag;
  int layer = 0;

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
  // Deactivating runs OnDisable on the subtree and stops its timed sequences; activating runs
  // Awake (first time) and OnEnable.
  void SetActive(bool value);

  // Adds a component; a Transform subtype replaces the current transform.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->hasUpdate_ = OverridesUpdate<T>();
    raw->hasLateUpdate_ = OverridesLateUpdate<T>();
    Walks walks{};
    if constexpr (OverridesUpdate<T>()) walks.update = &detail::WalkUpdates<T, false>;
    if constexpr (OverridesLateUpdate<T>()) walks.lateUpdate = &detail::WalkUpdates<T, true>;
    if constexpr (std::is_base_of_v<Transform, T>) {
      ReplaceTransform(std::move(c), walks);
    } else {
      Attach(std::move(c), walks);
    }
    return raw;
  }
  // Adds a registered component by its type name; nullptr when unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (ch->IsAlive())
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Calls fn(Component*) for every live component here and below, in GetComponentsInChildren
  // order, for callers that gather several kinds in one walk. fn must not change the hierarchy.
  template <class F>
  void VisitComponentsInChildren(F& fn, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (c->IsAlive()) fn(c.get());
    for (auto& ch : children_)
      if (ch->IsAlive()) ch->VisitComponentsInChildren(fn, includeInactive);
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  // The lists as they stand: a destroyed component or child keeps its entry (reading as not
  // alive) until the end of the frame.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Children not destroyed.
  size_t liveChildCount() const { return children_.size() - deadChildren_; }
  // Calls fn(GameObject*) for each live child there when the walk began, skipping one that an
  // earlier call destroyed or moved elsewhere: the walk for code that runs hooks.
  template <class F>
  void ForEachChild(F&& fn);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class TemplateBuilder;
  explicit GameObject(std::string n);

  // How the frame walks call the hooks of the component's own type.
  struct Walks {
    detail::UpdateWalk update, lateUpdate;
  };
  void Attach(std::unique_ptr<Component> c, Walks walks);
  void ReplaceTransform(std::unique_ptr<Transform> t, Walks walks);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (ch->IsAlive()) ch->CollectInChildren(out, includeInactive);
  }
  void Kill() { MarkDestroyed(); }
  // Moves destroyed children out of the list, to be freed at the end of the frame.
  void DropDeadChildren();
  friend class ObjectSlots;
  // Recomputes activeInHierarchy for this subtree and runs enable/disable hooks on changes.
  void RefreshActive(bool parentActive, bool runHooks);

  Scene* scene_ = nullptr;  // for roots; children ask their root
  uint32_t deadChildren_ = 0;  // destroyed entries still in children_
  bool childrenDirty_ = false;  // listed with the Engine for DropDeadChildren
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

namespace detail {
// The snapshots of GameObject::ForEachChild, one stack for every nested walk.
inline std::vector<GameObject*>& ChildWalkStack() {
  static std::vector<GameObject*> stack;
  return stack;
}
}  // namespace detail

template <class F>
void GameObject::ForEachChild(F&& fn) {
  auto& stack = detail::ChildWalkStack();
  const size_t base = stack.size();
  for (auto& ch : children_)
    if (ch->IsAlive()) stack.push_back(ch.get());
  const size_t end = stack.size();
  struct Pop {
    std::vector<GameObject*>& s;
    size_t base;
    ~Pop() { s.resize(base); }
  } pop{stack, base};
  for (size_t i = base; i < end; ++i) {
    GameObject* ch = stack[i];  // still in memory: objects are freed at the end of the frame
    if (ch->IsAlive() && ch->parent_ == this) fn(ch);
  }
}

template <class T>
T* Component::GetComponent() const {
  return go_ ? go_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_ ? go_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return go_ ? go_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return go_ ? go_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine

/*
 * Builds objects into the scene tree, keeps their effective active state current, runs component
 * hooks as that state changes, and finds objects by name or path. Creation links an object to its
 * parent or scene first and then adds its transform, so component setup already sees the right
 * active state. Activation flows from parent to children through RefreshActive, while Attach does
 * the same hook sequence for one component added later. Both rely on awoken_ and enabledCalled_ to
 * avoid repeating hooks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/SceneSerial.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  // Children and components go with their object; no hooks run here (Destroy ran them).
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  // A destroyed parent counts as none: the object becomes a root of the active scene.
  if (parent && parent->gameObject()->IsAlive()) {
    GameObject* p = parent->gameObject();
    raw->parent_ = p;
    raw->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(std::move(go));
  } else {
    Scene* s = SceneManager::GetActiveScene();
    if (!s) s = SceneManager::CreateScene("Untitled");
    raw->scene_ = s;
    s->roots_.push_back(std::move(go));
  }
  raw->AddComponent<Transform>();
  return raw;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  // Only a root's scene_ is consulted, so moving a subtree needs no update in its descendants.
  return g->scene_;
}

void GameObject::SetActive(bool value) {
  if (!IsAlive() || activeSelf_ == value) return;
  activeSelf_ = value;
  // Under an inactive parent only activeSelf_ changes: now stays false, equal to was, and no hook
  // runs until the parent is activated.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true, !TemplateBuilder::Building());
}

void GameObject::RefreshActive(bool parentActive, bool runHooks) {
  detail::SceneChanged();
  bool was = activeInHierarchy_;
  bool now = parentActive && activeSelf_;
  activeInHierarchy_ = now;
  Engine* eng = Engine::Current();
  for (auto& c : components_) {
    c->objectActive_ = now;
    if (eng && c->IsAlive()) eng->RefreshUpdating(c.get());
  }
  if (runHooks && was != now && IsAlive()) {
    Engine& e = Engine::Get();
    if (now) {
      // Indexed, with the size read each pass, because a hook may add components and reallocate
      // the vector. Every component gets Awake before this loop's OnEnable calls begin, even a
      // disabled one.
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsAlive() && !c->awoken_) {
          c->awoken_ = true;
          Engine::SafeCall(c, &Component::Awake, "Awake");
        }
      }
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // An earlier hook may have deactivated the object or already enabled this component, so
        // both are checked again for each one.
        if (c->IsAlive() && c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
          c->enabledCalled_ = true;
          Engine::SafeCall(c, &Component::OnEnable, "OnEnable");
          e.QueueStart(c);
        }
      }
    } else {
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsAlive() && c->enabledCalled_) {
          c->enabledCalled_ = false;
          Engine::SafeCall(c, &Component::OnDisable, "OnDisable");
        }
        e.Coroutines().StopAll(c);
      }
    }
  }
  // Hooks above may have changed the flags again; children follow the current state. A child's
  // hook may destroy or move it, or a sibling: the walk is guarded.
  ForEachChild([&](GameObject* ch) { ch->RefreshActive(activeInHierarchy_, runHooks); });
}

void GameObject::DropDeadChildren() {
  // Transform::SetSiblingIndex drops the dead first, then reorders the list.
  detail::SceneChanged();
  childrenDirty_ = false;
  if (deadChildren_ == 0) return;
  deadChildren_ = 0;
  Engine::Get().BuryDead(children_);
}

void GameObject::Attach(std::unique_ptr<Component> c, Walks walks) {
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  detail::SceneChanged();
  Engine::Get().RegisterComponent(raw, walks.update, walks.lateUpdate);
  // On an inactive object Awake and OnEnable wait for RefreshActive to run them at activation.
  if (TemplateBuilder::Building() || !activeInHierarchy()) return;
  raw->awoken_ = true;
  Engine::SafeCall(raw, &Component::Awake, "Awake");
  // Awake may have destroyed or disabled the component, or toggled the object so that OnEnable
  // already ran.
  if (raw->IsAlive() && raw->enabled_ && activeInHierarchy() && !raw->enabledCalled_) {
    raw->enabledCalled_ = true;
    Engine::SafeCall(raw, &Component::OnEnable, "OnEnable");
    Engine::Get().QueueStart(raw);
  }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, Walks walks) {
  Transform* raw = t.get();
  if (transform_) {
    raw->localPosition = transform_->localPosition;
    raw->localRotation = transform_->localRotation;
    raw->localScale = transform_->localScale;
    Transform* old = transform_;
    transform_ = raw;
    ++Transform::hierarchySerial_;
    detail::SceneChanged();
    for (auto& c : components_)
      if (c.get() == old) {
        old->MarkDestroyed();
        Engine::Get().Bury(std::move(c));
        // The new transform takes the old one's slot, keeping component order; the old one stays
        // in memory until the end of the frame.
        c = std::move(t);
        break;
      }
    raw->go_ = this;
    Engine::Get().RegisterComponent(raw, walks.update, walks.lateUpdate);
    if (!TemplateBuilder::Building() && activeInHierarchy()) {
      raw->awoken_ = true;
      Engine::SafeCall(raw, &Component::Awake, "Awake");
      raw->enabledCalled_ = true;
      Engine::SafeCall(raw, &Component::OnEnable, "OnEnable");
      Engine::Get().QueueStart(raw);
    }
    return;
  }
  // Set before Attach so that transform() already works inside the new component's Awake.
  transform_ = raw;
  Attach(std::move(t), walks);
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type) return nullptr;
  return type->add(*this);
}

static GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& g : level) {
    if (!g->IsAlive() || !g->activeInHierarchy() || g->name != head) continue;
    if (slash == std::string_view::npos) return g.get();
    // For "UI/Panel/Title" the head is "UI" and "Panel/Title" is searched below it. If that fails,
    // the loop goes on to the next sibling also named "UI".
    if (GameObject* found = FindPath(g->children(), path.substr(slash + 1))) return found;
  }
  return nullptr;
}

static GameObject* FindName(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view name) {
  for (auto& g : level) {
    if (!g->IsAlive() || !g->activeInHierarchy()) continue;
    if (g->name == name) return g.get();
    if (GameObject* found = FindName(g->children(), name)) return found;
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // Decided before the leading slash is removed: "/UI" matches only roots named "UI", while "UI"
  // matches at any depth.
  bool isPath = nameOrPath.find('/') != std::string_view::npos;
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  for (Scene* s : SceneManager::SearchOrder()) {
    GameObject* g = isPath ? FindPath(s->roots_, nameOrPath) : FindName(s->roots_, nameOrPath);
    if (g) return g;
  }
  return nullptr;
}

}  // namespace engine

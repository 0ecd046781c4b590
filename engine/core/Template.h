// Data templates: a JSON tree of objects (name, active flag, transform, components with their
// field values, children) that Instantiate builds into live objects. Scenes are the same data
// with a name. Components register their type and declare fields with `Fields(V&)`, as records
// do; a field that holds a Ref names another object of the same template by path.
//
//   { "name": "Popup", "active": true,
//     "transform": { "position": [0, 1, 0] },
//     "components": [ { "type": "PopupView", "closeButton": "Panel/Close" } ],
//     "children": [ { "name": "Panel", "children": [ { "name": "Close" } ] },
//                   { "template": "Badge", "name": "Badge" } ] }
//
// Paths are relative to the template's root ("" is the root itself, "A/B" a descendant by
// names, "#0/2" by child indices); in scene files a path starting with "/" starts at the scene's
// roots. An unknown component type or field, or a path that finds nothing, fails the load with
// the file and the place in the message.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/io/Json.h"

namespace engine {

class Scene;

class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Json = nlohmann::ordered_json;

// Reference fields met while reading; resolved once the whole tree exists.
class FieldReadContext {
 public:
  std::string label;                 // file or bundle path
  std::vector<Object*> externals;    // targets outside a cloned tree
  GameObject* scopeRoot = nullptr;   // root that relative paths start from
  Scene* scene = nullptr;            // for "/" paths

  template <class T>
  void AddRef(Ref<T>& field, const Json& value, std::string where);
  void Resolve();
  GameObject* FindPath(GameObject* root, std::string_view path) const;

 private:
  std::vector<std::function<void()>> pending_;
};

class FieldWriteContext {
 public:
  const GameObject* cloneRoot = nullptr;
  std::vector<Object*> externals;
  Json RefToJson(const Object* target);
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  bool isTransform = false;
  std::function<Component*(GameObject&)> add;
  std::function<void(Component&, const Json&, FieldReadContext&, const std::string& where)> read;
  std::function<Json(const Component&, FieldWriteContext&)> write;
};

class ComponentRegistry {
 public:
  static void Register(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* For(const Component& c);
  static std::vector<std::string> Names();
};

// Reads one component's fields from its JSON object.
class FieldReader {
 public:
  FieldReader(const Json& obj, FieldReadContext& ctx, std::string where)
      : obj_(obj), ctx_(ctx), where_(std::move(where)) {}

  template <class T>
  void operator()(std::string_view name, T& field, XmlLayout = {}) {
    seen_.push_back(name);
    auto it = obj_.find(std::string(name));
    if (it == obj_.end()) return;
    std::string where = where_ + "." + std::string(name);
    if constexpr (IsRef<T>::value) {
      ctx_.AddRef(field, *it, where);
    } else if constexpr (IsRefVector<T>::value) {
      if (!it->is_array()) throw TemplateError(ctx_.label + ": " + where + ": expected a list of paths");
      field.assign(it->size(), {});
      for (size_t i = 0; i < it->size(); ++i) ctx_.AddRef(field[i], (*it)[i], where + "[" + std::to_string(i) + "]");
    } else {
      try {
        json::FromJson(*it, field);
      } catch (const std::exception& e) {
        throw TemplateError(ctx_.label + ": " + where + ": " + e.what());
      }
    }
  }
  // Every key must name a field ("type" and "enabled" excepted).
  void CheckUnknown() const;

 private:
  template <class T>
  struct IsRefVector : std::false_type {};
  template <class T>
  struct IsRefVector<std::vector<Ref<T>>> : std::true_type {};

  const Json& obj_;
  FieldReadContext& ctx_;
  std::string where_;
  std::vector<std::string_view> seen_;
};

template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};

class FieldWriter {
 public:
  FieldWriter(Json& out, FieldWriteContext& ctx) : out_(out), ctx_(ctx) {}
  template <class T>
  void operator()(std::string_view name, T& field, XmlLayout = {}) {
    std::string key(name);
    if constexpr (IsRef<T>::value) {
      out_[key] = ctx_.RefToJson(field.Get());
    } else if constexpr (IsRefList<T>::value) {
      Json arr = Json::array();
      for (auto& r : field) arr.push_back(ctx_.RefToJson(r.Get()));
      out_[key] = std::move(arr);
    } else {
      out_[key] = json::ToJson(field);
    }
  }

 private:
  Json& out_;
  FieldWriteContext& ctx_;
};

template <class T>
constexpr bool HasComponentFields = requires(T& t, FieldReader& r) { t.Fields(r); };

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentType type;
    type.name = name;
    type.type = typeid(T);
    type.isTransform = std::is_base_of_v<Transform, T>;
    type.add = [](GameObject& g) -> Component* {
      if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(g.transform())) return existing;
      }
      return g.AddComponent<T>();
    };
    type.read = [](Component& c, const Json& obj, FieldReadContext& ctx, const std::string& where) {
      FieldReader reader(obj, ctx, where);
      if constexpr (HasComponentFields<T>) static_cast<T&>(c).Fields(reader);
      reader.CheckUnknown();
    };
    type.write = [name](const Component& c, FieldWriteContext& ctx) {
      Json out = Json::object();
      out["type"] = name;
      FieldWriter writer(out, ctx);
      if constexpr (HasComponentFields<T>) const_cast<T&>(static_cast<const T&>(c)).Fields(writer);
      return out;
    };
    ComponentRegistry::Register(std::move(type));
  }
};

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a component type under a name templates use. Put it in the component's .cpp.
#define ENGINE_COMPONENT(Type, Name) \
  static const ::engine::ComponentRegistrar<Type> ENGINE_CONCAT(engineComponentRegistrar_, __LINE__){Name}

// A parsed template, cached by name for the run.
class Template {
 public:
  std::string name;
  std::string label;  // where it came from
  Json root;

  // content/templates/NAME.json, or a source added with AddSource; throws TemplateError.
  static std::shared_ptr<const Template> Load(std::string_view name);
  static std::shared_ptr<const Template> FromText(std::string_view text, std::string label);
  using Source = std::function<std::optional<std::pair<std::string, std::string>>(std::string_view name)>;
  // A source answers (json text, label) for a name it knows.
  static void AddSource(Source source);
  static void ClearCache();
};

// How deep objects may nest in one build, counting children and included templates: the build
// recurses once per level, and template data may come from outside (bundles).
inline constexpr int kMaxTemplateDepth = 256;

// Builds objects from template data.
class TemplateBuilder {
 public:
  // True while a tree is being built: hooks wait until it is whole.
  static bool Building() { return depth_ > 0; }
  // Builds one object tree under `parent` (or as a root of `scene`) and runs its hooks.
  static GameObject* Build(const Json& entry, const std::string& label, Transform* parent, Scene* scene,
                           const std::vector<Object*>& externals = {});
  // Builds every object of a scene file into `scene`.
  static void BuildScene(const Json& sceneJson, const std::string& label, Scene* scene);
  // The template data of a live tree (for cloning).
  static Json Serialize(const GameObject* root, FieldWriteContext& ctx);

 private:
  static GameObject* BuildObject(const Json& entry, const std::string& label, GameObject* parent, Scene* scene,
                                 FieldReadContext& ctx, const std::string& where, int nesting);
  static inline int depth_ = 0;
};

GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
// A copy of a live object and its subtree; references into the subtree point into the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr)
  requires std::is_base_of_v<Component, T>
{
  const GameObject* src = originalComponent->gameObject();
  GameObject* copy = Instantiate(src, parent);
  const auto& comps = src->components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == originalComponent) return dynamic_cast<T*>(copy->components()[i].get());
  return nullptr;
}

template <class T>
void FieldReadContext::AddRef(Ref<T>& field, const Json& value, std::string where) {
  if (value.is_null()) {
    field = nullptr;
    return;
  }
  if (value.is_object() && value.contains("$external")) {
    size_t i = value["$external"].get<size_t>();
    Object* target = i < externals.size() ? externals[i] : nullptr;
    field = target ? dynamic_cast<T*>(target) : nullptr;
    return;
  }
  if (!value.is_string()) throw TemplateError(label + ": " + where + ": expected a path text");
  std::string path = value.get<std::string>();
  GameObject* root = scopeRoot;
  Ref<T>* slot = &field;
  pending_.push_back([this, slot, path, root, where] {
    GameObject* g = FindPath(root, path);
    if (!g) throw TemplateError(label + ": " + where + ": path '" + path + "' finds nothing");
    T* target = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) target = g;
    else target = g->GetComponent<T>();
    if (!target) throw TemplateError(label + ": " + where + ": '" + path + "' has no component of the field's type");
    *slot = target;
  });
}

}  // namespace engine

/*
 * Turns JSON object trees into live GameObjects and back again. Component types come from a
 * registry, looked up by name when reading and by runtime type when writing. A build runs in two
 * passes: BuildObject creates the objects and reads their fields while references queue up in a
 * FieldReadContext, then Resolve fills those references once their targets exist. Activation
 * follows only after both passes, and a build that throws first removes the trees it had added.
 * Cloning takes the same road, with Serialize writing a live tree as template data and Build
 * reading it back.
 */
#include "engine/core/Template.h"

#include <map>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/core/SceneSerial.h"

namespace engine {

namespace {
struct Registry {
  // Owns the entries. Map nodes never move, so the pointers held in byType stay valid as more
  // types are registered.
  std::map<std::string, ComponentType, std::less<>> byName;
  std::unordered_map<std::type_index, const ComponentType*> byType;
};
// Built on first use, because ENGINE_COMPONENT registrars run during static initialization, where
// the order between source files is not fixed.
Registry& Reg() {
  static Registry r;
  return r;
}

std::vector<Template::Source>& TemplateSources() {
  static std::vector<Template::Source> s;
  return s;
}
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& TemplateCache() {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> c;
  return c;
}

const char* const kObjectKeys[] = {"name", "active", "tag", "layer", "transform", "components", "children", "template"};

void CheckKeys(const Json& entry, const std::string& label, const std::string& where) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    bool known = false;
    for (const char* k : kObjectKeys) known = known || it.key() == k;
    if (!known) throw TemplateError(label + ": " + where + ": unknown key '" + it.key() + "'");
  }
}

std::string NameOf(const Json& entry) {
  auto it = entry.find("name");
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// ---- registry ----

void ComponentRegistry::Register(ComponentType type) {
  Registry& r = Reg();
  // Copied out first, so that the map key does not refer to a string inside the value being moved
  // from.
  std::string name = type.name;
  auto [it, inserted] = r.byName.insert_or_assign(name, std::move(type));
  r.byType[it->second.type] = &it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& m = Reg().byName;
  // The map's std::less<> allows a lookup by string_view without building a std::string.
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::For(const Component& c) {
  auto& m = Reg().byType;
  // typeid of a reference gives the runtime type, and the match is exact: a class derived from a
  // registered one is not found unless it is registered itself.
  auto it = m.find(std::type_index(typeid(c)));
  return it == m.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Reg().byName) out.push_back(k);
  return out;
}

std::string_view Component::TypeName() const {
  const ComponentType* t = ComponentRegistry::For(*this);
  return t ? std::string_view(t->name) : std::string_view();
}

// ---- fields ----

void FieldReader::CheckUnknown() const {
  // seen_ holds the names that Fields passed to the reader, so this check is only meaningful after
  // Fields has run.
  for (auto it = obj_.begin(); it != obj_.end(); ++it) {
    if (it.key() == "type" || it.key() == "enabled") continue;
    bool known = false;
    for (auto s : seen_) known = known || s == it.key();
    if (!known) throw TemplateError(ctx_.label + ": " + where_ + ": unknown field '" + it.key() + "'");
  }
}

// Walks one segment at a time; among equal names the first match wins, and an empty path gives the
// root. "/Menu/Panel/#1" takes the scene root Menu, its first child named Panel, then that child's
// entry 1. Each index step needs its own '#': in "#0/2" the "2" is looked up as a name.
GameObject* FieldReadContext::FindPath(GameObject* root, std::string_view path) const {
  GameObject* g = root;
  if (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
    if (!scene) return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    g = nullptr;
    for (GameObject* r : scene->GetRootGameObjects())
      if (r->name == head) {
        g = r;
        break;
      }
    if (!g) return nullptr;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // RefToJson writes "." for a reference to the clone's root.
  if (path == "." ) return g;
  while (g && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    GameObject* next = nullptr;
    // For "#12" the index goes 0, 1, 12. Any non-digit after '#' fails the whole path, so a child
    // whose name starts with '#' cannot be reached by name.
    if (!head.empty() && head.front() == '#') {
      size_t index = 0;
      for (char ch : head.substr(1)) {
        if (ch < '0' || ch > '9') return nullptr;
        index = index * 10 + static_cast<size_t>(ch - '0');
      }
      if (index < g->children().size()) next = g->children()[index].get();
    } else {
      for (auto& ch : g->children())
        if (ch->name == head) {
          next = ch.get();
          break;
        }
    }
    // A step that found nothing leaves null here, which ends the loop and is returned.
    g = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return g;
}

void FieldReadContext::Resolve() {
  // Each closure holds pointers to its context and to the field it fills, so neither may have
  // moved since AddRef. The first path that finds nothing throws, and the remaining closures do
  // not run.
  for (auto& fn : pending_) fn();
  pending_.clear();
}

// Climbs from the target towards cloneRoot, noting a child index per level. If it gets there, the
// indices are written in reverse: entry 1 of the root's entry 0 is collected as {1, 0} and becomes
// "#0/#1". For a component the path names only its object; reading finds the component again by
// the field's type.
Json FieldWriteContext::RefToJson(const Object* target) {
  if (!target) return nullptr;
  const GameObject* g = dynamic_cast<const GameObject*>(target);
  if (!g) {
    if (auto* c = dynamic_cast<const Component*>(target)) g = c->gameObject();
  }
  // Inside the cloned tree: an index path; the copy's object of that path takes its place.
  std::vector<size_t> indices;
  for (const GameObject* at = g; at; at = at->parent()) {
    if (at == cloneRoot) {
      std::string path;
      for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += "#" + std::to_string(*it);
      }
      return path.empty() ? Json(".") : Json(path);
    }
    const GameObject* p = at->parent();
    if (!p) break;
    // Live children only, as the copy is made of them.
    size_t live = 0;
    // With children [destroyed, A, B], B gets index 1, its place in the copy, since Serialize
    // leaves the destroyed one out.
    for (auto& ch : p->children()) {
      if (ch.get() == at) indices.push_back(live);
      live += ch->IsAlive();
    }
  }
  // The target lies outside the cloned tree, so the copy keeps pointing at the same object. JSON
  // cannot hold a pointer, so the index into externals is written; Build must be given this same
  // list for AddRef to look it up.
  externals.push_back(const_cast<Object*>(target));
  Json ext = Json::object();
  ext["$external"] = externals.size() - 1;
  return ext;
}

// ---- templates ----

void Template::AddSource(Source source) { TemplateSources().push_back(std::move(source)); }

// Templates still held through a shared_ptr stay alive; only the next Load of a name reads it
// anew.
void Template::ClearCache() { TemplateCache().clear(); }

std::shared_ptr<const Template> Template::FromText(std::string_view text, std::string label) {
  auto t = std::make_shared<Template>();
  // The parameter is moved from here on, so the messages below use t->label.
  t->label = std::move(label);
  try {
    t->root = Json::parse(text);
  } catch (const std::exception& e) {
    throw TemplateError(t->label + ": not valid JSON: " + e.what());
  }
  if (!t->root.is_object()) throw TemplateError(t->label + ": a template is a JSON object");
  t->name = NameOf(t->root);
  return t;
}

std::shared_ptr<const Template> Template::Load(std::string_view name) {
  auto& cache = TemplateCache();
  // A cached name is answered before any source is asked, so a source added later has no effect on
  // it until ClearCache.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // The name becomes part of a file path below, so it is checked first; names meant for a source
  // must pass the same check.
  if (!IsSafeRelativePath(name)) throw TemplateError("template name '" + std::string(name) + "' is not a safe path");
  // Sources are asked in the order they were added and the first answer wins; the content folder
  // is the fallback.
  for (auto& src : TemplateSources())
    if (auto found = src(name)) {
      // FromText throws on bad data before the cache is written, so a failed template is tried
      // again on the next Load.
      auto t = FromText(found->first, found->second);
      cache[std::string(name)] = t;
      return t;
    }
  std::string path = Paths::ContentPath() + "/templates/" + std::string(name) + ".json";
  auto text = Paths::ReadTextFile(path);
  if (!text) throw TemplateError(path + ": template '" + std::string(name) + "' not found");
  auto t = FromText(*text, path);
  cache[std::string(name)] = t;
  return t;
}

// ---- building ----

GameObject* TemplateBuilder::BuildObject(const Json& entry, const std::string& label, GameObject* parent,
                                         Scene* scene, FieldReadContext& ctx, const std::string& where,
                                         int nesting) {
  // "where" is the trail shown in error messages, growing with each level, as in
  // "Popup/Panel.transform".
  if (!entry.is_object()) throw TemplateError(label + ": " + where + ": an object entry is a JSON object");
  CheckKeys(entry, label, where);
  // Children and included templates both count: the build recurses once per level.
  if (nesting >= kMaxTemplateDepth)
    throw TemplateError(label + ": " + where.substr(0, 200) + (where.size() > 200 ? "..." : "") +
                        ": objects nest more than " + std::to_string(kMaxTemplateDepth) +
                        " levels deep (does a template include itself?)");

  // A nested template is built as its own tree, then this entry's name, flag and transform apply.
  if (auto it = entry.find("template"); it != entry.end()) {
    if (!it->is_string()) throw TemplateError(label + ": " + where + ".template: expected a name");
    // Holding the shared_ptr keeps the JSON alive for the whole recursive build below, whatever
    // happens to the cache.
    std::shared_ptr<const Template> inner;
    try {
      inner = Template::Load(it->get<std::string>());
    } catch (const TemplateError& e) {
      throw TemplateError(label + ": " + where + ": " + e.what());
    }
    // A context of its own makes relative paths inside the included template start at that
    // template's root, not at the root of the including one.
    FieldReadContext innerCtx;
    innerCtx.label = inner->label;
    innerCtx.scene = scene;
    GameObject* g = BuildObject(inner->root, inner->label, parent, scene, innerCtx, NameOf(inner->root), nesting + 1);
    // Resolved at once, so a "/" path inside the included template can only find objects that
    // exist by now.
    innerCtx.Resolve();
    if (auto n = entry.find("name"); n != entry.end()) g->name = n->get<std::string>();
    if (auto a = entry.find("active"); a != entry.end()) g->activeSelf_ = a->get<bool>();
    if (auto t = entry.find("transform"); t != entry.end()) {
      // Only the fields given here replace those of the included template. They are read with the
      // outer ctx, so they count as part of the including template, and a "type" has no effect.
      Json fields = *t;
      fields.erase("type");
      ComponentRegistry::For(*g->transform())->read(*g->transform(), fields, ctx, where + ".transform");
    }
    // Refused rather than ignored. The included tree is already attached at this point; the catch
    // block of the running build removes it.
    for (const char* k : {"components", "children", "tag", "layer"})
      if (entry.contains(k)) throw TemplateError(label + ": " + where + ": '" + k + "' cannot be set on a nested template");
    return g;
  }

  std::unique_ptr<GameObject> owned(new GameObject(NameOf(entry).empty() ? "GameObject" : NameOf(entry)));
  GameObject* g = owned.get();
  // Attached before any field is read, so that a later throw leaves the object in the list where
  // the caller's cleanup finds it. Only roots get scene_, the same rule Transform::SetParent
  // keeps.
  if (parent) {
    g->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    g->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  // Parents are built before their children, so the first object made with this context is the one
  // its relative paths start from.
  if (!ctx.scopeRoot) ctx.scopeRoot = g;
  // Comes first because the code below relies on g->transform() being there.
  g->AddComponent<Transform>();
  // A value of the wrong JSON type throws a library exception; it is rethrown with the label and
  // place added.
  try {
    if (auto a = entry.find("active"); a != entry.end()) g->activeSelf_ = a->get<bool>();
    if (auto t = entry.find("tag"); t != entry.end()) g->tag = t->get<std::string>();
    if (auto l = entry.find("layer"); l != entry.end()) g->layer = l->get<int>();
  } catch (const std::exception& e) {
    throw TemplateError(label + ": " + where + ": " + e.what());
  }

  if (auto t = entry.find("transform"); t != entry.end()) {
    if (!t->is_object()) throw TemplateError(label + ": " + where + ".transform: expected an object");
    const ComponentType* type = ComponentRegistry::Find("Transform");
    if (auto ty = t->find("type"); ty != t->end()) {
      type = ComponentRegistry::Find(ty->get<std::string>());
      if (!type || !type->isTransform)
        throw TemplateError(label + ": " + where + ".transform: unknown transform type '" + ty->get<std::string>() + "'");
      type->add(*g);
    }
    // read casts to the registered class without a check, so type must match the transform the
    // object now has. That is why it is fetched again after add.
    type->read(*g->transform(), *t, ctx, where + ".transform");
  }

  if (auto cs = entry.find("components"); cs != entry.end()) {
    if (!cs->is_array()) throw TemplateError(label + ": " + where + ".components: expected a list");
    for (size_t i = 0; i < cs->size(); ++i) {
      const Json& c = (*cs)[i];
      std::string cwhere = where + ".components[" + std::to_string(i) + "]";
      // The order matters: operator[] on a const JSON object requires the key to exist, so
      // contains is asked first.
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw TemplateError(label + ": " + cwhere + ": a component needs a \"type\"");
      std::string typeName = c["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::Find(typeName);
      if (!type) throw TemplateError(label + ": " + cwhere + ": unknown component type '" + typeName + "'");
      Component* comp = type->add(*g);
      // A transform type may also stand in this list; the fields then go to the object's current
      // transform.
      if (type->isTransform) comp = g->transform();
      if (auto en = c.find("enabled"); en != c.end()) {
        if (!en->is_boolean()) throw TemplateError(label + ": " + cwhere + ".enabled: expected true or false");
        comp->enabled_ = en->get<bool>();  // hooks wait for the build to finish
      }
      // A bad field is reported with a place such as "Popup.components[0](PopupView).closeButton".
      type->read(*comp, c, ctx, cwhere + "(" + typeName + ")");
    }
  }

  if (auto ch = entry.find("children"); ch != entry.end()) {
    if (!ch->is_array()) throw TemplateError(label + ": " + where + ".children: expected a list");
    for (size_t i = 0; i < ch->size(); ++i) {
      // A child without a name appears in messages by its index, as in "Popup/#1".
      std::string cname = NameOf((*ch)[i]);
      BuildObject((*ch)[i], label, g, scene, ctx, where + "/" + (cname.empty() ? "#" + std::to_string(i) : cname),
                  nesting + 1);
    }
  }
  return g;
}

namespace {
// Builds trees with hooks held back, then runs them; on failure removes what was built.
struct BuildGuard {
  // A counter rather than a flag, so guards can nest: Building() turns false only when the
  // outermost one ends. The catch blocks sit inside the guard's scope, so failed trees are
  // discarded while it is still raised.
  int& depth;
  explicit BuildGuard(int& d) : depth(d) { ++depth; }
  ~BuildGuard() {
    --depth;
    detail::SceneChanged();  // flags set while building, without hooks
  }
};

void DiscardTree(GameObject* g) {
  // Nothing was awoken yet, so no hook runs; Destroy unregisters and frees at the end of frame.
  Engine::Get().DestroyNow(g);
}
}  // namespace

GameObject* TemplateBuilder::Build(const Json& entry, const std::string& label, Transform* parent, Scene* scene,
                                   const std::vector<Object*>& externals) {
  if (!parent && !scene) {
    scene = SceneManager::GetActiveScene();
    if (!scene) scene = SceneManager::CreateScene("Untitled");
  }
  GameObject* root = nullptr;
  FieldReadContext ctx;
  ctx.label = label;
  // Needed for "/" paths even when only a parent is given, in which case its scene is used.
  ctx.scene = scene ? scene : (parent ? parent->gameObject()->scene() : nullptr);
  ctx.externals = externals;
  {
    BuildGuard guard(depth_);
    auto& list = parent ? parent->gameObject()->children_ : scene->roots_;
    // Everything from this index on was added by this build. With 3 entries before, a failure
    // discards entry 3 and up.
    size_t before = list.size();
    try {
      root = BuildObject(entry, label, parent ? parent->gameObject() : nullptr, scene, ctx, NameOf(entry), 0);
      ctx.Resolve();
    } catch (...) {
      // Collected first, since discarding may change the list being walked.
      std::vector<GameObject*> built;
      for (size_t i = before; i < list.size(); ++i) built.push_back(list[i].get());
      for (GameObject* g : built) DiscardTree(g);
      throw;
    }
  }
  // Runs after the guard's block, because hooks must find the tree whole and its references
  // filled. A root without a parent counts as being under an active one.
  root->RefreshActive(root->parent_ ? root->parent_->activeInHierarchy() : true, false);
  Engine::Get().Activate(root);
  return root;
}

void TemplateBuilder::BuildScene(const Json& sceneJson, const std::string& label, Scene* scene) {
  if (!sceneJson.is_object()) throw TemplateError(label + ": a scene file is a JSON object");
  for (auto it = sceneJson.begin(); it != sceneJson.end(); ++it)
    if (it.key() != "name" && it.key() != "objects")
      throw TemplateError(label + ": unknown key '" + it.key() + "' (a scene has \"name\" and \"objects\")");
  auto objs = sceneJson.find("objects");
  // A scene without "objects" is valid and stays empty.
  if (objs == sceneJson.end()) return;
  if (!objs->is_array()) throw TemplateError(label + ": \"objects\" is a list");
  std::vector<GameObject*> roots;
  // One context per root, so relative paths start at that root. They are held by pointer because
  // queued references capture the context's address, which must not change as the vector grows.
  std::vector<std::unique_ptr<FieldReadContext>> contexts;
  {
    BuildGuard guard(depth_);
    size_t before = scene->roots_.size();
    try {
      for (size_t i = 0; i < objs->size(); ++i) {
        auto ctx = std::make_unique<FieldReadContext>();
        ctx->label = label;
        ctx->scene = scene;
        std::string name = NameOf((*objs)[i]);
        roots.push_back(BuildObject((*objs)[i], label, nullptr, scene, *ctx, name.empty() ? "#" + std::to_string(i) : name, 0));
        contexts.push_back(std::move(ctx));
      }
      // Waits until every root is built, so a "/" path can name an object that comes later in the
      // list.
      for (auto& ctx : contexts) ctx->Resolve();
    } catch (...) {
      std::vector<GameObject*> built;
      for (size_t i = before; i < scene->roots_.size(); ++i) built.push_back(scene->roots_[i].get());
      for (GameObject* g : built) DiscardTree(g);
      throw;
    }
  }
  // Two loops on purpose: all roots have their active state before the first one is activated, so
  // its hooks see the others up to date.
  for (GameObject* r : roots) r->RefreshActive(true, false);
  for (GameObject* r : roots) Engine::Get().Activate(r);
}

Json TemplateBuilder::Serialize(const GameObject* g, FieldWriteContext& ctx) {
  Json out = Json::object();
  out["name"] = g->name;
  if (!g->activeSelf()) out["active"] = false;
  if (!g->tag.empty()) out["tag"] = g->tag;
  if (g->layer != 0) out["layer"] = g->layer;
  Json comps = Json::array();
  for (auto& c : g->components()) {
    if (!c->IsAlive()) continue;
    const ComponentType* type = ComponentRegistry::For(*c);
    // Fails the whole copy, as leaving the component out would give an incomplete clone without
    // notice.
    if (!type)
      throw TemplateError("cannot copy '" + g->name + "': one of its components is not registered");
    Json data = type->write(*c, ctx);
    if (!c->enabled()) data["enabled"] = false;
    if (c.get() == g->transform()) {
      // BuildObject assumes "Transform" when no type is given; a derived transform keeps its type
      // so the copy gets the same class.
      if (type->name == "Transform") data.erase("type");
      out["transform"] = std::move(data);
    } else {
      comps.push_back(std::move(data));
    }
  }
  if (!comps.empty()) out["components"] = std::move(comps);
  Json children = Json::array();
  for (auto& ch : g->children())
    if (ch->IsAlive()) children.push_back(Serialize(ch.get(), ctx));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
  return TemplateBuilder::Build(t.root, t.label, parent, nullptr);
}

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
  // The temporary shared_ptr lives until the end of the full expression, so the template outlasts
  // the build.
  return Instantiate(*Template::Load(templateName), parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original || !original->IsAlive()) throw TemplateError("Instantiate: the original object is destroyed");
  FieldWriteContext wctx;
  // Must be set before Serialize, which uses it to tell references inside the tree from external
  // ones and fills wctx.externals on the way.
  wctx.cloneRoot = original;
  Json data = TemplateBuilder::Serialize(original, wctx);
  // Without a parent the copy becomes a root of the original's scene, even if the original is a
  // child.
  Scene* scene = parent ? nullptr : original->scene();
  GameObject* copy = TemplateBuilder::Build(data, "copy of " + original->name, parent, scene, wctx.externals);
  // Set after Build has activated the copy, so hooks run there still see the original's name.
  copy->name = original->name + "(Clone)";
  return copy;
}

// BuildObject looks this name up without a null check, so the registration has to be present.
ENGINE_COMPONENT(Transform, "Transform");

}  // namespace engine

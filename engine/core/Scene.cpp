#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/Running.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/core/SceneSerial.h"

namespace engine {

namespace {
struct PendingLoad {
  std::string name;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;
  std::optional<SceneText> text;
  bool read = false;
  uint64_t requestFrame = 0;
  bool cancelled = false;
};
struct PendingUnload {
  std::shared_ptr<AsyncOperation> op;
  std::string name;
};

struct SceneState {
  std::vector<std::unique_ptr<Scene>> loaded;  // load order
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
  std::vector<SceneSource> sources;
  std::vector<PendingLoad> loads;
  std::vector<PendingUnload> unloads;
  // Unloaded scene records, freed at the end of the frame: hooks running in the unload may
  // still reach their scene.
  std::vector<std::unique_ptr<Scene>> unloaded;
  // Finished loads that name their scene: the name is cleared when that scene is unloaded.
  std::vector<std::weak_ptr<AsyncOperation>> withScene;
  int nextHandle = 0;
};
SceneState& S() {
  static SceneState s;
  return s;
}

std::optional<SceneText> FindSceneText(std::string_view name) {
  for (auto& src : S().sources)
    if (auto t = src(name)) return t;
  if (!IsSafeRelativePath(name)) return std::nullopt;
  std::string path = Paths::ContentPath() + "/scenes/" + std::string(name) + ".json";
  if (auto text = Paths::ReadTextFile(path)) return SceneText{*text, path};
  return std::nullopt;
}

void DestroySceneObjects(Scene& scene, std::vector<std::unique_ptr<GameObject>>& roots) {
  // Destroy hooks may create objects in this scene; those go too (a bounded number of rounds).
  for (int round = 0; round < 16; ++round) {
    std::vector<GameObject*> list;
    for (auto& r : roots)
      if (r->IsAlive()) list.push_back(r.get());
    if (list.empty()) return;
    for (GameObject* g : list) Destroy(g);
  }
  Log("Scene '" + scene.name() + "': destroy hooks kept creating objects while it was unloaded");
}

void Complete(AsyncOperation& op) {
  op.isDone = true;
  op.progress = 1;
}
}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

void Scene::DropDeadRoots() {
  // Transform::SetSiblingIndex drops the dead first, then reorders the list.
  detail::SceneChanged();
  rootsDirty_ = false;
  if (deadRoots_ == 0) return;
  deadRoots_ = 0;
  Engine::Get().BuryDead(roots_);
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
  if (isDone) {
    fn(*this);
    return;
  }
  completed_.push_back(std::move(fn));
}

Scene* SceneManager::CreateScene(std::string_view name) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::string(name);
  s->handle_ = ++S().nextHandle;
  Scene* raw = s.get();
  S().loaded.push_back(std::move(s));
  detail::SceneChanged();
  if (!S().active) S().active = raw;
  return raw;
}

Scene* SceneManager::GetActiveScene() { return S().active; }
void SceneManager::SetActiveScene(Scene* scene) {
  if (scene && scene->isLoaded()) S().active = scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : S().loaded)
    if (s->name_ == name && s->loaded_) return s.get();
  return nullptr;
}

bool SceneManager::IsLoaded(std::string_view name) { return GetSceneByName(name) != nullptr; }

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : S().loaded)
    if (s->loaded_) out.push_back(s.get());
  return out;
}

Scene* SceneManager::PersistentScene() {
  auto& p = S().persistent;
  if (!p) {
    p = std::make_unique<Scene>();
    p->name_ = "DontDestroyOnLoad";
    p->handle_ = ++S().nextHandle;
  }
  return p.get();
}

std::vector<Scene*> SceneManager::SearchOrder() {
  std::vector<Scene*> out = LoadedScenes();
  if (S().persistent) out.push_back(S().persistent.get());
  return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  GameObject* root = obj->transform()->root()->gameObject();
  Scene* from = root->scene();
  Scene* to = PersistentScene();
  if (from == to || !from) return;
  for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it)
    if (it->get() == root) {
      auto owned = std::move(*it);
      from->roots_.erase(it);
      owned->scene_ = to;
      to->roots_.push_back(std::move(owned));
      detail::SceneChanged();
      return;
    }
}

void SceneManager::AddSceneSource(SceneSource source) { S().sources.push_back(std::move(source)); }
void SceneManager::ClearSceneSources() { S().sources.clear(); }

static void UnloadAllForSingle() {
  auto& st = S();
  std::vector<Scene*> old;
  for (auto& s : st.loaded) old.push_back(s.get());
  for (Scene* s : old) SceneManager::UnloadRecord(s);  // records stay in memory until the end of the frame
}

static Scene* BuildLoaded(std::string_view name, LoadSceneMode mode, const SceneText& text) {
  Json data;
  try {
    data = Json::parse(text.json);
  } catch (const std::exception& e) {
    throw TemplateError(text.label + ": not valid JSON: " + e.what());
  }
  if (mode == LoadSceneMode::Single) UnloadAllForSingle();
  Scene* scene = SceneManager::CreateScene(name);
  if (mode == LoadSceneMode::Single) S().active = scene;
  try {
    TemplateBuilder::BuildScene(data, text.label, scene);
  } catch (...) {
    SceneManager::UnloadRecord(scene);
    throw;
  }
  // A hook of the new scene may have replaced it already (a boot scene loading the next one).
  if (!scene->isLoaded()) return nullptr;
  EventBus<SceneLoadedEvent>::Post(SceneLoadedEvent{scene, mode});
  return scene->isLoaded() ? scene : nullptr;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  auto text = FindSceneText(name);
  if (!text) {
    Log("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
    return nullptr;
  }
  try {
    return BuildLoaded(name, mode, *text);
  } catch (const std::exception& e) {
    Log(std::string("Scene '") + std::string(name) + "' couldn't be loaded: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  S().loads.push_back(PendingLoad{std::string(name), mode, op, std::nullopt, false, Time::FrameCount(), false});
  return op;
}

// Destroys a loaded scene's objects and retires its record; false when it is not loaded.
bool SceneManager::UnloadRecord(Scene* s) {
  auto& st = S();
  if (!s || !s->isLoaded()) return false;
  const std::string name = s->name();
  s->loaded_ = false;
  detail::SceneChanged();
  // The roots' hooks may load or unload scenes meanwhile, or make new roots here.
  DestroySceneObjects(*s, s->roots_);
  auto it = std::find_if(st.loaded.begin(), st.loaded.end(), [s](const auto& p) { return p.get() == s; });
  if (it != st.loaded.end()) {
    st.unloaded.push_back(std::move(*it));
    st.loaded.erase(it);
  }
  // An operation never names a scene record that is about to be freed.
  std::erase_if(st.withScene, [s](const std::weak_ptr<AsyncOperation>& w) {
    auto op = w.lock();
    if (op && op->scene == s) op->scene = nullptr;
    return !op || !op->scene;
  });
  if (!st.active || !st.active->isLoaded()) st.active = st.loaded.empty() ? nullptr : st.loaded.front().get();
  EventBus<SceneUnloadedEvent>::Post(SceneUnloadedEvent{name});
  return true;
}

bool SceneManager::UnloadScene(std::string_view nameIn) {
  // The name may live in the scene that goes away here.
  const std::string name(nameIn);
  // A load of this scene still pending is cancelled; its operation completes with an error.
  bool cancelled = false;
  for (auto& l : S().loads)
    if (l.name == name && !l.cancelled) {
      l.cancelled = true;
      cancelled = true;
    }
  return UnloadRecord(GetSceneByName(name)) || cancelled;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view nameIn) {
  const std::string name(nameIn);
  auto op = std::make_shared<AsyncOperation>();
  if (!UnloadScene(name)) op->error = "scene '" + std::string(name) + "' is not loaded";
  op->progress = 0.9f;
  S().unloads.push_back(PendingUnload{op, std::string(name)});
  return op;
}

void SceneManager::FinishFrame() {
  auto& st = S();
  // Loads advance one step a frame: read the file, then build when activation is allowed.
  // Building runs hooks, which may add loads or unload scenes: nothing here holds a reference
  // into the list across a build, and loads added meanwhile wait for the next frame.
  std::vector<std::shared_ptr<AsyncOperation>> done;
  size_t n = st.loads.size();
  for (size_t i = 0; i < n; ++i) {
    PendingLoad& l = st.loads[i];
    bool finished = false;
    if (l.cancelled) {
      l.op->error = "the load of scene '" + l.name + "' was cancelled by an unload";
      finished = true;
    } else if (l.requestFrame < Time::FrameCount() || Time::FrameCount() == 0) {
      if (!l.read) {
        l.text = FindSceneText(l.name);
        l.read = true;
        if (!l.text) {
          l.op->error = "scene '" + l.name + "' not found";
          finished = true;
        } else {
          l.op->progress = 0.9f;
        }
      }
      // Built in the same frame it was read when activation is allowed.
      if (!finished && l.text && l.op->allowSceneActivation) {
        std::string name = l.name;
        LoadSceneMode mode = l.mode;
        SceneText text = std::move(*l.text);
        std::shared_ptr<AsyncOperation> op = l.op;
        try {
          Scene* scene = BuildLoaded(name, mode, text);
          op->scene = scene;
          if (scene) st.withScene.push_back(op);
        } catch (...) {
          op->error = detail::DescribeCurrentException();
        }
        st.loads[i].cancelled = false;  // an unload from its own hooks came after the build
        finished = true;
      }
    }
    if (finished) {
      PendingLoad& f = st.loads[i];
      if (!f.op->error.empty()) Log("Scene '" + f.name + "' couldn't be loaded: " + f.op->error);
      Complete(*f.op);
      done.push_back(f.op);
      f.op = nullptr;
    }
  }
  std::erase_if(st.loads, [](const PendingLoad& l) { return !l.op; });
  std::vector<PendingUnload> unloads;
  unloads.swap(st.unloads);
  for (auto& u : unloads) {
    Complete(*u.op);
    done.push_back(u.op);
  }
  for (auto& op : done) {
    auto callbacks = std::move(op->completed_);
    for (auto& cb : callbacks) CallHook(nullptr, "a scene load callback", [&] { cb(*op); });
  }
}

void SceneManager::FreeUnloaded() { S().unloaded.clear(); }

void SceneManager::Reset() {
  auto& st = S();
  std::vector<Scene*> all = LoadedScenes();
  for (Scene* s : all) UnloadScene(s->name());
  if (st.persistent) DestroySceneObjects(*st.persistent, st.persistent->roots_);
  st.loads.clear();
  st.unloads.clear();
  st.withScene.clear();
  st.active = nullptr;
  detail::SceneChanged();
  // Its roots are in the graveyard already; the records go with them at the end of the frame.
  if (st.persistent) st.unloaded.push_back(std::move(st.persistent));
}

}  // namespace engine

// Scenes: named sets of root objects, loaded from scene files singly or additively, and the
// persistent scene that keeps objects across loads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  // Roots not destroyed.
  size_t rootCount() const { return roots_.size() - deadRoots_; }

 private:
  // Moves destroyed roots out of the list, to be freed at the end of the frame.
  void DropDeadRoots();
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class TemplateBuilder;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
  uint32_t deadRoots_ = 0;  // destroyed entries still in roots_
  bool rootsDirty_ = false;  // listed with the Engine for DropDeadRoots
};

// Progress of a scene load or unload. Completion callbacks run at the end of a frame.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  // While false, a load stops at 0.9 and waits.
  bool allowSceneActivation = true;
  std::string error;  // empty on success
  // The loaded scene; null again once that scene is unloaded (as by a later single load).
  Scene* scene = nullptr;
  void OnCompleted(std::function<void(AsyncOperation&)> fn);

 private:
  friend class SceneManager;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

// Where a scene's text comes from: content/scenes/NAME.json by default; bundles add sources.
struct SceneText {
  std::string json;
  std::string label;  // file or bundle path, for error messages
};
using SceneSource = std::function<std::optional<SceneText>(std::string_view name)>;

class SceneManager {
 public:
  // Loads at once; returns nullptr and logs when the scene cannot be found or built.
  static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Reads the file at the end of the next frame and builds the scene then, or at the end of the
  // first frame after that in which activation is allowed (progress stays at 0.9 meanwhile).
  // A failure completes with `error` set.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects at once; completion runs at the end of the frame.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  // Destroys the scene's objects at once. A pending asynchronous load of that name is
  // cancelled: it completes at the end of the frame with `error` set. False when there was
  // neither a scene nor a pending load of that name.
  static bool UnloadScene(std::string_view name);
  // An empty scene, made active when it is the first.
  static Scene* CreateScene(std::string_view name);

  static Scene* GetActiveScene();
  static void SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static bool IsLoaded(std::string_view name);
  // Loaded scenes in load order (the persistent scene is not among them).
  static std::vector<Scene*> LoadedScenes();
  static Scene* PersistentScene();
  // Moves a root object (or the root of the given object) to the persistent scene.
  static void DontDestroyOnLoad(GameObject* obj);

  static void AddSceneSource(SceneSource source);
  static void ClearSceneSources();

  // Every component of type T in loaded scenes, then the persistent scene; depth first,
  // parents before children, components in order.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : SearchOrder())
      for (auto& r : s->roots_)
        if (r->IsAlive()) {
          auto part = r->GetComponentsInChildren<T>(includeInactive);
          out.insert(out.end(), part.begin(), part.end());
        }
    return out;
  }
  // Calls fn(Component*) for every component FindObjectsOfType would look at, in its order.
  template <class F>
  static void VisitComponents(F&& fn, bool includeInactive = false) {
    for (Scene* s : SearchOrder())
      for (auto& r : s->roots_)
        if (r->IsAlive()) r->VisitComponentsInChildren(fn, includeInactive);
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : SearchOrder())
      for (auto& r : s->roots_)
        if (r->IsAlive())
          if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  static std::vector<Scene*> SearchOrder();

  // Engine only.
  static void FinishFrame();
  static void FreeUnloaded();
  // Unloads this scene record without touching pending loads; false when it is not loaded.
  static bool UnloadRecord(Scene* s);
  static void Reset();
};

// Posted on the event bus when a scene has been loaded or unloaded.
struct SceneLoadedEvent {
  Scene* scene;
  LoadSceneMode mode;
};
struct SceneUnloadedEvent {
  std::string name;
};

}  // namespace engine

/*
 * Wraps template loading so that a standard exception becomes a log line and a null result;
 * callers test the pointer instead of catching. The delayed form runs the same load in a coroutine
 * on one shared host component, so a failure there reaches the callback as null too, after
 * progress has still gone to 1.
 */
#include "shell/ResourcesLoader.h"

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

std::shared_ptr<const engine::Template> ResourcesLoader::LoadResources(const std::string& resourcesName) {
  try {
    return engine::Template::Load(resourcesName);
  } catch (const std::exception& e) {
    engine::Log("Failed to load resource " + resourcesName + ": " + e.what());
    return nullptr;
  }
}

ResourcesLoader* ResourcesLoader::Host() {
  // The host is made anew whenever the reference yields null, so callers need no setup step.
  if (ResourcesLoader* h = host_.Get()) return h;
  engine::GameObject* go = engine::GameObject::Create("ResourcesLoader");
  engine::SceneManager::DontDestroyOnLoad(go);
  host_ = go->AddComponent<ResourcesLoader>();
  return host_.Get();
}

void ResourcesLoader::LoadResourcesAsync(const std::string& resourcesName, TemplateCallback resourcesLoaded,
                                         std::function<void(float)> loadProgress) {
  ResourcesLoader* host = Host();
  host->StartCoroutine(host->LoadSequence(resourcesName, std::move(resourcesLoaded), std::move(loadProgress)));
}

// The name and callbacks are taken by value because the coroutine outlives the call that started
// it; references could dangle after the first wait.
engine::Task ResourcesLoader::LoadSequence(std::string resourcesName, TemplateCallback resourcesLoaded,
                                           std::function<void(float)> loadProgress) {
  if (loadProgress) loadProgress(0);
  co_await engine::NextFrame{};
  auto t = LoadResources(resourcesName);
  if (loadProgress) loadProgress(1);
  if (resourcesLoaded) resourcesLoaded(t);
}

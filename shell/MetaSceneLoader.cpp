#include "shell/MetaSceneLoader.h"

#include "engine/core/Template.h"

ENGINE_COMPONENT(MetaSceneLoader, "MetaSceneLoader");

void MetaSceneLoader::Load() {
  Loader::Load();
  sceneLoader = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  engine::Ref<MetaSceneLoader> self(this);
  // Done as soon as the scene is built (end of that frame), not one Update later.
  sceneLoader->OnCompleted([self](engine::AsyncOperation&) {
    if (MetaSceneLoader* me = self.Get(); me && !me->isDone) me->Done();
  });
}

void MetaSceneLoader::Update() {
  if (isDone || !sceneLoader) return;
  progress = sceneLoader->progress;
  if (sceneLoader->isDone) Done();
}

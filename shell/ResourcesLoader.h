// Templates packaged with the app (content/templates/PATH.json), at once or in the next frame
// with progress. The asynchronous form runs on the host object "ResourcesLoader", created on
// first use and kept across scene loads.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

class ResourcesLoader : public engine::Component {
 public:
  using TemplateCallback = std::function<void(std::shared_ptr<const engine::Template>)>;

  // The template, or nullptr (logged) when it is missing or broken.
  static std::shared_ptr<const engine::Template> LoadResources(const std::string& resourcesName);
  // The same, answered from a timed sequence after one frame; loadProgress gets 0 until then.
  static void LoadResourcesAsync(const std::string& resourcesName, TemplateCallback resourcesLoaded,
                                 std::function<void(float)> loadProgress = {});

 private:
  static ResourcesLoader* Host();
  engine::Task LoadSequence(std::string resourcesName, TemplateCallback resourcesLoaded,
                            std::function<void(float)> loadProgress);
  static inline engine::Ref<ResourcesLoader> host_;
};

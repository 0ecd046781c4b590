// Creates the platform objects of the build's platform mode as its children: the page bridge of
// a web portal ("VKAPI", "OKAPI", "YAAPI"; the page addresses them by these names) or the
// Facebook web state ("FBAPI"), and, with no web page on this machine, the page's stand-in
// (LocalPortalPage). The ad managers of those modes are made by `adManagerFactory`
// (the ad service installs it; the bridge, or nullptr on MOBILE, is handed over). The controller's
// object is kept across scene loads so the bridges live for the run.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "server/IBuildConfiguration.h"

class APISController : public engine::Component {
 public:
  static inline std::function<void(PlatformMode mode, engine::GameObject* parent, engine::Component* api)>
      adManagerFactory;

  static APISController* Instance();
  void Init(PlatformMode mode);

  void Awake() override;
  void OnDestroy() override;
};

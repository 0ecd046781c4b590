// Creates the platform objects of the build's platform mode as its children: the page bridge of
// a web portal ("VKAPI", "OKAPI", "YAAPI"; the page addresses them by these names) or the
// Facebook web state ("FBAPI"), and, with no web page on this machine, the page's stand-in
// (LocalPortalPage). The ad service makes its managers on first use; with a real page the OK and
// Yandex Games bridges become its portal ad bridges (the page stand-in leaves the ads to the ad
// network's stand-in). The controller's object is kept across scene loads so the bridges live
// for the run.
#pragma once

#include "engine/core/Component.h"
#include "client/IBuildConfiguration.h"

class APISController : public engine::Component {
 public:
  static APISController* Instance();
  void Init(PlatformMode mode);

  void Awake() override;
  void OnDestroy() override;
};

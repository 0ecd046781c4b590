// The version text of the launcher (VersionText): "Version {0}" with the game version and the
// build number in brackets when it is above 0, redrawn when the language changes.
#pragma once

#include "engine/core/Component.h"
#include "shell/ILocalizer.h"

class VersionText : public engine::Component, public ILocalizer {
 public:
  void Start() override { Localize(); }
  void Localize() override;
};

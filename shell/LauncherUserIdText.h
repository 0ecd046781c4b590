// The player's id on the launcher (UserIdText): "UserId" with "{0}" replaced by the profile id,
// redrawn when the language changes; empty before login.
#pragma once

#include "engine/core/Component.h"
#include "shell/ILocalizer.h"

class UserIdText : public engine::Component, public ILocalizer {
 public:
  void Start() override { Localize(); }
  void Update() override;
  void Localize() override;

 private:
  bool shownWithProfile_ = false;
};

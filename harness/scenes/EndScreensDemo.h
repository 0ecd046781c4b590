// The "GameOverDemo", "RestartDemo" and "LevelCompleteDemo" scenes' glue: the game screen over
// the Board scene's level, and at `showFrame` the level end screen named by `screen` (a
// ScreenType name) shown through the screens registry, as the level flow shows it; for
// screenshots of the end screens.
#pragma once

#include <string>

#include "engine/core/Component.h"

class EndScreensDemo : public engine::Component {
 public:
  std::string screen = "GameOver";
  int showFrame = 150;

  template <class V>
  void Fields(V& v) {
    v("screen", screen);
    v("showFrame", showFrame);
  }

  void Update() override;

 private:
  int frames_ = 0;
};

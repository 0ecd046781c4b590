// Drives the shell's demo scene: shows the main screen, queues two popups (the second waits
// behind the first), puts an error message with a "Repeat" button in the info window and
// fills the demo texts with a plural and a timer. Offscreen and headless runs end after
// `quitAfterFrames` frames, so a screenshot run stops by itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Text;
}

class ShellDemo : public engine::Component {
 public:
  int quitAfterFrames = 60;
  int lives = 5;
  int timerSeconds = 3725;

  template <class V>
  void Fields(V& v) {
    v("quitAfterFrames", quitAfterFrames);
    v("lives", lives);
    v("timerSeconds", timerSeconds);
  }

  void Start() override;
  void Update() override;

 private:
  void FillTexts();
  int frames_ = 0;
};

namespace engine {
class Button;
}

// Presses the listed buttons in its first frame, so a demo scene can be shot in a state a
// player reaches with a tap (the settings scene with its language list open).
class PressAtStart : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;
  template <class V>
  void Fields(V& v) {
    v("buttons", buttons);
  }
  void Update() override;

 private:
  bool done_ = false;
};

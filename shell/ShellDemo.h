// Drives the shell's demo scene: shows the main screen, queues two popups (the second waits
// behind the first), puts an error message with a "Repeat" button in the info window and
// fills the demo texts with a plural and a timer. Offscreen and headless runs end after
// `quitAfterFrames` frames, so a screenshot run stops by itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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

// The headless player's hands on the end screens of a level: it buys a continue on the
// game-over screen while the rules let it (the wallet holds the price, or a video is offered),
// and otherwise presses on towards the meta scene (the level-complete tap once it is
// available, the game-over close, the streak warning's exit, the restart screen's button, the level's
// own start screen's leave).
#pragma once

#include <functional>

class EndScreensAutoplay {
 public:
  // The game-over screen is up: buys a continue when allowed and steps until the level runs
  // again; false (nothing bought) when no continue is allowed or it did not come.
  static bool Continue(const std::function<void()>& step, double seconds);
  // The longest Continue waits for the lost level's screen to come.
  static constexpr double kScreenComesSeconds = 3;
  // One press on whatever end screen is shown and waits for it; call every frame until the
  // meta scene is there.
  static void PressOn();
};

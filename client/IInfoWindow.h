// The shell's message window as the server client uses it: a header, a message, a button
// text and an optional action. With an action the window has no close button: the player can
// only press the button.
#pragma once

#include <functional>
#include <string>

class IInfoWindow {
 public:
  virtual ~IInfoWindow() = default;
  virtual void Show(const std::string& header, const std::string& message, const std::string& buttonText,
                    std::function<void()> action) = 0;
};

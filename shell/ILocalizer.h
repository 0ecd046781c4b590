// A component that redraws its texts when the language changes.
#pragma once

class ILocalizer {
 public:
  virtual ~ILocalizer() = default;
  virtual void Localize() = 0;
};

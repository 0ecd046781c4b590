// Base of the launcher's start-up steps. A step is idle (not done, not loading), then loading
// once Load() has run, then done once Done() has run; `progress` goes from 0 to 1 meanwhile.
// A step calls the base Load() first and then starts its work.
#pragma once

#include "engine/core/Component.h"

class Loader : public engine::Component {
 public:
  bool loadingInProcess = false;
  float progress = 0;
  bool isDone = false;

  virtual void Load();
  virtual void Done();
};

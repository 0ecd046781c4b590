// Emptying a container before it is filled again.
#pragma once

#include "engine/core/Transform.h"

class TransformExtensions {
 public:
  // Destroys at once every object below `transform` that is active in the hierarchy (with
  // activeOnly, only those whose own flag is set); inactive ones stay. Returns `transform`.
  static engine::Transform* Clear(engine::Transform* transform, bool activeOnly = false);
};

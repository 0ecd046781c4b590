// A grid layout whose incomplete last line is aligned on its own by the child alignment (for
// example centred under the full rows), where the engine's grid starts it at the first cell.
#pragma once

#include "engine/ui/GridLayoutGroup.h"

class CustomGridLayoutGroup : public engine::GridLayoutGroup {
 public:
  void SetLayoutVertical() override;
};

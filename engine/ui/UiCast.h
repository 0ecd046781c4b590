// `c` as a UI component, or nullptr: dynamic_cast's answer, remembered for each dynamic type
// (the UI walks look at every component of the canvases every frame, and a failed cast
// compares type names all the way down).
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

UiBehaviour* AsUiBehaviour(Component* c);
inline const UiBehaviour* AsUiBehaviour(const Component* c) { return AsUiBehaviour(const_cast<Component*>(c)); }

}  // namespace engine

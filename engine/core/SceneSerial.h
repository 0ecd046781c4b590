// Internal to the engine: a count of changes to what the scenes hold and in what order (objects
// and components made, destroyed, activated, enabled or disabled, moved to another parent, place
// or scene). Lists gathered from a walk of the scenes (the cameras and sprites a frame draws)
// are gathered again when it has moved, and only then.
#pragma once

#include <cstdint>

namespace engine::detail {

inline uint64_t g_sceneSerial = 1;
inline void SceneChanged() { ++g_sceneSerial; }
inline uint64_t SceneSerial() { return g_sceneSerial; }

}  // namespace engine::detail

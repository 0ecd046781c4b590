// Re-binds the materials of skeletal animations that arrived in bundles to the running app's
// shaders. Our renderer has no shaders, so there is nothing to re-bind: the component marks
// the objects that would need it.
#pragma once

#include "engine/core/Component.h"

class SpineMaterialsFixer : public engine::Component {};
class SpineGraphicsMaterialsFixer : public engine::Component {};

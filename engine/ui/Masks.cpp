/*
 * Only registers the two mask components; their classes are complete in the headers.
 */
#include "engine/core/Template.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

ENGINE_COMPONENT(RectMask2D, "RectMask2D");
ENGINE_COMPONENT(Mask, "Mask");

}  // namespace engine

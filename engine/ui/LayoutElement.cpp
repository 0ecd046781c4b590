/*
 * Only registers the component; its accessors are inline in the header.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Template.h"

namespace engine {

ENGINE_COMPONENT(LayoutElement, "LayoutElement");

}  // namespace engine

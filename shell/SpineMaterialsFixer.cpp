/*
 * Registers the two marker components, which have no behaviour of their own.
 */
#include "shell/SpineMaterialsFixer.h"

#include "engine/core/Template.h"

ENGINE_COMPONENT(SpineMaterialsFixer, "SpineMaterialsFixer");
ENGINE_COMPONENT(SpineGraphicsMaterialsFixer, "SpineGraphicsMaterialsFixer");

/*
 * Registers the chip and wall views as components under their class names.
 */
#include "items/BoardItemViews.h"

#include "engine/core/Template.h"
#include "items/PlaidView.h"
#include "items/ShutterView.h"
#include "items/WallView.h"

ENGINE_COMPONENT(ChipView, "ChipView");
ENGINE_COMPONENT(WallView, "WallView");

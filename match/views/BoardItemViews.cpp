/*
 * Registers the chip and wall views as components under their class names.
 */
#include "match/views/BoardItemViews.h"

#include "engine/core/Template.h"
#include "match/views/PlaidView.h"
#include "match/views/ShutterView.h"
#include "match/views/WallView.h"

ENGINE_COMPONENT(ChipView, "ChipView");
ENGINE_COMPONENT(WallView, "WallView");

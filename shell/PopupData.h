// One entry of the popup queue: the type asked for, its registered screen and the data handed
// to its show.
#pragma once

#include <any>

#include "engine/core/Object.h"
#include "shell/ScreenType.h"

class ScreenBase;

struct PopupData {
  ScreenType screenType = ScreenType::None;
  engine::Ref<ScreenBase> screen;
  std::any data;
};

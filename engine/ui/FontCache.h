// SDL_ttf fonts opened by name, style and pixel size, for the text layout and the renderer.
// Engine-internal; game code uses FontLibrary and Text.
#pragma once

#include <SDL_ttf.h>

#include <string_view>

#include "engine/ui/UiEnums.h"

namespace engine::fontcache {

// nullptr when no font file can be opened. The font stays open until FontLibrary::Reset.
TTF_Font* Get(std::string_view name, FontStyle style, int pixelSize);
// Closes every font when many are open. Only between frames' text work: pointers from Get die.
void Trim();

}  // namespace engine::fontcache

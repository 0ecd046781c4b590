// SDL_ttf fonts opened by name, style and pixel size, for the text layout and the renderer.
// Engine-internal; game code uses FontLibrary and Text.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <string_view>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiEnums.h"

namespace engine::fontcache {

// nullptr when no font file can be opened. The font stays open until FontLibrary::Reset.
// A file in one style is one font at every size: Get sets it to `pixelSize`, so code that keeps
// the pointer across other Gets sets its size again with AtSize before each use.
TTF_Font* Get(std::string_view name, FontStyle style, int pixelSize);
// The font from Get set to `pixelSize` (1 to 1000); nullptr stays nullptr.
TTF_Font* AtSize(TTF_Font* font, int pixelSize);
// Sets the direction and script the font's next measure or draw is shaped with (fonts are
// shared, so set both before each use).
void Shape(TTF_Font* font, bool rightToLeft, const char* script);
// The font of a laid-out piece at its pixel size, set up to shape that piece; nullptr as Get.
TTF_Font* ForPiece(const TextPiece& piece);
// While one lives, fonts opened to measure trial sizes (a best fit's search) are closed again
// when it ends; a size the text then draws at is opened anew.
class TrialScope {
 public:
  TrialScope();
  ~TrialScope();
  TrialScope(const TrialScope&) = delete;
  TrialScope& operator=(const TrialScope&) = delete;
};
// How many fonts are open (memory figures, tests).
size_t OpenFonts();
// Closes every font when many are open. Only between frames' text work: pointers from Get die.
void Trim();

}  // namespace engine::fontcache

// Draws the canvases as a Graphics pass, after the cameras: images (with their sprites as
// SDL textures) and texts (each kept as one texture until its string, size, colour or look
// changes), clipped by masks, faded by canvas groups. Headless runs never draw. The textures
// and counts belong to the running Engine (its UI renderer service).
#pragma once

#include <cstddef>

namespace engine {

class IDrawSurface;

class UiRenderer {
 public:
  static void Draw(IDrawSurface& surface);
  // Forgets every texture without destroying it (their renderer frees them).
  static void Reset();
  // Texts turned into pictures so far, and pictures kept now.
  static size_t TextRasterCount();
  static size_t CachedTexts();
};

}  // namespace engine

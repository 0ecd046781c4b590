// Drawing a frame: the order sprite renderers are drawn in, the cameras that draw them, and
// the passes later layers (the UI) add on top. Backends that draw call RenderFrame once a
// frame in the Render phase; a headless run never does.
//
// Draw order: sorting layer (SortingLayers order), then sorting order, then hierarchy order
// (loaded scenes in load order, then the persistent scene; depth first, parents first).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer;
class Camera;

// Something a frame is drawn into. Coordinates are screen pixels, origin bottom-left, y up.
class IDrawSurface {
 public:
  virtual ~IDrawSurface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Clear(Color c) = 0;
  virtual void FillRect(Vector2 min, Vector2 max, Color c) = 0;
  // Draws a sprite whose pivot lands on `at`, `sizePx` big, turned `degrees` counter-clockwise
  // about the pivot, mirrored as asked and tinted (colour times the sprite's pixels).
  virtual void DrawSprite(std::string_view sprite, Vector2 at, Vector2 sizePx, float degrees, bool flipX,
                          bool flipY, Color tint) = 0;
  // The SDL_Renderer behind this surface, for engine code that draws more (text, tools).
  virtual void* NativeRenderer() = 0;
};

class Graphics {
 public:
  // Enabled sprite renderers on active objects whose object layer is in `cullingMask`, in
  // draw order (back to front).
  static std::vector<SpriteRenderer*> DrawOrder(uint32_t cullingMask = 0xFFFFFFFFu);
  // Enabled cameras on active objects by depth (lowest first; equal depths in hierarchy order).
  static std::vector<Camera*> CamerasInDrawOrder();

  // Draws every camera's view, then each pass by its order. With no camera the frame is black.
  static void RenderFrame(IDrawSurface& surface);
  // Draws what `camera` sees.
  static void RenderCamera(Camera& camera, IDrawSurface& surface);

  // A pass draws after the cameras; lower orders first. Returns an id for RemovePass.
  static uint64_t AddPass(int order, std::function<void(IDrawSurface&)> pass);
  static void RemovePass(uint64_t id);
};

}  // namespace engine

// Drawing a frame: the order sprite renderers are drawn in, the cameras that draw them, and
// the passes later layers (the UI) add on top. Backends that draw call RenderFrame once a
// frame in the Render phase; a headless run never does.
//
// Draw order: sorting layer (SortingLayers order), then sorting order, then hierarchy order
// (loaded scenes in load order, then the persistent scene; depth first, parents first).
//
// A frame: every camera by depth draws its sprites up to the "UI" layer; then the passes
// below kOverUiOrder (particles, and the UI's, which draws the screen-space camera canvases
// and then the overlay ones); then every camera by depth draws its sprites on the layers
// above "UI" (SortingLayers::FirstAboveUi), so they fly over the canvases; then the
// remaining passes (ImGui).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer;
class Camera;

// A rectangle of screen pixels, origin bottom-left, y up: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Intersects(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  PixelRect Union(const PixelRect& o) const;
  PixelRect Intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// The pixels a sprite drawn as IDrawSurface::DrawSprite says can touch (its turned rectangle's
// bounds, a pixel more on each side for the renderer's rounding).
PixelRect SpriteBounds(Vector2 at, Vector2 sizePx, Vector2 pivot, float degrees, bool flipX, bool flipY);

// What a frame would draw, reduced to a 64-bit value: two frames with equal signatures draw the
// same pixels. Code that draws through the SDL renderer itself adds what its picture depends
// on; Invalidate() says "draw this frame whatever the value".
//
// Drawing calls with known bounds are also kept one by one (AddDrawn), so that a frame whose
// other content is unchanged can be redrawn only where those calls differ.
class FrameSignature {
 public:
  void Add(const void* data, size_t size);
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>, "hash fields one by one");
    Add(&value, sizeof value);
  }
  void Add(std::string_view text) {
    Add(text.size());
    Add(text.data(), text.size());
  }
  void Add(Color c) {
    Add(c.r), Add(c.g), Add(c.b), Add(c.a);
  }
  void Add(Vector2 v) {
    Add(v.x), Add(v.y);
  }
  // One drawing call, `call` being the hash of its arguments, whose pixels stay inside `box`.
  void AddDrawn(uint64_t call, PixelRect box);
  void Invalidate() { forced_ = true; }
  // Calls added after this are told apart from equal ones before it (a pass ran between).
  void Barrier() { ++segment_; }
  // For code that cannot draw under a clip: the frame, when drawn, is drawn whole.
  void NeedWholeFrame() { whole_ = true; }

  // Everything added, the calls in order included.
  uint64_t Value() const;
  // What was added with Add alone.
  uint64_t Unbounded() const { return hash_; }
  bool Forced() const { return forced_; }
  bool WholeFrame() const { return whole_; }

  struct Drawn {
    uint64_t call;
    PixelRect box;
  };
  const std::vector<Drawn>& drawn() const { return drawn_; }
  std::vector<Drawn> TakeDrawn() { return std::move(drawn_); }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
  uint64_t calls_ = 0x84222325cbf29ce4ull;
  std::vector<Drawn> drawn_;
  uint64_t segment_ = 0;
  bool forced_ = false;
  bool whole_ = false;
};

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
  // nullptr while a frame is only being signed.
  virtual void* NativeRenderer() = 0;
  // The SDL_Renderer that textures for later frames are made with, also while a frame is only
  // being signed (nullptr where there is none).
  virtual void* PictureRenderer() { return NativeRenderer(); }
  // Set while the frame is only being signed (see Graphics::RenderFrameIfChanged): calls above
  // add to it and draw nothing, and code that draws through NativeRenderer() adds what it
  // would draw here instead.
  virtual FrameSignature* Signature() { return nullptr; }
  // Limits drawing to `clip` (nullptr: the whole surface), Clear included. False when this
  // surface cannot, so the caller draws whole frames.
  virtual bool SetClip(const PixelRect* clip) {
    (void)clip;
    return false;
  }
};

// The parts of a surface to draw again: a few rectangles that never overlap. A box that
// overlaps an area adds only what lies outside it; boxes close together are joined when that
// costs little more drawing; past kMaxRects, boxes join the area they grow least.
struct ChangedAreas {
  static constexpr size_t kMaxRects = 32;
  std::vector<PixelRect> rects;
  void Add(PixelRect box) { Add(box, 0); }
  long long Area() const;

 private:
  void Add(PixelRect box, int depth);
};

// What a surface showed last, for RenderFrameIfChanged.
struct ShownFrame {
  uint64_t signature = 0;
  bool valid = false;  // false: nothing is known to be on the surface
  // For redrawing only what changed: the unbounded part of the signature and the calls shown.
  uint64_t unbounded = 0;
  std::vector<FrameSignature::Drawn> drawn;
  // How many pixels the last drawing covered (the whole surface, or the changed parts), and
  // where (y up; one rectangle, the whole surface, when drawn whole).
  long long lastDrawnPixels = 0;
  std::vector<PixelRect> lastDrawnAreas;
};

class Graphics {
 public:
  // Enabled sprite renderers on active objects whose object layer is in `cullingMask`, in
  // draw order (back to front).
  static std::vector<SpriteRenderer*> DrawOrder(uint32_t cullingMask = 0xFFFFFFFFu);
  // Enabled cameras on active objects by depth (lowest first; equal depths in hierarchy order).
  static std::vector<Camera*> CamerasInDrawOrder();
  // What Camera::main() returns. The camera and sprite lists behind these calls and the frame
  // are kept from one call to the next and gathered again only after the scenes changed
  // (objects or components made, destroyed, activated, enabled, moved).
  static Camera* MainCamera();

  // Draws every camera's view, then each pass by its order, the sprites above the UI among
  // them (see the top of this file). With no camera the frame is black.
  static void RenderFrame(IDrawSurface& surface);
  // Signs the frame first (the same walk, drawing nothing) and draws it only when the
  // signature differs from what `shown` holds, when one is forced, or when `shown` is not
  // valid. Returns whether it drew; the caller presents only then. Passes that draw through
  // the SDL renderer must sign through IDrawSurface::Signature() (the UI and ImGui do).
  // With `partial`, for a surface that keeps its pixels between frames: when only calls with
  // known bounds changed, draws only inside the bounds of what changed (see ChangedBounds).
  static bool RenderFrameIfChanged(IDrawSurface& surface, ShownFrame& shown, bool partial = false);
  // The pixels of `screen` two frames' calls differ in: calls that are in one frame and not the
  // other, and calls drawn in another order than before. Empty when both draw the same calls.
  static ChangedAreas ChangedBounds(const std::vector<FrameSignature::Drawn>& before,
                                    const std::vector<FrameSignature::Drawn>& now, PixelRect screen);
  // The signature of what RenderFrame would draw into `surface` now.
  static FrameSignature Sign(IDrawSurface& surface);
  // Counts frames signed or drawn: a sign and the drawing that follows it in
  // RenderFrameIfChanged share one number, so passes can keep what they gathered to sign.
  static uint64_t FrameSerial();
  // Whether the last frame was signed and found to show what the one before it showed (false
  // after a frame that was drawn, and where frames are not signed: headless).
  static bool LastFrameUnchanged();
  // Whether the last frame left the pixels around `screen` (y up) as they were: it showed what
  // the one before showed, or it was signed and found to change only areas away from it.
  static bool LastFrameUnchangedAt(Vector2 screen);
  // The signature being made while a frame is signed, else nullptr (for passes that only get
  // the SDL renderer).
  static FrameSignature* Signing();
  // Camera::main(), found by the walk of the frame being signed or drawn (passes ask for it
  // once per area drawn); outside a frame, Camera::main() itself.
  static Camera* FrameMainCamera();
  // Draws what `camera` sees, every layer.
  static void RenderCamera(Camera& camera, IDrawSurface& surface);

  // The UI's pass order, and the order before which the sprites above the UI are drawn.
  static constexpr int kUiPassOrder = 100;
  static constexpr int kOverUiOrder = 1000;

  // A pass draws after the cameras; lower orders first. Returns an id for RemovePass. A pass
  // that throws is logged and the frame goes on (and is drawn again next time).
  static uint64_t AddPass(int order, std::function<void(IDrawSurface&)> pass);
  static void RemovePass(uint64_t id);
};

}  // namespace engine

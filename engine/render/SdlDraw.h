// SDL side of drawing, for the backends and engine code that draws: sprite images as SDL
// surfaces, a draw surface over an SDL_Renderer, and PNG screenshots. Game code includes
// Graphics.h instead.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Graphics.h"

namespace engine {

struct Sprite;

// The sprite's pixels (RGBA, decoded from its PNG or drawn as a placeholder), cached until
// SpriteLibrary::Clear. Owned by the library; nullptr only if SDL cannot make a surface.
SDL_Surface* SpriteSurface(const Sprite& sprite);
// Frees the decoded pictures no frame asked for lately (call between frames: the pointers
// SpriteSurface returned may go).
void DropUndrawnSpriteSurfaces();

// Draws into an SDL_Renderer (the window's, or a software renderer over a surface). Keeps a
// texture per sprite for that renderer.
class SdlDrawSurface final : public IDrawSurface {
 public:
  explicit SdlDrawSurface(SDL_Renderer* renderer);
  ~SdlDrawSurface() override;
  SdlDrawSurface(const SdlDrawSurface&) = delete;
  SdlDrawSurface& operator=(const SdlDrawSurface&) = delete;

  int Width() const override;
  int Height() const override;
  void Clear(Color c) override;
  void FillRect(Vector2 min, Vector2 max, Color c) override;
  void DrawSprite(std::string_view sprite, Vector2 at, Vector2 sizePx, float degrees, bool flipX, bool flipY,
                  Color tint) override;
  void* NativeRenderer() override { return renderer_; }
  bool SetClip(const PixelRect* clip) override;

  // Drops every texture (they are made again on next use).
  void DropTextures();
  // Textures kept: plain ones (one per sprite drawn turned, flipped or too large to keep
  // scaled) and scaled, tinted copies.
  size_t PlainTextureCount() const { return textures_.size(); }
  size_t ScaledTextureCount() const { return scaled_.size(); }

  // For an unturned, unflipped sprite far larger than the screen: the texels under the screen
  // as `part` and `dst` narrowed to them. False (nothing changed) for any other draw.
  static bool VisiblePart(SDL_Texture* tex, float screenW, float screenH, SDL_FRect& dst, SDL_Rect& part);

 private:
  // Drops what was made from an older state of the sprite library.
  void FollowLibrary();
  SDL_Texture* TextureFor(const Sprite& sprite);
  // The sprite scaled to w x h with the tint applied, for a software renderer (nullptr: draw
  // the plain texture instead). Kept, least used dropped, within kMaxScaledPixels.
  SDL_Texture* ScaledFor(const Sprite& sprite, int w, int h, Color tint);
  void DropLeastUsedScaled();
  // Drops the copies no frame has drawn for kKeepFrames (a size that a sprite only passes
  // through, as a growing spark's): run once every kSweepEvery copies made.
  void DropUnusedScaled();

  // By the library's record of the sprite, which stays put until the library's version moves
  // (every cache here is dropped then): no name is copied or hashed per draw.
  struct ScaledKey {
    const Sprite* sprite;
    int w, h;
    uint32_t tint;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
      return std::hash<const void*>{}(k.sprite) ^ (static_cast<size_t>(k.w) * 0x9E3779B1u) ^
             (static_cast<size_t>(k.h) << 20) ^ (static_cast<size_t>(k.tint) * 0x85EBCA77u);
    }
  };
  struct Scaled {
    SDL_Texture* tex;
    uint64_t lastUse;
    uint64_t lastFrame;  // Graphics::FrameSerial() when last drawn
    size_t pixels;
  };
  // A full-screen picture at 1080x1920 (a location's ground) fits, so it is not scaled again
  // every frame.
  static constexpr int kMaxScaledSide = 2048;
  static constexpr size_t kMaxScaledPixels = size_t{4} << 20;
  static constexpr uint64_t kKeepFrames = 120;
  static constexpr int kSweepEvery = 64;
  int madeSinceSweep_ = 0;
  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  size_t scaledPixels_ = 0;
  uint64_t useClock_ = 0;
  bool software_ = false;

  SDL_Renderer* renderer_;
  bool clipped_ = false;
  PixelRect clip_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
  uint32_t libraryVersion_ = 0;
};

// Writes the surface as a PNG: to a temporary file in the same folder, then renamed over
// `path`, so a failed write leaves no half file. Creates missing folders. False with a reason.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine

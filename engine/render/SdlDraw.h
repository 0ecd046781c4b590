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

// Draws into an SDL_Renderer (the window's, or a software renderer over a surface). Keeps a
// texture per sprite for that renderer.
class SdlDrawSurface final : public IDrawSurface {
 public:
  explicit SdlDrawSurface(SDL_Renderer* renderer) : renderer_(renderer) {}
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

  // Drops every texture (they are made again on next use).
  void DropTextures();

 private:
  SDL_Texture* TextureFor(const Sprite& sprite);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
  uint32_t libraryVersion_ = 0;
};

// Writes the surface as a PNG: to a temporary file in the same folder, then renamed over
// `path`, so a failed write leaves no half file. Creates missing folders. False with a reason.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine

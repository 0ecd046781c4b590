#include "engine/render/SdlDraw.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

SdlDrawSurface::~SdlDrawSurface() { DropTextures(); }

void SdlDrawSurface::DropTextures() {
  for (auto& [name, tex] : textures_)
    if (tex) SDL_DestroyTexture(tex);
  textures_.clear();
}

int SdlDrawSurface::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlDrawSurface::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlDrawSurface::Clear(Color c) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(renderer_);
}

void SdlDrawSurface::FillRect(Vector2 min, Vector2 max, Color c) {
  float h = static_cast<float>(Height());
  SDL_FRect r{min.x, h - max.y, max.x - min.x, max.y - min.y};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderFillRectF(renderer_, &r);
}

SDL_Texture* SdlDrawSurface::TextureFor(const Sprite& sprite) {
  if (libraryVersion_ != SpriteLibrary::Version()) {
    DropTextures();
    libraryVersion_ = SpriteLibrary::Version();
  }
  if (auto it = textures_.find(sprite.name); it != textures_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  if (SDL_Surface* s = SpriteSurface(sprite)) {
    tex = SDL_CreateTextureFromSurface(renderer_, s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    else Log("Cannot make a texture for sprite '" + sprite.name + "': " + SDL_GetError());
  }
  textures_[sprite.name] = tex;  // a failure is remembered, not retried every frame
  return tex;
}

void SdlDrawSurface::DrawSprite(std::string_view name, Vector2 at, Vector2 sizePx, float degrees, bool flipX,
                                bool flipY, Color tint) {
  if (tint.a <= 0 || sizePx.x <= 0 || sizePx.y <= 0) return;
  const Sprite& sprite = SpriteLibrary::Get(name);
  SDL_Texture* tex = TextureFor(sprite);
  if (!tex) return;
  float h = static_cast<float>(Height());
  // The pivot as a point of the destination rectangle, in SDL's y-down terms.
  SDL_FPoint centre{sprite.pivot.x * sizePx.x, (1 - sprite.pivot.y) * sizePx.y};
  if (flipX) centre.x = sizePx.x - centre.x;
  if (flipY) centre.y = sizePx.y - centre.y;
  SDL_FRect dst{at.x - centre.x, (h - at.y) - centre.y, sizePx.x, sizePx.y};
  SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(tex, Byte(tint.a));
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise on a y-down screen; ours is counter-clockwise on a y-up one.
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -degrees, &centre, static_cast<SDL_RendererFlip>(flip));
}

bool SaveSurfacePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (!surface) {
    error = "nothing has been drawn to save";
    return false;
  }
  namespace fs = std::filesystem;
  fs::path target(path);
  if (target.has_parent_path() && !Paths::CreateFolders(target.parent_path().string())) {
    error = "cannot create the folder " + target.parent_path().string();
    return false;
  }
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  if (IMG_SavePNG(surface, tmp.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    std::error_code ec;
    fs::remove(tmp, ec);
    return false;
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace engine

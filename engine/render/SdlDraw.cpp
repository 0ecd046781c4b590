#include "engine/render/SdlDraw.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>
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

SdlDrawSurface::SdlDrawSurface(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlDrawSurface::DropTextures() {
  for (auto& [name, tex] : textures_)
    if (tex) SDL_DestroyTexture(tex);
  textures_.clear();
  for (auto& [key, e] : scaled_) SDL_DestroyTexture(e.tex);
  scaled_.clear();
  scaledPixels_ = 0;
  madeSinceSweep_ = 0;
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

bool SdlDrawSurface::SetClip(const PixelRect* clip) {
  // SDL takes an empty rectangle for "no clip": an empty clip is refused.
  if (clip && clip->Empty()) return false;
  if (!clip) {
    clipped_ = false;
    return SDL_RenderSetClipRect(renderer_, nullptr) == 0;
  }
  SDL_Rect r{clip->x0, Height() - clip->y1, clip->x1 - clip->x0, clip->y1 - clip->y0};
  if (SDL_RenderSetClipRect(renderer_, &r) != 0) return false;
  clipped_ = true;
  clip_ = *clip;
  return true;
}

void SdlDrawSurface::Clear(Color c) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  if (!clipped_) {
    SDL_RenderClear(renderer_);
    return;
  }
  // SDL clears the whole target whatever the clip: fill the clip instead.
  SDL_Rect r{clip_.x0, Height() - clip_.y1, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0};
  SDL_RenderFillRect(renderer_, &r);
}

void SdlDrawSurface::FillRect(Vector2 min, Vector2 max, Color c) {
  float h = static_cast<float>(Height());
  SDL_FRect r{min.x, h - max.y, max.x - min.x, max.y - min.y};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlDrawSurface::FollowLibrary() {
  if (libraryVersion_ == SpriteLibrary::Version()) return;
  DropTextures();
  libraryVersion_ = SpriteLibrary::Version();
}

SDL_Texture* SdlDrawSurface::TextureFor(const Sprite& sprite) {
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

SDL_Texture* SdlDrawSurface::ScaledFor(const Sprite& sprite, int w, int h, Color tint) {
  if (w <= 0 || h <= 0 || w > kMaxScaledSide || h > kMaxScaledSide) return nullptr;
  const uint8_t mod[4] = {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  ScaledKey key{&sprite, w, h, static_cast<uint32_t>(mod[0] | mod[1] << 8 | mod[2] << 16 | mod[3] << 24)};
  ++useClock_;
  const uint64_t frame = Graphics::FrameSerial();
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUse = useClock_;
    it->second.lastFrame = frame;
    return it->second.tex;
  }
  SDL_Surface* src = SpriteSurface(sprite);
  if (!src) return nullptr;
  // Scaled straight into the texture's own pixels (a software texture is a surface, locked
  // in place): no picture in between, no copy of it.
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!tex) return nullptr;
  void* texPixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &texPixels, &pitch) != 0) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormatFrom(texPixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  bool ok = made != nullptr;
  // The same nearest-pixel scaling the renderer does, then the tint as its colour and alpha
  // modulation would apply it.
  SDL_BlendMode was = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(src, &was);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  ok = ok && SDL_BlitScaled(src, nullptr, made, nullptr) == 0;
  SDL_SetSurfaceBlendMode(src, was);
  if (ok && key.tint != 0xFFFFFFFFu) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(made->pixels) + y * made->pitch);
      for (int x = 0; x < w; ++x) {
        uint32_t p = row[x];
        uint32_t a = (p >> 24) * mod[3] / 255, r = ((p >> 16) & 0xFF) * mod[0] / 255;
        uint32_t g = ((p >> 8) & 0xFF) * mod[1] / 255, b = (p & 0xFF) * mod[2] / 255;
        row[x] = a << 24 | r << 16 | g << 8 | b;
      }
    }
  }
  // A copy opaque in every pixel is copied without blending, which a software renderer does
  // per pixel (the ground under a scene, a panel).
  bool opaque = ok;
  for (int y = 0; opaque && y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(made->pixels) + y * made->pitch);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  if (made) SDL_FreeSurface(made);
  SDL_UnlockTexture(tex);
  if (!ok) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  scaledPixels_ += static_cast<size_t>(w) * h;
  scaled_[key] = {tex, useClock_, frame, static_cast<size_t>(w) * h};
  if (++madeSinceSweep_ >= kSweepEvery) DropUnusedScaled();
  if (scaledPixels_ > kMaxScaledPixels) DropLeastUsedScaled();
  return tex;
}

void SdlDrawSurface::DropUnusedScaled() {
  madeSinceSweep_ = 0;
  const uint64_t now = Graphics::FrameSerial();
  if (now <= kKeepFrames) return;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (it->second.lastFrame + kKeepFrames < now) {
      scaledPixels_ -= it->second.pixels;
      SDL_DestroyTexture(it->second.tex);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlDrawSurface::DropLeastUsedScaled() {
  // Oldest first, down to half the budget.
  std::vector<std::pair<uint64_t, ScaledKey>> byUse;
  byUse.reserve(scaled_.size());
  for (const auto& [key, e] : scaled_) byUse.emplace_back(e.lastUse, key);
  std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [use, key] : byUse) {
    if (scaledPixels_ <= kMaxScaledPixels / 2 || use == useClock_) break;
    auto it = scaled_.find(key);
    scaledPixels_ -= it->second.pixels;
    SDL_DestroyTexture(it->second.tex);
    scaled_.erase(it);
  }
}

bool SdlDrawSurface::VisiblePart(SDL_Texture* tex, float screenW, float screenH, SDL_FRect& dst, SDL_Rect& part) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  // Only a sprite far larger than the screen: SDL's software renderer scales one that crosses
  // the screen's edge into a picture of its whole size first, every draw.
  if (tw <= 0 || th <= 0 || dst.w * dst.h <= 4 * screenW * screenH) return false;
  const float sx = dst.w / static_cast<float>(tw), sy = dst.h / static_cast<float>(th);
  // The texels under the screen, whole ones, counted from the rectangle's left and top.
  int u0 = std::max(0, static_cast<int>(std::floor(-dst.x / sx)));
  int u1 = std::min(tw, static_cast<int>(std::ceil((screenW - dst.x) / sx)));
  int v0 = std::max(0, static_cast<int>(std::floor(-dst.y / sy)));
  int v1 = std::min(th, static_cast<int>(std::ceil((screenH - dst.y) / sy)));
  if (u1 <= u0 || v1 <= v0) return false;
  part = {u0, v0, u1 - u0, v1 - v0};
  dst = {dst.x + u0 * sx, dst.y + v0 * sy, (u1 - u0) * sx, (v1 - v0) * sy};
  return true;
}

void SdlDrawSurface::DrawSprite(std::string_view name, Vector2 at, Vector2 sizePx, float degrees, bool flipX,
                                bool flipY, Color tint) {
  if (tint.a <= 0 || sizePx.x <= 0 || sizePx.y <= 0) return;
  FollowLibrary();
  const Sprite& sprite = SpriteLibrary::Get(name);
  if (clipped_ && !SpriteBounds(at, sizePx, sprite.pivot, degrees, flipX, flipY).Intersects(clip_)) return;
  float h = static_cast<float>(Height());
  // The pivot as a point of the destination rectangle, in SDL's y-down terms.
  SDL_FPoint centre{sprite.pivot.x * sizePx.x, (1 - sprite.pivot.y) * sizePx.y};
  if (flipX) centre.x = sizePx.x - centre.x;
  if (flipY) centre.y = sizePx.y - centre.y;
  SDL_FRect dst{at.x - centre.x, (h - at.y) - centre.y, sizePx.x, sizePx.y};
  if (degrees == 0 && !flipX && !flipY && software_) {
    // SDL's software blend of a scaled, tinted sprite costs several times a plain one: keep the
    // sprite scaled and tinted as drawn, and copy that. The plain texture is made only when a
    // sprite is drawn some other way (a copy of every sprite's pixels otherwise unused).
    // Both edges cut down to whole pixels, where SDL cuts a rectangle's corner: sprites that
    // meet leave no gap (cutting the width down on its own would).
    const int x0 = static_cast<int>(std::floor(dst.x)), y0 = static_cast<int>(std::floor(dst.y));
    SDL_Rect at{x0, y0, static_cast<int>(std::floor(dst.x + dst.w)) - x0, static_cast<int>(std::floor(dst.y + dst.h)) - y0};
    if (SDL_Texture* ready = ScaledFor(sprite, at.w, at.h, tint)) {
      SDL_RenderCopy(renderer_, ready, nullptr, &at);
      return;
    }
  }
  SDL_Texture* tex = TextureFor(sprite);
  if (!tex) return;
  SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(tex, Byte(tint.a));
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_Rect part{};
  const bool cut = degrees == 0 && !flipX && !flipY && VisiblePart(tex, static_cast<float>(Width()), h, dst, part);
  // SDL turns clockwise on a y-down screen; ours is counter-clockwise on a y-up one.
  SDL_RenderCopyExF(renderer_, tex, cut ? &part : nullptr, &dst, -degrees, &centre, static_cast<SDL_RendererFlip>(flip));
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

#include "engine/ui/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ServiceState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

struct Tex {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  // no pixel to blend: drawn at full alpha it is a plain copy
};

// An image made up at one size in its colour: the sprite, the size, sliced or whole (with the
// borders and the centre), the colour's red, green and blue.
struct SlicedKey {
  uint32_t sprite = 0;
  int w = 0, h = 0;
  bool sliced = true;
  SliceBorder border;
  bool fillCenter = true;
  uint32_t rgb = 0xFFFFFF;
  bool operator==(const SlicedKey&) const = default;
};
struct SlicedKeyHash {
  size_t operator()(const SlicedKey& k) const {
    size_t v = std::hash<uint64_t>()((static_cast<uint64_t>(k.sprite) << 32) ^ (static_cast<uint64_t>(k.w) << 16) ^
                                     static_cast<uint64_t>(k.h) ^ (k.fillCenter ? 1ull << 63 : 0) ^
                                     (k.sliced ? 1ull << 62 : 0) ^ (static_cast<uint64_t>(k.rgb) << 36));
    for (float f : {k.border.left, k.border.bottom, k.border.right, k.border.top})
      v = v * 1000003u ^ std::hash<float>()(f);
    return v;
  }
};

struct TextLook;
struct TextEntry {
  Text::LayoutInputs inputs;
  std::unique_ptr<TextLook> look;
  Tex tex;
  uint64_t lastFrame = 0;
  uint64_t serial = 0;  // which picture it holds
};

// The element's corners on screen in SDL terms (y down): bl, tl, tr, br.
struct Quad {
  SDL_FPoint bl, tl, tr, br;
  bool axisAligned = false;
  float width() const { return std::hypot(br.x - bl.x, br.y - bl.y); }
  float height() const { return std::hypot(tl.x - bl.x, tl.y - bl.y); }
  SDL_FPoint At(float u, float v) const {
    return {bl.x + u * (br.x - bl.x) + v * (tl.x - bl.x), bl.y + u * (br.y - bl.y) + v * (tl.y - bl.y)};
  }
};

// One graphic to draw this frame, as the walk over the canvases found it.
struct Item {
  const Graphic* graphic;
  bool image;
  Quad q;
  Color color;  // images: colour times tint and group alpha; texts: the tint
  float alpha;  // texts: the group alpha
  bool clipped;
  SDL_Rect clip;
};

struct State {
  SDL_Renderer* renderer = nullptr;
  uint32_t spriteVersion = 0;
  // Each sprite's texture and a number for it (the key of its scaled copies).
  std::unordered_map<std::string, Tex> sprites;
  std::unordered_map<std::string, uint32_t> spriteIds;
  std::unordered_map<std::string, std::pair<int, int>> sizes;  // see PictureSize
  // Sprites already scaled to the size an element draws them at: a software renderer copies
  // those far faster than it scales every frame. Keyed by sprite number and size.
  std::unordered_map<uint64_t, Tex> scaled;
  // Sliced images already made up at the size they are drawn at: one copy a frame, not nine.
  std::unordered_map<SlicedKey, Tex, SlicedKeyHash> sliced;
  size_t slicedPixels = 0;
  std::unordered_map<uint64_t, TextEntry> texts;
  uint64_t frame = 0;
  size_t rasters = 0;
  uint64_t textSerial = 0;
  // What the last walk found, and the frame serial it was made for.
  std::vector<Item> items;
  uint64_t itemsSerial = 0;
  bool itemsValid = false;
  float itemsW = 0, itemsH = 0;  // the surface they were gathered for
  // Scratch buffers of the geometry calls, kept between frames.
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
};
// The running Engine's textures and the last walk. Its textures belong to their renderer,
// which frees them.
State& S() { return detail::ServiceState<State>(); }
const State* FindState() { return detail::FindServiceState<State>(); }

uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

void DestroyTex(Tex& t) {
  if (t.tex) SDL_DestroyTexture(t.tex);
  t = {};
}

uint32_t SpriteId(const std::string& name) {
  State& s = S();
  if (auto it = s.spriteIds.find(name); it != s.spriteIds.end()) return it->second;
  uint32_t id = static_cast<uint32_t>(s.spriteIds.size());
  s.spriteIds.emplace(name, id);
  return id;
}

// Whether every pixel of a surface is fully opaque (one without alpha always is).
bool Opaque(SDL_Surface* surf) {
  if (!surf->format->Amask) return true;
  if (surf->format->BytesPerPixel != 4 || SDL_LockSurface(surf) != 0) return false;
  const uint32_t amask = surf->format->Amask;
  bool all = true;
  for (int y = 0; y < surf->h && all; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch);
    for (int x = 0; x < surf->w; ++x)
      if ((row[x] & amask) != amask) {
        all = false;
        break;
      }
  }
  SDL_UnlockSurface(surf);
  return all;
}

// Copies a made-up picture in the image's colour; an opaque one at full alpha without blending,
// which a software renderer does per pixel.
void CopyTinted(SDL_Renderer* r, const Tex& t, const SDL_Rect& dst, Color c) {
  SDL_SetTextureColorMod(t.tex, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t.tex, Byte(c.a));
  SDL_SetTextureBlendMode(t.tex, t.opaque && Byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(r, t.tex, nullptr, &dst);
}

// A texture of the surface in the pixel order the frame uses: a software renderer blends
// same-order pixels on its fast path and swaps channels per pixel otherwise.
SDL_Texture* FrameOrderTexture(SDL_Renderer* r, SDL_Surface* surf) {
  if (surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, conv);
      SDL_FreeSurface(conv);
      return t;
    }
  }
  return SDL_CreateTextureFromSurface(r, surf);
}

Tex SpriteTexture(const std::string& name) {
  State& s = S();
  if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
  Tex t;
  const Sprite& sp = SpriteLibrary::Get(name);
  if (SDL_Surface* surf = SpriteSurface(sp)) {
    t.tex = FrameOrderTexture(s.renderer, surf);
    t.w = surf->w;
    t.h = surf->h;
    if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
  }
  s.sprites[name] = t;
  return t;
}

constexpr size_t kMaxScaled = 768;


// The whole sprite at exactly w x h pixels, made once (bilinear) and kept.
Tex ScaledSpriteTexture(const std::string& name, int w, int h) {
  State& s = S();
  // Sizes are at most 4096 (13 bits each).
  uint64_t key = (static_cast<uint64_t>(SpriteId(name)) << 32) | (static_cast<uint64_t>(w) << 16) | static_cast<uint64_t>(h);
  if (auto it = s.scaled.find(key); it != s.scaled.end()) return it->second;
  if (s.scaled.size() >= kMaxScaled) {
    for (auto& [k, t] : s.scaled) DestroyTex(t);
    s.scaled.clear();
  }
  Tex t;
  const Sprite& sp = SpriteLibrary::Get(name);
  SDL_Surface* src = SpriteSurface(sp);
  if (src && w > 0 && h > 0) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, src->format->format);
    if (dst) {
      bool ok = src->format->BytesPerPixel == 4 && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
      if (!ok) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        ok = SDL_BlitScaled(src, nullptr, dst, nullptr) == 0;
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
      }
      if (ok) {
        t.tex = FrameOrderTexture(s.renderer, dst);
        t.w = w;
        t.h = h;
        t.opaque = Opaque(dst);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
      }
      SDL_FreeSurface(dst);
    }
  }
  s.scaled[key] = t;
  return t;
}

// A quad of an image: where in the element's rectangle (u, v from its bottom-left, 0..1) and
// which part of the texture (s, t from the texture's bottom-left, 0..1).
struct Piece {
  float u0, v0, u1, v1;
  float s0, t0, s1, t1;
};

// At most the nine pieces of a sliced image.
struct Pieces {
  Piece at[9];
  int count = 0;
  void push_back(const Piece& p) { at[count++] = p; }
  bool empty() const { return count == 0; }
  const Piece* begin() const { return at; }
  const Piece* end() const { return at + count; }
};

// Whole-pixel edges of pieces laid over `n` pixels from `origin`: each edge rounded on its own.
int EdgePx(float origin, float u, float n) { return static_cast<int>(std::lround(origin + u * n)); }

// Larger ones are drawn piece by piece. A full-screen panel fits: a software renderer copying
// a stretched piece under a clip samples it otherwise than unclipped (a thin clip may get
// nothing), so frames drawn in part would differ from whole ones.
constexpr int kMaxSlicedPixels = 4 << 20;
constexpr size_t kMaxSlicedTotal = 4u << 20;  // pixels of all made-up sliced images together

// The pieces of a sprite made up into one picture of w x h pixels (nearest or bilinear like the
// renderer's own copies) with the colour's red, green and blue multiplied in, kept for the next
// frames: a software renderer copies it without modulating each pixel.
Tex SlicedTexture(const Image& img, const Pieces& pieces, int w, int h, Color c, bool sliced) {
  State& s = S();
  const uint32_t rgb = static_cast<uint32_t>(Byte(c.r)) << 16 | static_cast<uint32_t>(Byte(c.g)) << 8 | Byte(c.b);
  SlicedKey key{SpriteId(img.sprite), w, h, sliced, sliced ? img.border : SliceBorder{}, sliced ? img.fillCenter : true, rgb};
  if (auto it = s.sliced.find(key); it != s.sliced.end()) return it->second;
  if (s.slicedPixels + static_cast<size_t>(w) * static_cast<size_t>(h) > kMaxSlicedTotal) {
    for (auto& [k, t] : s.sliced) DestroyTex(t);
    s.sliced.clear();
    s.slicedPixels = 0;
  }
  Tex t;
  SDL_Surface* src = SpriteSurface(SpriteLibrary::Get(img.sprite));
  if (src) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, src->format->format);
    if (dst) {
      SDL_FillRect(dst, nullptr, 0);
      SDL_BlendMode was = SDL_BLENDMODE_NONE;
      SDL_GetSurfaceBlendMode(src, &was);
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      bool ok = true;
      const float fw = static_cast<float>(w), fh = static_cast<float>(h);
      const float sw = static_cast<float>(src->w), sh = static_cast<float>(src->h);
      for (const Piece& p : pieces) {
        int x0 = EdgePx(0, p.u0, fw), x1 = EdgePx(0, p.u1, fw), y0 = EdgePx(0, 1 - p.v1, fh), y1 = EdgePx(0, 1 - p.v0, fh);
        int sx0 = EdgePx(0, p.s0, sw), sx1 = EdgePx(0, p.s1, sw), sy0 = EdgePx(0, 1 - p.t1, sh), sy1 = EdgePx(0, 1 - p.t0, sh);
        SDL_Rect d{x0, y0, x1 - x0, y1 - y0}, sr{sx0, sy0, sx1 - sx0, sy1 - sy0};
        if (d.w <= 0 || d.h <= 0 || sr.w <= 0 || sr.h <= 0) continue;
        if (d.w == sr.w && d.h == sr.h) ok = SDL_BlitSurface(src, &sr, dst, &d) == 0 && ok;
        else if (src->format->BytesPerPixel == 4) ok = SDL_SoftStretchLinear(src, &sr, dst, &d) == 0 && ok;
        else ok = SDL_BlitScaled(src, &sr, dst, &d) == 0 && ok;
      }
      SDL_SetSurfaceBlendMode(src, was);
      SDL_Surface* argb = ok ? SDL_ConvertSurfaceFormat(dst, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      if (argb && rgb != 0xFFFFFF && SDL_LockSurface(argb) == 0) {
        const uint32_t mr = rgb >> 16, mg = (rgb >> 8) & 255, mb = rgb & 255;
        for (int y = 0; y < h; ++y) {
          auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
          for (int x = 0; x < w; ++x) {
            uint32_t v = row[x];
            uint32_t r = ((v >> 16) & 255) * mr / 255, g = ((v >> 8) & 255) * mg / 255, b = (v & 255) * mb / 255;
            row[x] = (v & 0xFF000000u) | r << 16 | g << 8 | b;
          }
        }
        SDL_UnlockSurface(argb);
      }
      if (argb) {
        t.tex = SDL_CreateTextureFromSurface(s.renderer, argb);
        t.w = w;
        t.h = h;
        t.opaque = Opaque(argb);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(dst);
    }
  }
  s.sliced[key] = t;
  s.slicedPixels += static_cast<size_t>(w) * static_cast<size_t>(h);
  return t;
}

Quad ScreenQuad(const RectTransform* rt, const Affine& world, const Camera* camera, float screenH) {
  Rect r = rt->rect();
  Vector3 c[4] = {world.Apply({r.x, r.y, 0}), world.Apply({r.x, r.yMax(), 0}), world.Apply({r.xMax(), r.yMax(), 0}),
                  world.Apply({r.xMax(), r.y, 0})};
  auto toSdl = [&](Vector3 w) {
    Vector2 p = camera ? camera->WorldToScreenPoint(w).xy() : w.xy();
    return SDL_FPoint{p.x, screenH - p.y};
  };
  Quad q{toSdl(c[0]), toSdl(c[1]), toSdl(c[2]), toSdl(c[3])};
  q.axisAligned = std::fabs(q.bl.y - q.br.y) < 0.01f && std::fabs(q.bl.x - q.tl.x) < 0.01f && q.br.x > q.bl.x &&
                  q.tl.y < q.bl.y;
  return q;
}

void DrawPieces(SDL_Renderer* r, const Quad& q, const Pieces& pieces, const Tex* tex, Color c) {
  if (pieces.empty()) return;
  SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  if (q.axisAligned) {
    float w = q.br.x - q.bl.x, h = q.bl.y - q.tl.y;
    if (tex && tex->tex) {
      SDL_SetTextureColorMod(tex->tex, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(tex->tex, col.a);
    } else {
      // An opaque fill needs no blending, which the software renderer does per pixel.
      SDL_SetRenderDrawBlendMode(r, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
    }
    // Each edge rounded to a whole pixel on its own, so pieces that share an edge meet
    // exactly (a renderer that cuts a float rectangle's corner and size apart leaves seams).
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    for (const Piece& p : pieces) {
      int x0 = px(q.bl.x + p.u0 * w), x1 = px(q.bl.x + p.u1 * w);
      int y0 = px(q.bl.y - p.v1 * h), y1 = px(q.bl.y - p.v0 * h);
      SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
      if (dst.w <= 0 || dst.h <= 0) continue;
      if (tex && tex->tex) {
        int sx0 = px(p.s0 * tex->w), sx1 = px(p.s1 * tex->w);
        int sy0 = px((1 - p.t1) * tex->h), sy1 = px((1 - p.t0) * tex->h);
        SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        if (src.w <= 0 || src.h <= 0) continue;
        SDL_RenderCopy(r, tex->tex, &src, &dst);
      } else {
        SDL_RenderFillRect(r, &dst);
      }
    }
    return;
  }
  std::vector<SDL_Vertex>& verts = S().verts;
  std::vector<int>& idx = S().indices;
  verts.clear();
  idx.clear();
  for (const Piece& p : pieces) {
    int base = static_cast<int>(verts.size());
    float us[4] = {p.u0, p.u0, p.u1, p.u1}, vs[4] = {p.v0, p.v1, p.v1, p.v0};
    float ss[4] = {p.s0, p.s0, p.s1, p.s1}, ts[4] = {p.t0, p.t1, p.t1, p.t0};
    for (int i = 0; i < 4; ++i) verts.push_back({q.At(us[i], vs[i]), col, {ss[i], 1 - ts[i]}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
  }
  SDL_RenderGeometry(r, tex ? tex->tex : nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

// Where the ray from `c` at `angle` (radians) leaves the unit square.
Vector2 RayToSquare(Vector2 c, float angle) {
  Vector2 d{std::cos(angle), std::sin(angle)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  if (t > 1e8f) t = 0;
  return {c.x + d.x * t, c.y + d.y * t};
}

void DrawRadial(SDL_Renderer* r, const Quad& q, const Image& img, const Tex* tex, Color c) {
  float amount = Mathf::Clamp01(img.fillAmount);
  if (amount <= 0) return;
  Vector2 centre{0.5f, 0.5f};
  float start = 0, range = 360;  // degrees; clockwise from `start`
  int o = std::clamp(img.fillOrigin, 0, 3);
  if (img.fillMethod == FillMethod::Radial360) {
    const float starts[4] = {-90, 0, 90, 180};
    start = starts[o];
  } else if (img.fillMethod == FillMethod::Radial180) {
    range = 180;
    const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float starts[4] = {180, 90, 0, -90};
    centre = centres[o];
    start = starts[o];
  } else {
    range = 90;
    const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float starts[4] = {90, 0, -90, 180};
    centre = centres[o];
    start = starts[o];
  }
  float a0, a1;  // counter-clockwise from a0 to a1
  if (img.fillClockwise) {
    a1 = start;
    a0 = start - amount * range;
  } else {
    a0 = start - range;
    a1 = a0 + amount * range;
  }
  // At most both ends and the four corners.
  float angles[6] = {a0};
  int n = 1;
  const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vector2 k : corners) {
    Vector2 d = k - centre;
    if (d.SqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    while (a < a0) a += 360;
    while (a >= a0 + 360) a -= 360;
    if (a > a0 && a < a1) angles[n++] = a;
  }
  angles[n++] = a1;
  for (int i = 1; i < n; ++i)  // insertion sort of at most six
    for (int k = i; k > 0 && angles[k] < angles[k - 1]; --k) std::swap(angles[k], angles[k - 1]);
  SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  auto vert = [&](Vector2 uv) {
    return SDL_Vertex{q.At(uv.x, uv.y), col, {uv.x, 1 - uv.y}};
  };
  std::vector<SDL_Vertex>& verts = S().verts;
  std::vector<int>& idx = S().indices;
  verts.clear();
  idx.clear();
  verts.push_back(vert(centre));
  for (int i = 0; i < n; ++i) verts.push_back(vert(RayToSquare(centre, angles[i] * Mathf::Deg2Rad)));
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
  SDL_RenderGeometry(r, tex ? tex->tex : nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

// The size of a sprite's picture (what its plain texture would be), kept; false when it has none.
bool PictureSize(const std::string& name, int& w, int& h) {
  State& s = S();
  auto it = s.sizes.find(name);
  if (it == s.sizes.end()) {
    std::pair<int, int> size{0, 0};
    if (auto t = s.sprites.find(name); t != s.sprites.end()) {
      if (t->second.tex) size = {t->second.w, t->second.h};
    } else if (SDL_Surface* surf = SpriteSurface(SpriteLibrary::Get(name))) {
      size = {surf->w, surf->h};
    }
    it = s.sizes.emplace(name, size).first;
  }
  w = it->second.first, h = it->second.second;
  return w > 0;
}

void DrawImage(SDL_Renderer* r, const Image& img, const Quad& q, Color c) {
  // The sprite's plain texture is made only when drawn in a way that needs it: drawn through a
  // copy made up at its size, an image keeps no plain copy of its pixels.
  Tex size;
  if (!img.sprite.empty() && !PictureSize(img.sprite, size.w, size.h)) return;
  const Tex* tp = img.sprite.empty() ? nullptr : &size;
  Tex tex;
  auto plain = [&]() -> const Tex* {
    if (!tp) return nullptr;
    if (!tex.tex) tex = SpriteTexture(img.sprite);
    return tex.tex ? &tex : nullptr;
  };
  Pieces pieces;
  RectTransform* rt = img.rectTransform();
  Rect rect = rt->rect();
  if (img.type == ImageType::Filled && (img.fillMethod == FillMethod::Radial90 || img.fillMethod == FillMethod::Radial180 ||
                                        img.fillMethod == FillMethod::Radial360)) {
    Quad g = q;
    g.axisAligned = false;
    DrawRadial(r, g, img, plain(), c);
    return;
  }
  if (img.type == ImageType::Sliced && tp) {
    const Sprite& sp = SpriteLibrary::Get(img.sprite);
    float k = sp.pixelsPerUnit > 0 ? 100.0f / sp.pixelsPerUnit : 1.0f;
    float l = img.border.left * k, rgt = img.border.right * k, b = img.border.bottom * k, t = img.border.top * k;
    float W = std::max(rect.width, 1e-3f), H = std::max(rect.height, 1e-3f);
    if (l + rgt > W) {
      float f = W / (l + rgt);
      l *= f;
      rgt *= f;
    }
    if (b + t > H) {
      float f = H / (b + t);
      b *= f;
      t *= f;
    }
    float us[4] = {0, l / W, 1 - rgt / W, 1}, vs[4] = {0, b / H, 1 - t / H, 1};
    float tw = static_cast<float>(tp->w), th = static_cast<float>(tp->h);
    float ss[4] = {0, img.border.left / tw, 1 - img.border.right / tw, 1};
    float ts[4] = {0, img.border.bottom / th, 1 - img.border.top / th, 1};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        if (x == 1 && y == 1 && !img.fillCenter) continue;
        if (us[x + 1] - us[x] <= 0 || vs[y + 1] - vs[y] <= 0) continue;
        pieces.push_back({us[x], vs[y], us[x + 1], vs[y + 1], ss[x], ts[y], ss[x + 1], ts[y + 1]});
      }
    if (q.axisAligned) {
      // Made up once at its size on whole pixels, then one copy a frame.
      float w = q.br.x - q.bl.x, h = q.bl.y - q.tl.y;
      int x0 = EdgePx(q.bl.x, 0, w), x1 = EdgePx(q.bl.x, 1, w), y0 = EdgePx(q.tl.y, 0, h), y1 = EdgePx(q.tl.y, 1, h);
      if (x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) <= kMaxSlicedPixels) {
        Tex made = SlicedTexture(img, pieces, x1 - x0, y1 - y0, c, true);
        if (made.tex) {
          CopyTinted(r, made, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, Color{1, 1, 1, c.a});
          return;
        }
      }
    }
    DrawPieces(r, q, pieces, plain(), c);
    return;
  }
  Piece p{0, 0, 1, 1, 0, 0, 1, 1};
  if (img.type == ImageType::Simple && img.preserveAspect && tp && rect.width > 0 && rect.height > 0) {
    float spriteRatio = static_cast<float>(tp->w) / static_cast<float>(tp->h);
    float rectRatio = rect.width / rect.height;
    Vector2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
      float h = rectRatio / spriteRatio;
      p.v0 = (1 - h) * pivot.y;
      p.v1 = p.v0 + h;
    } else {
      float w = spriteRatio / rectRatio;
      p.u0 = (1 - w) * pivot.x;
      p.u1 = p.u0 + w;
    }
  }
  if (img.type == ImageType::Filled) {
    float a = Mathf::Clamp01(img.fillAmount);
    if (a <= 0) return;
    if (img.fillMethod == FillMethod::Horizontal) {
      if (img.fillOrigin == 1) p.u0 = p.s0 = 1 - a;
      else p.u1 = p.s1 = a;
    } else {
      if (img.fillOrigin == 1) p.v0 = p.t0 = 1 - a;
      else p.v1 = p.t1 = a;
    }
  }
  pieces.push_back(p);
  if (tp && q.axisAligned && img.type == ImageType::Simple) {
    // The whole sprite on whole pixels: draw a copy already at that size.
    float w = q.br.x - q.bl.x, h = q.bl.y - q.tl.y;
    int x0 = static_cast<int>(std::lround(q.bl.x + p.u0 * w)), x1 = static_cast<int>(std::lround(q.bl.x + p.u1 * w));
    int y0 = static_cast<int>(std::lround(q.bl.y - p.v1 * h)), y1 = static_cast<int>(std::lround(q.bl.y - p.v0 * h));
    if (x1 > x0 && y1 > y0 && (x1 - x0 != tp->w || y1 - y0 != tp->h) && x1 - x0 <= 4096 && y1 - y0 <= 4096) {
      // In a colour, made up with the colour in it; white shares one copy of each size.
      const bool white = Byte(c.r) == 255 && Byte(c.g) == 255 && Byte(c.b) == 255;
      Pieces whole;
      whole.push_back({0, 0, 1, 1, 0, 0, 1, 1});
      Tex scaled = white || (x1 - x0) * (y1 - y0) > kMaxSlicedPixels
                       ? ScaledSpriteTexture(img.sprite, x1 - x0, y1 - y0)
                       : SlicedTexture(img, whole, x1 - x0, y1 - y0, c, false);
      if (scaled.tex) {
        CopyTinted(r, scaled, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, white ? c : Color{1, 1, 1, c.a});
        return;
      }
    }
  }
  DrawPieces(r, q, pieces, plain(), c);
}

// What a text's picture depends on beyond its layout inputs.
struct TextLook {
  float px = -1, wrapPx = -1, heightPx = -1;
  Vector2 box{-1, -1};  // in canvas units: the lines and which of them fit
  TextAnchor alignment = TextAnchor::UpperLeft;
  VerticalWrapMode vertical = VerticalWrapMode::Truncate;
  HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const TextLook&) const = default;
};

TextLook LookOf(const Text& t, float px, float wrapPx, float heightPx, Color base) {
  Vector2 box = t.rectTransform()->rect().size();
  return TextLook{px, wrapPx, heightPx, box, t.alignment, t.verticalOverflow, t.horizontalOverflow,
                  Byte(base.r), Byte(base.g), Byte(base.b)};
}

// Draws the text's lines into one picture, each line aligned within the block. The lines and
// which of them fit are those of the text's layout in canvas units, the one its size was
// fitted with: glyph measures do not scale exactly with the size, so laid out again at the
// screen's size the same text may wrap or stand a pixel taller and lose its last line.
Tex RasterText(SDL_Renderer* r, const Text& t, float px, float wrapPx, Color base) {
  Tex out;
  const TextLayoutResult& fitted = t.CurrentLayout();
  TextSettings settings = t.Settings(px, wrapPx);
  settings.breaks = fitted.wrapBreaks;
  TextLayoutResult lay = TextLayout::Layout(t.text, settings);
  size_t keep = std::min(lay.lines.size(), fitted.lines.size());
  if (t.verticalOverflow == VerticalWrapMode::Truncate) {
    const float boxH = t.rectTransform()->rect().height;
    size_t fit = 0;
    while (fit < keep && fitted.lines[fit].top + fitted.lines[fit].height <= boxH + 0.5f) ++fit;
    keep = fit;
  }
  float blockW = 0, blockH = 0;
  for (size_t i = 0; i < keep; ++i) {
    blockW = std::max(blockW, lay.lines[i].width);
    blockH = lay.lines[i].top + lay.lines[i].height;
  }
  int W = static_cast<int>(std::ceil(blockW)), H = static_cast<int>(std::ceil(blockH));
  if (W <= 0 || H <= 0) return out;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surf) return out;
  // Transparent pixels of the text's own colour, so blending glyph edges keeps their colour.
  SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, Byte(base.r), Byte(base.g), Byte(base.b), 0));
  for (size_t li = 0; li < keep; ++li) {
    const TextLine& line = lay.lines[li];
    float lineX = TextLayout::LineStart(t.alignment, lay.rtl, line.width, blockW);
    for (const TextPiece& p : line.pieces) {
      const RichTextSpan& span = lay.spans[p.span];
      TTF_Font* f = fontcache::ForPiece(p);
      float ascent = f ? static_cast<float>(TTF_FontAscent(f)) : 0.95f * p.fontSize;
      int x = static_cast<int>(std::lround(lineX + p.x));
      int y = static_cast<int>(std::lround(line.top + (line.ascent - ascent)));
      if (!p.sprite.empty()) {
        if (SDL_Surface* ss = SpriteSurface(SpriteLibrary::Get(p.sprite))) {
          int h = std::max(1, static_cast<int>(std::lround(p.fontSize)));
          SDL_Rect dst{x, static_cast<int>(std::lround(line.top + line.ascent - p.fontSize * 0.85f)),
                       std::max(1, static_cast<int>(std::lround(p.width))), h};
          SDL_SetSurfaceBlendMode(ss, SDL_BLENDMODE_BLEND);
          SDL_BlitScaled(ss, nullptr, surf, &dst);
        }
        continue;
      }
      if (!f || p.text.empty()) continue;
      Color c = span.color ? *span.color : base;
      SDL_Color fg{Byte(c.r), Byte(c.g), Byte(c.b), Byte(span.color ? span.color->a : 1.0f)};
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.text.c_str(), fg);
      if (!glyphs) continue;
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_Rect dst{x, y, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, surf, &dst);
      SDL_FreeSurface(glyphs);
    }
  }
  out.tex = FrameOrderTexture(r, surf);
  out.w = W;
  out.h = H;
  SDL_FreeSurface(surf);
  if (out.tex) SDL_SetTextureBlendMode(out.tex, SDL_BLENDMODE_BLEND);
  ++S().rasters;
  return out;
}

// Where and how big a text is drawn; false when it draws nothing.
struct TextPlan {
  float px, wrapPx, wPx, hPx;
  TextLook look;
  uint64_t id;
};

bool PlanText(const Text& t, const Quad& q, TextPlan& plan) {
  RectTransform* rt = t.rectTransform();
  Rect rect = rt->rect();
  if (t.text.empty() || rect.width <= 0 || rect.height <= 0) return false;
  plan.wPx = q.width();
  plan.hPx = q.height();
  float scale = plan.hPx / rect.height;
  if (!(scale > 0)) return false;
  plan.px = t.FittedFontSize() * scale;
  plan.wrapPx = t.horizontalOverflow == HorizontalWrapMode::Wrap ? plan.wPx : 0;
  plan.look = LookOf(t, plan.px, plan.wrapPx, plan.hPx, t.color);
  plan.id = (static_cast<uint64_t>(t.SlotIndex()) << 32) | t.SlotGeneration();
  return true;
}

bool Current(const TextEntry& e, const Text& t, const TextPlan& plan) {
  return e.look && *e.look == plan.look && t.Matches(e.inputs, plan.wrapPx, {0, 0});
}

// The text's picture as two triangles whose corners carry the gradient's colours times the
// tint, turned with the element about its top-left corner.
void DrawGradientText(SDL_Renderer* r, const Text& t, SDL_Texture* tex, const SDL_FRect& dst, const Quad& q, Color tint,
                      float alpha) {
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  const float angle = q.axisAligned ? 0.0f : std::atan2(q.br.y - q.bl.y, q.br.x - q.bl.x);
  const float c = std::cos(angle), sn = std::sin(angle);
  auto at = [&](float x, float y) {
    const float dx = x - q.tl.x, dy = y - q.tl.y;
    return SDL_FPoint{q.tl.x + dx * c - dy * sn, q.tl.y + dx * sn + dy * c};
  };
  auto colour = [&](Color corner) {
    Color m = corner * tint;
    return SDL_Color{Byte(m.r), Byte(m.g), Byte(m.b), Byte(corner.a * alpha)};
  };
  const SDL_Vertex v[4] = {
      {at(dst.x, dst.y), colour(t.gradientTopLeft), {0, 0}},
      {at(dst.x + dst.w, dst.y), colour(t.gradientTopRight), {1, 0}},
      {at(dst.x, dst.y + dst.h), colour(t.gradientBottomLeft), {0, 1}},
      {at(dst.x + dst.w, dst.y + dst.h), colour(t.gradientBottomRight), {1, 1}},
  };
  const int indices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(r, tex, v, 4, indices, 6);
}

// The text's entry, its picture drawn anew when it is out of date.
TextEntry& Rastered(SDL_Renderer* r, const Text& t, const TextPlan& plan) {
  State& s = S();
  TextEntry& e = s.texts[plan.id];
  if (!Current(e, t, plan)) {
    DestroyTex(e.tex);
    e.inputs = t.Inputs(plan.wrapPx, {0, 0});
    e.look = std::make_unique<TextLook>(plan.look);
    e.tex = RasterText(r, t, plan.px, plan.wrapPx, t.color);
    e.serial = ++s.textSerial;
    e.lastFrame = s.frame;
  }
  return e;
}

void DrawText(SDL_Renderer* r, const Text& t, const Quad& q, Color tint, float alpha) {
  TextPlan plan;
  if (!PlanText(t, q, plan)) return;
  const float wPx = plan.wPx, hPx = plan.hPx;
  Color base = t.color;
  State& s = S();
  TextEntry& e = Rastered(r, t, plan);
  e.lastFrame = s.frame;
  if (!e.tex.tex) return;
  float alignV = static_cast<float>(static_cast<int>(t.alignment) / 3) * 0.5f;
  float offX = TextLayout::LineStart(t.alignment, t.CurrentLayout().rtl, static_cast<float>(e.tex.w), wPx);
  float offY = (hPx - static_cast<float>(e.tex.h)) * alignV;
  SDL_FRect dst{q.tl.x + offX, q.tl.y + offY, static_cast<float>(e.tex.w), static_cast<float>(e.tex.h)};
  if (t.enableVertexGradient) {
    DrawGradientText(r, t, e.tex.tex, dst, q, tint, base.a * tint.a * alpha);
    return;
  }
  SDL_SetTextureColorMod(e.tex.tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(e.tex.tex, Byte(base.a * tint.a * alpha));
  if (q.axisAligned) {
    SDL_RenderCopyF(r, e.tex.tex, nullptr, &dst);
    return;
  }
  float angle = std::atan2(q.br.y - q.bl.y, q.br.x - q.bl.x) * Mathf::Rad2Deg;
  SDL_FPoint centre{-offX, -offY};
  SDL_RenderCopyExF(r, e.tex.tex, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
}

// Walks the canvases: every graphic that would be drawn, with its quad, colour and clip.
void Gather(float W, float H) {
  State& s = S();
  s.items.clear();
  LayoutSystem::Run();
  auto slots = UiTraversal::Collect();
  for (const UiCanvasSlot& slot : slots) {
    Camera* camera = slot.canvas->eventCamera();
    for (const UiElement& el : slot.elements) {
      if (!el.drawn) continue;
      Graphic* g = el.graphic;
      RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      float alpha = el.group.alpha;
      Color c = g->color * g->stateTint;
      if (alpha * c.a <= 0.002f) continue;
      Item it{g, false, {}, c, alpha, el.clipped, {}};
      if (el.clipped) {
        it.clip = {static_cast<int>(std::floor(el.clip.x)), static_cast<int>(std::floor(H - el.clip.yMax())),
                   static_cast<int>(std::ceil(el.clip.width)), static_cast<int>(std::ceil(el.clip.height))};
        if (it.clip.w <= 0 || it.clip.h <= 0) continue;
      }
      it.q = ScreenQuad(rt, el.world, camera, H);
      const Quad& q = it.q;
      // Entirely off screen: nothing to draw.
      float minX = std::min({q.bl.x, q.tl.x, q.tr.x, q.br.x}), maxX = std::max({q.bl.x, q.tl.x, q.tr.x, q.br.x});
      float minY = std::min({q.bl.y, q.tl.y, q.tr.y, q.br.y}), maxY = std::max({q.bl.y, q.tl.y, q.tr.y, q.br.y});
      if (maxX < 0 || maxY < 0 || minX > W || minY > H) continue;
      uint32_t kinds = g->UiKinds();
      if (kinds & UiBehaviour::kImage) {
        it.image = true;
        it.color.a *= alpha;
      } else if (kinds & UiBehaviour::kText) {
        it.color = g->stateTint;
      } else {
        continue;
      }
      s.items.push_back(it);
    }
  }
  s.itemsSerial = Graphics::FrameSerial();
  s.itemsValid = true;
  s.itemsW = W;
  s.itemsH = H;
}

// Whether the quad's bounds, a few pixels wider for rounding, meet the rectangle.
bool QuadMeets(const Quad& q, const SDL_Rect& r) {
  const float x0 = std::min({q.bl.x, q.tl.x, q.tr.x, q.br.x}) - 2, x1 = std::max({q.bl.x, q.tl.x, q.tr.x, q.br.x}) + 2;
  const float y0 = std::min({q.bl.y, q.tl.y, q.tr.y, q.br.y}) - 2, y1 = std::max({q.bl.y, q.tl.y, q.tr.y, q.br.y}) + 2;
  return x1 > static_cast<float>(r.x) && x0 < static_cast<float>(r.x + r.w) && y1 > static_cast<float>(r.y) &&
         y0 < static_cast<float>(r.y + r.h);
}

void Add(FrameSignature& sig, SDL_FPoint p) { sig.Add(p.x), sig.Add(p.y); }

// The pixels (y up, as the frame's areas) that points of y-down screen space can touch, two more
// on each side for rounding.
struct Bounds {
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  void Take(SDL_FPoint p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  void Take(const Quad& q) { Take(q.bl), Take(q.tl), Take(q.tr), Take(q.br); }
  PixelRect Pixels(float H) const {
    auto px = [](float v) { return std::isfinite(v) ? std::clamp(v, -1e8f, 1e8f) : 0.0f; };
    return {static_cast<int>(std::floor(px(x0))) - 2, static_cast<int>(std::floor(px(H - y1))) - 2,
            static_cast<int>(std::ceil(px(x1))) + 2, static_cast<int>(std::ceil(px(H - y0))) + 2};
  }
};

// Where a text's picture lands: its rectangle placed in the quad as DrawText places it, turned
// with the element about the quad's top-left corner.
void TakeTextPicture(Bounds& b, const Text& t, const Quad& q, const TextPlan& plan, const Tex& tex) {
  const float alignV = static_cast<float>(static_cast<int>(t.alignment) / 3) * 0.5f;
  const float offX = TextLayout::LineStart(t.alignment, t.CurrentLayout().rtl, static_cast<float>(tex.w), plan.wPx);
  const float offY = (plan.hPx - static_cast<float>(tex.h)) * alignV;
  const float angle = q.axisAligned ? 0.0f : std::atan2(q.br.y - q.bl.y, q.br.x - q.bl.x);
  const float c = std::cos(angle), sn = std::sin(angle);
  const float xs[2] = {offX, offX + static_cast<float>(tex.w)}, ys[2] = {offY, offY + static_cast<float>(tex.h)};
  for (float x : xs)
    for (float y : ys) b.Take(SDL_FPoint{q.tl.x + x * c - y * sn, q.tl.y + x * sn + y * c});
}

// Everything the items' pixels depend on, each item as one call with the pixels it can touch,
// so a frame in which a few elements change is drawn again only where they were and are.
void SignItems(FrameSignature& sig, float H, SDL_Renderer* pictures) {
  State& s = S();
  const PixelRect screen{0, 0, static_cast<int>(s.itemsW), static_cast<int>(H)};
  for (const Item& it : s.items) {
    FrameSignature call;
    call.Add(it.image);
    Add(call, it.q.bl), Add(call, it.q.tl), Add(call, it.q.tr), Add(call, it.q.br);
    call.Add(it.color);
    call.Add(it.alpha);
    call.Add(it.clipped);
    if (it.clipped) call.Add(it.clip.x), call.Add(it.clip.y), call.Add(it.clip.w), call.Add(it.clip.h);
    Bounds b;
    b.Take(it.q);
    if (it.image) {
      const Image& img = *static_cast<const Image*>(it.graphic);
      call.Add(std::string_view(img.sprite));
      call.Add(img.type), call.Add(img.preserveAspect), call.Add(img.fillCenter), call.Add(img.fillMethod);
      call.Add(img.fillOrigin), call.Add(img.fillAmount), call.Add(img.fillClockwise);
      call.Add(img.border.left), call.Add(img.border.bottom), call.Add(img.border.right), call.Add(img.border.top);
      const RectTransform* rt = img.rectTransform();
      Rect rect = rt->rect();
      call.Add(rect.width), call.Add(rect.height);
      call.Add(rt->pivot());
    } else {
      const Text& t = *static_cast<const Text*>(it.graphic);
      TextPlan plan;
      if (!PlanText(t, it.q, plan)) continue;  // draws nothing
      auto e = s.texts.find(plan.id);
      if (e == s.texts.end() || !Current(e->second, t, plan)) {
        // A text changed: its picture is made now, so that the frame knows where it lands.
        // Before the first frame drawn with this renderer: the frame is drawn whole.
        if (!pictures || pictures != s.renderer) {
          sig.Invalidate();
          return;
        }
        Rastered(pictures, t, plan);
        e = s.texts.find(plan.id);
      }
      if (!e->second.tex.tex) continue;
      call.Add(e->second.serial);
      call.Add(t.color.a);
      call.Add(t.alignment);
      call.Add(t.enableVertexGradient);
      if (t.enableVertexGradient)
        call.Add(t.gradientTopLeft), call.Add(t.gradientTopRight), call.Add(t.gradientBottomLeft),
            call.Add(t.gradientBottomRight);
      TakeTextPicture(b, t, it.q, plan, e->second.tex);
    }
    PixelRect box = b.Pixels(H).Intersect(screen);
    if (it.clipped) {
      const PixelRect clip{it.clip.x, static_cast<int>(H) - (it.clip.y + it.clip.h), it.clip.x + it.clip.w,
                           static_cast<int>(H) - it.clip.y};
      box = box.Intersect(clip);
    }
    if (box.Empty()) continue;  // nothing of it shows
    sig.AddDrawn(call.Value(), box);
  }
}

}  // namespace

void UiRenderer::Reset() {
  if (detail::FindServiceState<State>()) S() = State{};
}

size_t UiRenderer::TextRasterCount() {
  const State* s = FindState();
  return s ? s->rasters : 0;
}
size_t UiRenderer::CachedTexts() {
  const State* s = FindState();
  return s ? s->texts.size() : 0;
}

void UiRenderer::Draw(IDrawSurface& surface) {
  State& s = S();
  const float W = static_cast<float>(surface.Width()), H = static_cast<float>(surface.Height());
  if (FrameSignature* sig = surface.Signature()) {
    Gather(W, H);
    SignItems(*sig, H, static_cast<SDL_Renderer*>(surface.PictureRenderer()));
    return;
  }
  auto* r = static_cast<SDL_Renderer*>(surface.NativeRenderer());
  if (!r) return;
  if (r != s.renderer) {
    // Another renderer: the old textures belong to the old one, which frees them.
    s.sprites.clear();
    s.sizes.clear();
    s.scaled.clear();
    s.sliced.clear();
    s.slicedPixels = 0;
    s.texts.clear();
    s.renderer = r;
  }
  if (s.spriteVersion != SpriteLibrary::Version()) {
    for (auto& [n, t] : s.sprites) DestroyTex(t);
    for (auto& [n, t] : s.scaled) DestroyTex(t);
    for (auto& [n, t] : s.sliced) DestroyTex(t);
    s.sprites.clear();
    s.sizes.clear();
    s.scaled.clear();
    s.sliced.clear();
    s.slicedPixels = 0;
    s.spriteVersion = SpriteLibrary::Version();
  }
  ++s.frame;
  // What signing this frame gathered is still what there is to draw, in every area of a frame
  // drawn in part.
  if (!s.itemsValid || s.itemsSerial != Graphics::FrameSerial() || s.itemsW != W || s.itemsH != H) Gather(W, H);
  // The frame may be drawn only in part: every clip of ours stays inside the frame's.
  SDL_Rect frameClip{};
  const bool frameClipped = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
  if (frameClipped) SDL_RenderGetClipRect(r, &frameClip);
  bool clipOn = false;
  SDL_Rect clipNow{};
  for (const Item& it : s.items) {
    if (it.clipped) {
      SDL_Rect cr = it.clip;
      if (frameClipped && !SDL_IntersectRect(&it.clip, &frameClip, &cr)) continue;
      if (!clipOn || cr.x != clipNow.x || cr.y != clipNow.y || cr.w != clipNow.w || cr.h != clipNow.h) {
        SDL_RenderSetClipRect(r, &cr);
        clipNow = cr;
        clipOn = true;
      }
    } else if (clipOn) {
      SDL_RenderSetClipRect(r, frameClipped ? &frameClip : nullptr);
      clipOn = false;
    }
    if (it.image) {
      // A frame drawn in part: a picture wholly outside it (it stays inside its quad) has nothing
      // to draw there. Texts may spill over their rectangles and are always drawn.
      if (frameClipped && !QuadMeets(it.q, frameClip)) continue;
      DrawImage(r, *static_cast<const Image*>(it.graphic), it.q, it.color);
    } else {
      DrawText(r, *static_cast<const Text*>(it.graphic), it.q, it.color, it.alpha);
    }
  }
  if (clipOn) SDL_RenderSetClipRect(r, frameClipped ? &frameClip : nullptr);
  // Pictures of texts that were not drawn for a while go.
  for (auto it = s.texts.begin(); it != s.texts.end();) {
    if (s.frame - it->second.lastFrame > 120) {
      DestroyTex(it->second.tex);
      it = s.texts.erase(it);
    } else {
      ++it;
    }
  }
}

namespace detail {
void AddUiRendererService(ServiceSet& set) { AddStateService<State>(set); }
}  // namespace detail

}  // namespace engine

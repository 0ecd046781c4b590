#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/TtfStart.h"

namespace engine {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Unique in the process, so a texture cached under one Engine never passes for another's.
uint32_t NextVersion() {
  static std::atomic<uint32_t> next{0};
  return ++next;
}

// Sources are added once for the run by the content code (bundles), as template and scene
// sources are: they belong to the process, not to one Engine.
std::vector<SpriteLibrary::Source>& Sources() {
  static std::vector<SpriteLibrary::Source> sources;
  return sources;
}

// One face for every size the labels try (a face per size holds its own tables), with its own
// start of SDL_ttf, closed when the Engine goes.
struct Fonts {
  detail::TtfStart ttf;
  TTF_Font* font = nullptr;
  bool failed = false;
  Fonts() = default;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts() {
    if (font) TTF_CloseFont(font);
  }
};

// Sprites, their pictures and the label font.
struct Library {
  std::string folder;  // empty: ContentPath()/sprites
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
  // Decoded pictures, with the frame (Graphics::FrameSerial) that last asked for each.
  struct Decoded {
    SurfacePtr surface;
    uint64_t lastFrame = 0;
  };
  std::unordered_map<std::string, Decoded> surfaces;
  size_t madeSinceSweep = 0;
  uint32_t version = NextVersion();
  Fonts fonts;
  std::set<std::string, std::less<>> missing;  // names logged as missing, once each per run

  void Forget() {
    folder.clear();
    missing.clear();
    sprites.clear();
    surfaces.clear();
    version = NextVersion();
  }
};

// What tools and checks that run with no Engine use; every new Engine empties it, so nothing
// in it reaches an Engine.
Library& Idle() {
  static Library idle;
  return idle;
}

// The running Engine's library.
class SpriteService final : public EngineService {
 public:
  SpriteService() { Idle().Forget(); }
  Library library;
};
Library& S() {
  auto* s = Engine::FindService<SpriteService>();
  return s ? s->library : Idle();
}

// The declared size of a picture file, read from its first bytes without decoding it; false
// when the format is unknown or the size is past our bound.
bool ReadFileImageSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  std::string head(64 * 1024, '\0');  // a JPEG's frame header may follow its metadata
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  std::optional<ImageSize> size = ReadImageSize(head);
  if (!size || !ImageFitsWithin(head)) return false;
  w = static_cast<int>(size->width);
  h = static_cast<int>(size->height);
  return true;
}

// The words of a name: split at non-letters and where a capital follows a small letter.
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalpha(c)) {
      if (!cur.empty()) out.push_back(cur), cur.clear();
      continue;
    }
    if (std::isupper(c) && !cur.empty() && std::islower(static_cast<unsigned char>(name[i - 1])))
      out.push_back(cur), cur.clear();
    cur.push_back(static_cast<char>(std::tolower(c)));
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

struct ChipLook {
  const char* word;
  PlaceholderShape shape;
  Color colour;
};
constexpr std::array<ChipLook, 6> kChips{{
    {"blue", PlaceholderShape::Circle, {0.20f, 0.45f, 0.95f, 1}},
    {"green", PlaceholderShape::Square, {0.20f, 0.78f, 0.30f, 1}},
    {"red", PlaceholderShape::Diamond, {0.90f, 0.18f, 0.20f, 1}},
    {"violet", PlaceholderShape::Hexagon, {0.62f, 0.32f, 0.90f, 1}},
    {"yellow", PlaceholderShape::Star, {0.98f, 0.85f, 0.15f, 1}},
    {"orange", PlaceholderShape::Triangle, {1.00f, 0.55f, 0.10f, 1}},
}};

uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// ---- placeholder drawing ----

#ifdef NDEBUG
constexpr bool kLabelPlaceholders = false;
#else
constexpr bool kLabelPlaceholders = true;
#endif

// Inside test for a shape in coordinates [-1, 1], y up; `k` shrinks the shape (1 = full).
bool InShape(PlaceholderShape shape, float x, float y, float k) {
  x /= k;
  y /= k;
  switch (shape) {
    case PlaceholderShape::Circle:
      return x * x + y * y <= 0.82f * 0.82f;
    case PlaceholderShape::Square: {
      float e = 0.74f, r = 0.22f;
      float qx = std::fabs(x) - (e - r), qy = std::fabs(y) - (e - r);
      if (qx <= 0 || qy <= 0) return std::fabs(x) <= e && std::fabs(y) <= e;
      return qx * qx + qy * qy <= r * r;
    }
    case PlaceholderShape::Diamond:
      return std::fabs(x) / 0.78f + std::fabs(y) / 0.92f <= 1.0f;
    case PlaceholderShape::Triangle: {
      // Pointing up; base at y = -0.7, apex at y = 0.85.
      if (y < -0.70f || y > 0.85f) return false;
      float half = (0.85f - y) / 1.55f * 0.90f;
      return std::fabs(x) <= half;
    }
    case PlaceholderShape::Hexagon: {
      float ax = std::fabs(x), ay = std::fabs(y), r = 0.84f;
      return ay <= r * 0.866f && ax * 0.866f + ay * 0.5f <= r * 0.866f;
    }
    case PlaceholderShape::Star: {
      // Five points: inside when the radius is below the star's outline at this angle.
      float rad = std::sqrt(x * x + y * y);
      if (rad < 1e-6f) return true;
      float a = std::atan2(x, y);  // 0 points up
      float seg = 2 * Mathf::PI / 5;
      float t = std::fmod(std::fabs(a), seg) / seg;  // 0 at a point, 0.5 between points
      float d = std::fabs(t - 0.5f) * 2;              // 1 at a point, 0 between
      float outer = 0.90f, inner = 0.42f;
      // Straight edges between points: interpolate 1/r for a good approximation of a line.
      float limit = 1.0f / (1.0f / inner + (1.0f / outer - 1.0f / inner) * d);
      return rad <= limit;
    }
    case PlaceholderShape::Tile:
      break;
  }
  float e = 0.92f, r = 0.28f;
  float qx = std::fabs(x) - (e - r), qy = std::fabs(y) - (e - r);
  if (qx <= 0 || qy <= 0) return std::fabs(x) <= e && std::fabs(y) <= e;
  return qx * qx + qy * qy <= r * r;
}

void PutPixel(SDL_Surface* s, int x, int y, Color c) {
  auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
  uint32_t v = SDL_MapRGBA(s->format, static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255 + 0.5f),
                           static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255 + 0.5f),
                           static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255 + 0.5f),
                           static_cast<uint8_t>(Mathf::Clamp01(c.a) * 255 + 0.5f));
  std::memcpy(row + x * 4, &v, 4);
}

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Draws the shape with an outline and a soft highlight; 4x4 samples a pixel for smooth edges.
void DrawShape(SDL_Surface* s, PlaceholderShape shape, Color fill) {
  const int n = 4;
  Color outline = Shade(fill, 0.55f);
  for (int py = 0; py < s->h; ++py)
    for (int px = 0; px < s->w; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          float x = ((px + (sx + 0.5f) / n) / s->w) * 2 - 1;
          float y = 1 - ((py + (sy + 0.5f) / n) / s->h) * 2;
          if (!InShape(shape, x, y, 1.0f)) continue;
          Color c = outline;
          if (InShape(shape, x, y, 0.86f)) {
            // Light from the top-left.
            float hl = Mathf::Clamp01(1.0f - ((x + 0.35f) * (x + 0.35f) + (y - 0.4f) * (y - 0.4f)) * 2.2f);
            c = Mix(fill, Color::white(), hl * 0.45f);
          }
          r += c.r, g += c.g, b += c.b, a += 1;
        }
      float k = 1.0f / (n * n);
      float cover = a * k;
      PutPixel(s, px, py, cover > 0 ? Color{r / a, g / a, b / a, cover} : Color::clear());
    }
}

// The label font at `size`; valid until the next call.
TTF_Font* Font(int size) {
  Fonts& fonts = S().fonts;
  if (fonts.failed) return nullptr;
  if (!fonts.ttf.Start("SpriteLibrary: cannot start SDL_ttf, placeholder tiles get no label: ")) {
    fonts.failed = true;
    return nullptr;
  }
  if (!fonts.font) {
    fonts.font = TTF_OpenFont(kFontPath, size);
    if (!fonts.font) {
      fonts.failed = true;
      Log(std::string("SpriteLibrary: cannot open ") + kFontPath + ", placeholder tiles get no label: " + TTF_GetError());
      return nullptr;
    }
  } else if (TTF_SetFontSize(fonts.font, size) != 0) {
    return nullptr;
  }
  return fonts.font;
}

// "RollingBarrel_2" -> "Rolling Barrel 2": breaks where the label may wrap.
std::string LabelText(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '_' || c == '-' || c == '/') {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
      continue;
    }
    bool boundary = i > 0 && ((std::isupper(static_cast<unsigned char>(c)) &&
                               std::islower(static_cast<unsigned char>(name[i - 1]))) ||
                              (std::isdigit(static_cast<unsigned char>(c)) &&
                               std::isalpha(static_cast<unsigned char>(name[i - 1]))));
    if (boundary && !out.empty() && out.back() != ' ') out.push_back(' ');
    out.push_back(c);
  }
  return out;
}

void DrawLabel(SDL_Surface* tile, std::string_view name, Color textColour) {
  std::string text = LabelText(name);
  if (text.empty()) return;
  int maxW = tile->w - 12, maxH = tile->h - 12;
  SDL_Color fg{static_cast<uint8_t>(textColour.r * 255), static_cast<uint8_t>(textColour.g * 255),
               static_cast<uint8_t>(textColour.b * 255), 255};
  // One line as large as fits; failing that, centred lines as large as fit.
  auto fits = [&](SDL_Surface* t) { return t && t->w <= maxW && t->h <= maxH; };
  SDL_Surface* txt = nullptr;
  for (int size = 24; size >= 14 && !txt; size -= 2) {
    TTF_Font* f = Font(size);
    if (!f) return;
    txt = TTF_RenderUTF8_Blended(f, text.c_str(), fg);
    if (!fits(txt)) SDL_FreeSurface(txt), txt = nullptr;
  }
  for (int size = 20; size >= 8 && !txt; size -= 2) {
    TTF_Font* f = Font(size);
    if (!f) return;
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    txt = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), fg, static_cast<uint32_t>(maxW));
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
    if (!fits(txt) && size > 8) SDL_FreeSurface(txt), txt = nullptr;
  }
  if (!txt) return;
  // Blended text carries its own alpha: blit with blending over the tile, clipped to it.
  SDL_SetSurfaceBlendMode(txt, SDL_BLENDMODE_BLEND);
  SDL_Rect dst{(tile->w - txt->w) / 2, (tile->h - txt->h) / 2, txt->w, txt->h};
  SDL_BlitSurface(txt, nullptr, tile, &dst);
  SDL_FreeSurface(txt);
}

// Small whatever the sprite's declared size (drawing scales it): a picture that failed to
// decode never costs its declared pixels.
SDL_Surface* MakePlaceholder(const Sprite& sprite) {
  const int side = std::max({sprite.width, sprite.height, 1});
  const double k = std::min(1.0, static_cast<double>(SpriteLibrary::kPlaceholderSize) / side);
  const int w = std::max(1, static_cast<int>(std::lround(std::max(sprite.width, 1) * k)));
  const int h = std::max(1, static_cast<int>(std::lround(std::max(sprite.height, 1) * k)));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  Color colour;
  PlaceholderShape shape = SpriteLibrary::ShapeFor(sprite.name, &colour);
  SDL_LockSurface(s);
  DrawShape(s, shape, colour);
  SDL_UnlockSurface(s);
  // A debug build labels an unknown sprite with its name; a release build shows a plain tile.
  if (kLabelPlaceholders && shape == PlaceholderShape::Tile) {
    float lum = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    DrawLabel(s, sprite.name, lum > 0.55f ? Color{0.08f, 0.08f, 0.1f, 1} : Color::white());
  }
  return s;
}

}  // namespace

PlaceholderShape SpriteLibrary::ShapeFor(std::string_view name, Color* colour) {
  for (const std::string& w : Words(name))
    for (const ChipLook& c : kChips)
      if (w == c.word) {
        if (colour) *colour = c.colour;
        return c.shape;
      }
  if (colour) {
    // A muted colour of its own per name, so different tiles tell apart at a glance.
    uint32_t h = Hash(name);
    float hue = static_cast<float>(h % 360) / 60.0f;
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
      case 0: r = 1, g = x; break;
      case 1: r = x, g = 1; break;
      case 2: g = 1, b = x; break;
      case 3: g = x, b = 1; break;
      case 4: r = x, b = 1; break;
      default: r = 1, b = x; break;
    }
    // Low saturation, middle lightness.
    *colour = {0.45f + 0.3f * r, 0.45f + 0.3f * g, 0.45f + 0.3f * b, 1};
  }
  return PlaceholderShape::Tile;
}

const Sprite& SpriteLibrary::Get(std::string_view name) {
  Library& s = S();
  if (auto it = s.sprites.find(name); it != s.sprites.end()) return *it->second;
  auto sp = std::make_unique<Sprite>();
  sp->name = std::string(name);
  sp->width = sp->height = kPlaceholderSize;
  sp->pixelsPerUnit = kDefaultPixelsPerUnit;
  // A source may add a sprite or clear the cache while it answers: work on a copy of the list
  // and look the name up again before storing.
  std::vector<Source> sources = Sources();
  for (const Source& source : sources) {
    std::optional<Sprite> found;
    CallHook(nullptr, "a sprite source, for '" + std::string(name) + "'", [&] { found = source(name); });
    if (!found) continue;
    found->name = std::string(name);
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return *it->second;
    auto own = std::make_unique<Sprite>(std::move(*found));
    const Sprite& ref = *own;
    s.sprites.emplace(std::string(name), std::move(own));
    return ref;
  }
  if (!name.empty()) {
    if (!IsSafeRelativePath(name)) {
      Log("SpriteLibrary: sprite name '" + std::string(name) + "' is not a plain relative name; using a placeholder");
    } else {
      std::string path = Paths::Join(Folder(), std::string(name) + ".png");
      if (Paths::FileExists(path)) {
        int w = 0, h = 0;
        if (ReadFileImageSize(path, w, h)) {
          sp->width = w;
          sp->height = h;
          sp->fromFile = true;
          sp->path = path;
        } else {
          Log("SpriteLibrary: " + path + " is not a readable picture of at most " + std::to_string(kMaxImageSide) +
              " pixels a side and " + std::to_string(kMaxImagePixels) + " pixels; using a placeholder");
        }
      }
    }
    if (!sp->fromFile && s.missing.emplace(name).second) Log("sprite missing: " + std::string(name));
  }
  const Sprite& ref = *sp;
  s.sprites.emplace(std::string(name), std::move(sp));
  return ref;
}

void SpriteLibrary::SetFolder(std::string folder) {
  S().folder = std::move(folder);
  Clear();
}

std::string SpriteLibrary::Folder() {
  const Library& s = S();
  return s.folder.empty() ? Paths::Join(Paths::ContentPath(), "sprites") : s.folder;
}

void SpriteLibrary::Clear() {
  Library& s = S();
  s.sprites.clear();
  s.surfaces.clear();
  s.version = NextVersion();
}

uint32_t SpriteLibrary::Version() { return S().version; }

bool SpriteLibrary::SetPixels(std::string_view name, int width, int height, std::vector<uint8_t> rgba) {
  if (name.empty() || width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return false;
  Remove(name);
  auto sp = std::make_unique<Sprite>();
  sp->name = std::string(name);
  sp->width = width;
  sp->height = height;
  sp->pixelsPerUnit = kDefaultPixelsPerUnit;
  sp->pixels = std::make_shared<const std::vector<uint8_t>>(std::move(rgba));
  S().sprites.emplace(std::string(name), std::move(sp));
  return true;
}

void SpriteLibrary::Remove(std::string_view name) {
  Library& s = S();
  if (auto it = s.sprites.find(name); it != s.sprites.end()) s.sprites.erase(it);
  s.surfaces.erase(std::string(name));
  s.version = NextVersion();
}

void SpriteLibrary::AddSource(Source source) {
  if (source) Sources().push_back(std::move(source));
  Clear();
}

SDL_Surface* SpriteSurface(const Sprite& sprite) {
  Library& st = S();
  const uint64_t frame = Graphics::FrameSerial();
  if (auto it = st.surfaces.find(sprite.name); it != st.surfaces.end()) {
    it->second.lastFrame = frame;
    return it->second.surface.get();
  }
  SDL_Surface* made = nullptr;
  if (sprite.pixels) {
    if (SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, sprite.width, sprite.height, 32, SDL_PIXELFORMAT_RGBA32)) {
      const auto* from = sprite.pixels->data();
      for (int y = 0; y < sprite.height; ++y)
        std::memcpy(static_cast<uint8_t*>(copy->pixels) + static_cast<size_t>(y) * static_cast<size_t>(copy->pitch),
                    from + static_cast<size_t>(y) * static_cast<size_t>(sprite.width) * 4,
                    static_cast<size_t>(sprite.width) * 4);
      made = copy;
    }
  } else if (sprite.fromFile) {
    // Sprites may come from downloaded bundles: the header's size is checked before decoding
    // (the file may have changed since Get read it).
    std::optional<std::string> bytes = Paths::ReadTextFile(sprite.path);
    if (!bytes || !ImageFitsWithin(*bytes)) {
      Log("SpriteLibrary: " + sprite.path + " is not a picture within " + std::to_string(kMaxImageSide) +
          " pixels a side; using a placeholder");
    } else {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      if (SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr) {
        made = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
      }
      if (!made) Log("SpriteLibrary: cannot decode " + sprite.path + ": " + IMG_GetError() + "; using a placeholder");
    }
  }
  if (!made) made = MakePlaceholder(sprite);
  if (!made) return nullptr;
  SDL_SetSurfaceBlendMode(made, SDL_BLENDMODE_BLEND);
  st.surfaces[sprite.name] = {SurfacePtr(made), frame};
  ++st.madeSinceSweep;
  return made;
}

void DropUndrawnSpriteSurfaces() {
  Library* st = &S();
  if (st->surfaces.empty()) return;
  // The renderers keep copies of what they draw: a picture no frame asked for in a while is
  // decoded again if one does.
  constexpr uint64_t kKeepFrames = 120;
  const uint64_t now = Graphics::FrameSerial();
  if (now <= kKeepFrames || (st->madeSinceSweep == 0 && now % kKeepFrames != 0)) return;
  st->madeSinceSweep = 0;
  for (auto it = st->surfaces.begin(); it != st->surfaces.end();) {
    if (it->second.lastFrame + kKeepFrames < now)
      it = st->surfaces.erase(it);
    else
      ++it;
  }
}

namespace detail {
void AddSpriteService(ServiceSet& set) { set.Add(std::make_unique<SpriteService>(), ServiceSet::Steps::No); }
}  // namespace detail

}  // namespace engine

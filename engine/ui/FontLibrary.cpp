#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/TtfStart.h"
#include "engine/ui/FontCache.h"

namespace engine {

namespace {

constexpr const char* kSystemFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/noto/"};
// Faces for the scripts the default font lacks, tried after the language fonts.
constexpr const char* kScriptFonts[] = {"NotoSansArabicUI", "NotoSansThaiUI"};

struct State {
  std::map<std::string, std::string, std::less<>> languageFonts;
  // One face per file and style, whatever the size: a face holds its own tables, shaping data
  // and hinting program (about 190 kB each), and texts come in many sizes.
  std::map<std::tuple<std::string, int>, TTF_Font*> fonts;
  std::map<TTF_Font*, int> pixelSizes;  // each open face's size now
  std::map<std::string, bool, std::less<>> exists;
  // The file of each name, found once: finding it reads the folders.
  std::map<std::string, std::string, std::less<>> files;
  std::optional<std::vector<std::string>> fallbacks;
  detail::TtfStart ttf;  // this Engine's own start of SDL_ttf
  bool warnedMissing = false;
  // Open TrialScopes and the fonts opened inside them.
  int trialDepth = 0;
  std::vector<std::tuple<std::string, int>> trialFonts;
};

// The running Engine's fonts: they stay open while it runs and close when it goes.
class FontService final : public EngineService {
 public:
  State state;
  ~FontService() override {
    for (auto& [k, f] : state.fonts)
      if (f) TTF_CloseFont(f);
  }
};
State& S() { return Engine::GetService<FontService>().state; }
State* FindState() {
  auto* f = Engine::FindService<FontService>();
  return f ? &f->state : nullptr;
}

// Found once per Engine; without one, looked for each time.
bool FileExists(const std::string& path) {
  State* s = FindState();
  if (s)
    if (auto it = s->exists.find(path); it != s->exists.end()) return it->second;
  std::error_code ec;
  bool ok = std::filesystem::is_regular_file(path, ec);
  if (s) s->exists[path] = ok;
  return ok;
}

bool SafeName(std::string_view name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ')) return false;
  return true;
}

std::string FindFile(std::string_view name) {
  if (!SafeName(name)) return {};
  std::string n(name);
  for (const char* ext : {".ttf", ".otf"}) {
    std::string p = Paths::ContentPath() + "/fonts/" + n + ext;
    if (FileExists(p)) return p;
  }
  for (const char* folder : kSystemFolders)
    for (const char* suffix : {".ttf", "-Regular.ttf"}) {
      std::string p = std::string(folder) + n + suffix;
      if (FileExists(p)) return p;
    }
  return {};
}

// The file of one exact name, or "".
std::string FileFor(std::string_view name) {
  State* s = FindState();
  if (!s) return FindFile(name);
  if (auto it = s->files.find(name); it != s->files.end()) return it->second;
  std::string p = FindFile(name);
  s->files.emplace(std::string(name), p);
  return p;
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

}  // namespace

std::string FontLibrary::ResolvePath(std::string_view name, FontStyle style, bool* synthetic) {
  std::string family = FileFor(name).empty() ? std::string(kDefaultFont) : std::string(name);
  bool wantBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  bool wantItalic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  if (synthetic) *synthetic = false;
  if (wantBold || wantItalic) {
    std::vector<std::string> names;
    if (wantBold && wantItalic) names = {family + "-BoldOblique", family + "-BoldItalic"};
    else if (wantBold) names = {family + "-Bold"};
    else names = {family + "-Oblique", family + "-Italic"};
    for (auto& n : names)
      if (std::string p = FileFor(n); !p.empty()) return p;
    if (synthetic) *synthetic = true;
  }
  return FileFor(family);
}

bool FontLibrary::Exists(std::string_view name) { return !FileFor(name).empty(); }

void FontLibrary::SetLanguageFont(std::string_view language, std::string_view font) {
  S().languageFonts[Upper(language)] = std::string(font);
  S().fallbacks.reset();
}

std::string FontLibrary::LanguageFont(std::string_view language) {
  if (State* s = FindState())
    if (auto it = s->languageFonts.find(Upper(language)); it != s->languageFonts.end()) return it->second;
  return kDefaultFont;
}

std::vector<std::string> FontLibrary::FallbackFonts() {
  State* s = FindState();
  if (s && s->fallbacks) return *s->fallbacks;
  std::vector<std::string> names{kDefaultFont}, out, paths;
  if (s)
    for (auto& [lang, font] : s->languageFonts) names.push_back(font);
  for (const char* f : kScriptFonts) names.emplace_back(f);
  for (const std::string& n : names) {
    std::string p = FileFor(n);
    if (p.empty() || std::find(paths.begin(), paths.end(), p) != paths.end()) continue;
    paths.push_back(p);
    out.push_back(n);
  }
  if (s) s->fallbacks = out;
  return out;
}

void FontLibrary::Reset() {
  // Without an Engine there is nothing open: the next one starts with no fonts.
  auto* service = Engine::FindService<FontService>();
  if (!service) return;
  State& s = service->state;
  s.languageFonts.clear();
  for (auto& [k, f] : s.fonts)
    if (f) TTF_CloseFont(f);
  s.fonts.clear();
  s.pixelSizes.clear();
  s.exists.clear();
  s.files.clear();
  s.fallbacks.reset();
}

namespace fontcache {

TTF_Font* Get(std::string_view name, FontStyle style, int px) {
  State* found = FindState();
  if (!found) return nullptr;  // fonts open in an Engine
  State& s = *found;
  if (!s.ttf.Start("Text: cannot start SDL_ttf, texts will not be drawn: ")) return nullptr;
  px = std::clamp(px, 1, 1000);
  bool synthetic = false;
  std::string path = FontLibrary::ResolvePath(name, style, &synthetic);
  if (path.empty()) {
    if (!s.warnedMissing) Log("Text: no font file found (install fonts-dejavu-core); texts will not be drawn");
    s.warnedMissing = true;
    return nullptr;
  }
  int ttfStyle = TTF_STYLE_NORMAL;
  if (synthetic) {
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) ttfStyle |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) ttfStyle |= TTF_STYLE_ITALIC;
  }
  auto key = std::make_tuple(path, ttfStyle);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return AtSize(it->second, px);
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) {
    Log("Text: cannot open the font " + path + ": " + TTF_GetError());
  } else {
    if (ttfStyle != TTF_STYLE_NORMAL) TTF_SetFontStyle(f, ttfStyle);
    s.pixelSizes[f] = px;
  }
  if (s.trialDepth > 0) s.trialFonts.push_back(key);
  s.fonts[key] = f;
  return f;
}

TTF_Font* AtSize(TTF_Font* font, int px) {
  if (!font) return nullptr;
  State& s = S();
  px = std::clamp(px, 1, 1000);
  int& now = s.pixelSizes[font];
  if (now != px) {
    // Also drops the face's glyph cache: the glyphs of the old size no longer fit.
    if (TTF_SetFontSize(font, px) != 0) Log(std::string("Text: cannot size a font to ") + std::to_string(px) + ": " + TTF_GetError());
    else now = px;
  }
  return font;
}

size_t OpenFonts() {
  auto* f = Engine::FindService<FontService>();
  return f ? f->state.fonts.size() : 0;
}

TrialScope::TrialScope() {
  if (State* s = FindState()) ++s->trialDepth;
}

TrialScope::~TrialScope() {
  auto* service = Engine::FindService<FontService>();
  if (!service) return;
  State& s = service->state;
  if (--s.trialDepth > 0) return;
  for (const auto& key : s.trialFonts)
    if (auto it = s.fonts.find(key); it != s.fonts.end()) {
      if (it->second) TTF_CloseFont(it->second);
      s.pixelSizes.erase(it->second);
      s.fonts.erase(it);
    }
  s.trialFonts.clear();
}

void Shape(TTF_Font* font, bool rightToLeft, const char* script) {
  if (!font) return;
  // Both fail only without HarfBuzz; texts then draw unshaped, left to right.
  TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, script && std::strlen(script) == 4 ? script : "Zzzz");
}

TTF_Font* ForPiece(const TextPiece& piece) {
  FontStyle style = piece.bold && piece.italic ? FontStyle::BoldAndItalic
                    : piece.bold              ? FontStyle::Bold
                    : piece.italic            ? FontStyle::Italic
                                              : FontStyle::Normal;
  TTF_Font* f = Get(piece.font, style, static_cast<int>(std::lround(std::clamp(piece.fontSize, 1.0f, 1000.0f))));
  Shape(f, piece.rtl, piece.script.c_str());
  return f;
}

void Trim() {
  State* found = FindState();
  if (!found) return;
  State& s = *found;
  if (s.fonts.size() < 96) return;
  // Many sizes come and go with best fit and screen scales; start over rather than grow.
  for (auto& [k, f] : s.fonts)
    if (f) TTF_CloseFont(f);
  s.fonts.clear();
  s.pixelSizes.clear();
  s.trialFonts.clear();
}

}  // namespace fontcache

namespace detail {
void AddFontService(ServiceSet& set) { set.Add(std::make_unique<FontService>(), ServiceSet::Steps::No); }
}  // namespace detail

}  // namespace engine

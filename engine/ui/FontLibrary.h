// Fonts by name, and the font of each language. A name is content/fonts/NAME.ttf (or .otf)
// when that file exists, else a system font of the DejaVu or Noto families
// (/usr/share/fonts/truetype/{dejavu,noto}/NAME.ttf or NAME-Regular.ttf), else the default,
// DejaVuSans, which covers Latin and Cyrillic. Arabic and Thai come from NotoSansArabicUI and
// NotoSansThaiUI (Debian's fonts-noto-ui-core). Bold and italic take the family's NAME-Bold,
// NAME-Oblique (or -Italic) and NAME-BoldOblique files when they exist, else a synthetic style. Fonts load on first use; a headless run measures text with
// them too, since SDL_ttf needs no display. Without any font file, texts measure as 0.55 of
// their size per character and draw nothing.
//
// The language table and the open fonts belong to the running Engine: a new Engine starts with
// neither, and the fonts close when it goes. Without an Engine, names still find their files
// (looked for each time), every language has the default font, and no font opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiEnums.h"

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";

  // The file a name and style load from, and whether the style must be made synthetically.
  // Empty when no font file exists at all.
  static std::string ResolvePath(std::string_view name, FontStyle style, bool* synthetic = nullptr);
  // Whether a name finds a file of its own (not the fallback).
  static bool Exists(std::string_view name);

  // The font for a language code ("RU", "ZH-CN"); the default font for codes without one.
  static void SetLanguageFont(std::string_view language, std::string_view font);
  static std::string LanguageFont(std::string_view language);
  // Fonts that draw the characters a text's own font lacks, in the order they are tried: the
  // default, the language fonts, then the Arabic and Thai faces. Only names with a file.
  static std::vector<std::string> FallbackFonts();
  // Forgets the language table and every open font.
  static void Reset();
};

}  // namespace engine

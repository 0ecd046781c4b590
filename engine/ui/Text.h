// A text in its element's rectangle, drawn with SDL_ttf. `text` is stored and given back
// exactly as written (tags included), so code may parse texts it wrote. Rich-text tags (see
// RichText.h) apply when richText is set; <sprite=N> takes the Nth name of `sprites`.
//
// fontSize is in canvas units. With enableAutoSizing the drawn size is the largest whole size
// from fontSizeMin to fontSizeMax at which the text fits the rectangle (wrapping at its width
// unless horizontalOverflow is Overflow, and no word wider than the rectangle). Lines past the
// bottom are cut when verticalOverflow is Truncate.
//
// Arabic and Thai are shaped, and letters the font lacks come from fallback fonts (see
// TextLayout.h). In right-to-left text (its first letter with a direction is Arabic or
// Hebrew) left and right alignment mean the start and the end of a line, so they swap.
//
// The drawn picture is kept until the string, the size, the colour or the look changes; alpha
// changes (fades, canvas groups) reuse it.
//
//   { "type": "Text", "text": "Привет, <b>мир</b>!", "fontSize": 48, "alignment": "MiddleCenter",
//     "color": "#FFFFFF", "enableAutoSizing": true, "fontSizeMin": 24, "fontSizeMax": 48 }
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  std::string font = "DejaVuSans";
  float fontSize = 36;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool enableAutoSizing = false;
  float fontSizeMin = 10;
  float fontSizeMax = 72;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  std::vector<std::string> sprites;
  // With enableVertexGradient, a colour per corner of the drawn text, blended across it and
  // multiplied into the text's colour (a highlight can run over a name).
  bool enableVertexGradient = false;
  Color gradientTopLeft = Color::white();
  Color gradientTopRight = Color::white();
  Color gradientBottomLeft = Color::white();
  Color gradientBottomRight = Color::white();

  uint32_t UiKinds() const override { return kGraphic | kText; }

  template <class V>
  void Fields(V& v) {
    GraphicFields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("alignment", alignment);
    v("richText", richText);
    v("enableAutoSizing", enableAutoSizing);
    v("fontSizeMin", fontSizeMin);
    v("fontSizeMax", fontSizeMax);
    v("lineSpacing", lineSpacing);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("sprites", sprites);
    v("enableVertexGradient", enableVertexGradient);
    v("gradientTopLeft", gradientTopLeft);
    v("gradientTopRight", gradientTopRight);
    v("gradientBottomLeft", gradientBottomLeft);
    v("gradientBottomRight", gradientBottomRight);
  }

  void SetText(std::string value) { text = std::move(value); }
  const std::string& GetText() const { return text; }

  // The font size it is drawn at: fontSize, or the best fit for the current rectangle.
  float FittedFontSize() const;
  // The layout in canvas units at the fitted size, wrapped at the rectangle's width.
  const TextLayoutResult& CurrentLayout() const;
  // The settings for laying out at `size` and wrap width `wrapWidth` (0: no wrapping).
  TextSettings Settings(float size, float wrapWidth) const;

  // Width without wrapping; height wrapped at the current width.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  // Everything a layout of the text depends on; texts compare it to what they laid out last.
  struct LayoutInputs {
    std::string text, font;
    std::vector<std::string> sprites;
    float fontSize = 0, fontSizeMin = 0, fontSizeMax = 0, lineSpacing = 0, wrapWidth = -1;
    Vector2 box{-1, -1};
    FontStyle style = FontStyle::Normal;
    bool richText = false, autoSize = false;
    bool operator==(const LayoutInputs&) const = default;
  };
  // Whether `k` holds this text's current values with these wrap width and box.
  bool Matches(const LayoutInputs& k, float wrapWidth, Vector2 box) const;
  LayoutInputs Inputs(float wrapWidth, Vector2 box) const;

 private:
  struct Cache {
    LayoutInputs key;
    TextLayoutResult layout;
    float fitted = 0;
  };
  mutable Cache current_;
  mutable LayoutInputs prefKey_;
  mutable Vector2 pref_{};
  mutable LayoutInputs prefHKey_;
  mutable float prefH_ = 0;
};

}  // namespace engine

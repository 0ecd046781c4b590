/*
 * Lays out and measures a text component on demand and keeps the results until something they
 * depend on changes. Inputs copies the current fields into a key, Matches later compares that key
 * with the fields, and the three caches (drawn layout, preferred width, preferred height) are
 * refilled only on a mismatch. Settings hands the same fields to TextLayout.
 */
#include "engine/ui/Text.h"

#include "engine/core/Template.h"

namespace engine {

ENGINE_COMPONENT(Text, "Text");

TextSettings Text::Settings(float size, float wrapWidth) const {
  TextSettings s;
  s.font = font;
  s.style = fontStyle;
  s.fontSize = size;
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  s.wrapWidth = wrapWidth;
  s.sprites = sprites;
  return s;
}

// Numbers are compared before the strings and the sprite list, so a changed size is noticed
// without reading the text. A field added to Settings must be added here and in Inputs, or a stale
// layout is kept.
bool Text::Matches(const LayoutInputs& k, float wrapWidth, Vector2 box) const {
  return k.fontSize == fontSize && k.wrapWidth == wrapWidth && k.box == box && k.style == fontStyle &&
         k.richText == richText && k.autoSize == enableAutoSizing && k.fontSizeMin == fontSizeMin &&
         k.fontSizeMax == fontSizeMax && k.lineSpacing == lineSpacing && k.text == text && k.font == font &&
         k.sprites == sprites;
}

Text::LayoutInputs Text::Inputs(float wrapWidth, Vector2 box) const {
  LayoutInputs k;
  k.text = text;
  k.font = font;
  k.sprites = sprites;
  k.fontSize = fontSize;
  k.fontSizeMin = fontSizeMin;
  k.fontSizeMax = fontSizeMax;
  k.lineSpacing = lineSpacing;
  k.wrapWidth = wrapWidth;
  k.box = box;
  k.style = fontStyle;
  k.richText = richText;
  k.autoSize = enableAutoSizing;
  return k;
}

const TextLayoutResult& Text::CurrentLayout() const {
  RectTransform* rt = rectTransform();
  Vector2 box = rt ? rt->rect().size() : Vector2{0, 0};
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  float wrapWidth = wrap ? box.x : 0;
  if (!Matches(current_.key, wrapWidth, box)) {
    current_.key = Inputs(wrapWidth, box);
    current_.fitted = fontSize;
    // BestFitSize sets its own size and wrap width for each trial, so the two values passed to
    // Settings here do not matter.
    if (enableAutoSizing)
      current_.fitted = static_cast<float>(TextLayout::BestFitSize(
          text, Settings(fontSize, 0), box, wrap, static_cast<int>(fontSizeMin), static_cast<int>(fontSizeMax)));
    current_.layout = TextLayout::Layout(text, Settings(current_.fitted, wrapWidth));
  }
  return current_.layout;
}

float Text::FittedFontSize() const {
  CurrentLayout();
  return current_.fitted;
}

float Text::preferredWidth() const {
  float size = enableAutoSizing ? fontSizeMax : fontSize;
  // A fresh key has wrap width -1 and so cannot match 0, which makes the first call measure.
  if (!Matches(prefKey_, 0, {0, 0})) {
    prefKey_ = Inputs(0, {0, 0});
    pref_ = TextLayout::Measure(text, Settings(size, 0));
  }
  return pref_.x;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : 0;
  float size = enableAutoSizing ? fontSizeMax : fontSize;
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  if (!Matches(prefHKey_, wrap ? width : 0, {0, 0})) {
    prefHKey_ = Inputs(wrap ? width : 0, {0, 0});
    prefH_ = TextLayout::Measure(text, Settings(size, wrap ? width : 0)).y;
  }
  return prefH_;
}

}  // namespace engine

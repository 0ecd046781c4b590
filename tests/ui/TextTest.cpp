#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

TEST(UiRichText, SplitsTheTagsTheGameUsesAndKeepsTheRest) {
  auto spans = RichText::Parse("<color=#FF0000>red</color> plain <b>bold <size=20>small</size></b>");
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[0].text, "red");
  ASSERT_TRUE(spans[0].color.has_value());
  EXPECT_EQ(*spans[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(spans[1].text, " plain ");
  EXPECT_FALSE(spans[1].color.has_value());
  EXPECT_TRUE(spans[2].bold);
  EXPECT_EQ(spans[2].text, "bold ");
  EXPECT_TRUE(spans[3].bold);
  ASSERT_TRUE(spans[3].size.has_value());
  EXPECT_FLOAT_EQ(*spans[3].size, 20);

  auto sprites = RichText::Parse("<sprite name=\"ColorChipRed\">+3 and <sprite=0>700");
  ASSERT_EQ(sprites.size(), 4u);
  EXPECT_TRUE(sprites[0].isSprite);
  EXPECT_EQ(sprites[0].spriteName, "ColorChipRed");
  EXPECT_EQ(sprites[1].text, "+3 and ");
  EXPECT_EQ(sprites[2].spriteIndex, 0);
  EXPECT_EQ(sprites[3].text, "700");

  struct Case {
    const char* in;
    const char* visible;
  } cases[] = {
      {"<color=green>ok</color>", "ok"},
      {"<color=orange>5</color>/<color=\"#00D0FF\">10</color>", "5/10"},
      {"a <unknown>tag</unknown>", "a <unknown>tag</unknown>"},
      {"<color=nonsense>x</color>", "<color=nonsense>x"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
      {"line<br>break", "line\nbreak"},
      {"<size=150%>big</size>", "big"},
      {"</b>stray close", "stray close"},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.in), c.visible) << c.in;
  EXPECT_EQ(RichText::Parse("<b>x</b>", false).front().text, "<b>x</b>");
}

TEST_F(UiTest, TextsGiveBackExactlyWhatWasWritten) {
  Canvas* canvas = MakeCanvas();
  auto* text = MakeRect(canvas, "Label", {0, 0}, {300, 80})->gameObject()->AddComponent<Text>();
  const std::string written = "<sprite=0>12/<color=red>40</color>\n<odd> tag & \"quotes\"";
  text->text = written;
  Step(2);
  EXPECT_EQ(text->text, written);
  text->SetText("7");
  EXPECT_EQ(text->GetText(), "7");
}

TEST(UiTextMeasure, LinesWrapAtTheWidthAndLongWordsBreak) {
  TextSettings s;
  s.fontSize = 30;
  TextLayoutResult one = TextLayout::Layout("several words that need room", s);
  ASSERT_EQ(one.lines.size(), 1u);
  s.wrapWidth = one.width / 2;
  TextLayoutResult wrapped = TextLayout::Layout("several words that need room", s);
  EXPECT_GE(wrapped.lines.size(), 2u);
  for (auto& l : wrapped.lines) EXPECT_LE(l.width, s.wrapWidth + 0.01f);
  EXPECT_GT(wrapped.height, one.height);

  s.wrapWidth = 40;
  TextLayoutResult broken = TextLayout::Layout("Unbreakable", s);
  EXPECT_GE(broken.lines.size(), 2u);
  for (auto& l : broken.lines) EXPECT_LE(l.width, 40.01f);

  s.wrapWidth = 0;
  EXPECT_EQ(TextLayout::Layout("a\nb\n\nc", s).lines.size(), 4u);
  EXPECT_EQ(TextLayout::Measure("", s), (Vector2{0, 0}));
  // Bigger sizes measure bigger; inline sprites take room like a glyph.
  s.fontSize = 60;
  EXPECT_GT(TextLayout::Measure("abc", s).x, one.width / 10);
  EXPECT_GT(TextLayout::Measure("<sprite name=\"ChipRed\">1", s).x, TextLayout::Measure("1", s).x);
}

TEST(UiTextMeasure, BestFitIsTheLargestSizeThatFits) {
  TextSettings s;
  const std::string text = "Collect all the stars before the moves run out";
  struct Box {
    Vector2 size;
    bool wrap;
  } boxes[] = {{{300, 60}, true}, {{300, 200}, true}, {{600, 50}, false}, {{120, 400}, true}};
  for (const Box& b : boxes) {
    int fitted = TextLayout::BestFitSize(text, s, b.size, b.wrap, 8, 120);
    SCOPED_TRACE(testing::Message() << b.size.x << "x" << b.size.y << " wrap " << b.wrap << " -> " << fitted);
    s.fontSize = static_cast<float>(fitted);
    EXPECT_TRUE(TextLayout::Fits(text, s, b.size, b.wrap));
    s.fontSize = static_cast<float>(fitted + 1);
    EXPECT_FALSE(TextLayout::Fits(text, s, b.size, b.wrap));
  }
  EXPECT_EQ(TextLayout::BestFitSize("x", s, {2000, 2000}, true, 8, 120), 120);
  EXPECT_EQ(TextLayout::BestFitSize(text, s, {5, 5}, true, 8, 120), 8);
}

TEST_F(UiTest, AutoSizedTextShrinksToItsRectangle) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect(canvas, "Label", {0, 0}, {400, 60});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->text = "Привет! Это длинная строка, которая не помещается";
  text->enableAutoSizing = true;
  text->fontSizeMin = 10;
  text->fontSizeMax = 80;
  float small = text->FittedFontSize();
  EXPECT_GE(small, 10);
  EXPECT_LT(small, 80);
  rt->SetSizeDelta({1000, 400});
  EXPECT_GT(text->FittedFontSize(), small);
  EXPECT_GT(text->preferredWidth(), 0);
}

TEST(UiFonts, EachLanguageHasAFontDejaVuByDefault) {
  FontLibrary::Reset();
  EXPECT_EQ(FontLibrary::LanguageFont("ZH-CN"), "DejaVuSans");
  FontLibrary::SetLanguageFont("ru", "DejaVuSerif");
  EXPECT_EQ(FontLibrary::LanguageFont("RU"), "DejaVuSerif");
  EXPECT_EQ(FontLibrary::LanguageFont("EN"), "DejaVuSans");
  if (FontLibrary::Exists("DejaVuSans")) {
    EXPECT_NE(FontLibrary::ResolvePath("DejaVuSans", FontStyle::Bold).find("DejaVuSans-Bold"), std::string::npos);
    // An unknown name falls back to the default family; a name that is not a plain file name too.
    EXPECT_EQ(FontLibrary::ResolvePath("NoSuchFont", FontStyle::Normal),
              FontLibrary::ResolvePath("DejaVuSans", FontStyle::Normal));
    EXPECT_EQ(FontLibrary::ResolvePath("../../etc/passwd", FontStyle::Normal),
              FontLibrary::ResolvePath("DejaVuSans", FontStyle::Normal));
  }
  FontLibrary::Reset();
}

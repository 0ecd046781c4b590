#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextBidi.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {
// Fonts open in the running Engine: each of these measures inside one.
class WithEngine : public ::testing::Test {
 protected:
  Engine engine_;
};
class UiTextMeasure : public WithEngine {};
class UiFonts : public WithEngine {};
class UiTextShaping : public WithEngine {};
}  // namespace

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

TEST_F(UiTextMeasure, LinesWrapAtTheWidthAndLongWordsBreak) {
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

// Laid out at another size with a layout's breaks, a text keeps that layout's lines: where
// words wrapped, where a long word broke, where the text has its own line breaks.
TEST_F(UiTextMeasure, ALayoutsBreaksKeepItsLinesAtOtherSizes) {
  const std::string text = "Two <b>words</b> Unbreakablewordhere\nand more words after <sprite name=\"ChipRed\"> it";
  auto lines = [](const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) {
      std::string t;
      for (const TextPiece& p : l.pieces) t += p.sprite.empty() ? p.text : "[" + p.sprite + "]";
      while (!t.empty() && t.back() == ' ') t.pop_back();
      out.push_back(t);
    }
    return out;
  };
  TextSettings s;
  s.fontSize = 48;
  s.wrapWidth = 260;
  TextLayoutResult fitted = TextLayout::Layout(text, s);
  ASSERT_GE(fitted.lines.size(), 5u);
  ASSERT_GE(fitted.wrapBreaks.size(), 3u);
  for (float size : {32.0f, 24.0f, 61.3f}) {
    TextSettings at = s;
    at.fontSize = size;
    at.wrapWidth = 0;  // the breaks rule, not the width
    at.breaks = fitted.wrapBreaks;
    TextLayoutResult again = TextLayout::Layout(text, at);
    EXPECT_EQ(lines(again), lines(fitted)) << size;
    EXPECT_EQ(again.wrapBreaks, fitted.wrapBreaks) << size;
  }
  // No breaks given: only the text's own line breaks.
  s.breaks = std::vector<uint32_t>{};
  EXPECT_EQ(TextLayout::Layout(text, s).lines.size(), 2u);
}

TEST_F(UiTextMeasure, BestFitIsTheLargestSizeThatFits) {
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

TEST_F(UiTextMeasure, BestFitClosesTheSizesItTriedAndDrawsTheSame) {
  TextSettings s;
  const std::string text = "Collect all the stars before the moves run out";
  TTF_Font* before = fontcache::Get(s.font, FontStyle::Normal, 37);  // open before the search
  size_t open = fontcache::OpenFonts();
  int fitted = TextLayout::BestFitSize(text, s, {300, 60}, true, 8, 120);
  EXPECT_EQ(fontcache::OpenFonts(), open) << "sizes tried by the search stay open";
  // The answer and the measures at it are those of a search that kept its fonts.
  s.fontSize = static_cast<float>(fitted);
  EXPECT_TRUE(TextLayout::Fits(text, s, {300, 60}, true));
  s.fontSize = static_cast<float>(fitted + 1);
  EXPECT_FALSE(TextLayout::Fits(text, s, {300, 60}, true));
  EXPECT_EQ(fontcache::Get(s.font, FontStyle::Normal, 37), before) << "a font open before the search was closed";
}

TEST_F(UiTextMeasure, OneFacePerFileMeasuresEverySizeAsItsOwnFont) {
  TextSettings s;
  std::string path = FontLibrary::ResolvePath(s.font, FontStyle::Normal);
  ASSERT_FALSE(path.empty());
  // The widths a font opened at each size on its own gives.
  auto alone = [&](int px, const char* text) {
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(f, text, &w, &h), 0);
    int ascent = TTF_FontAscent(f);
    TTF_CloseFont(f);
    return std::pair<float, int>{static_cast<float>(w), ascent};
  };
  fontcache::Get(s.font, FontStyle::Normal, 20);
  size_t open = fontcache::OpenFonts();
  auto [collect20, ascent20] = alone(20, "Collect");
  auto [stars33, ascent33] = alone(33, "stars");
  // Sizes taken in turn, and both in one text, whose spans measure one after the other.
  for (int round = 0; round < 2; ++round) {
    s.fontSize = 20;
    EXPECT_FLOAT_EQ(TextLayout::Layout("Collect", s).width, collect20);
    s.fontSize = 33;
    EXPECT_FLOAT_EQ(TextLayout::Layout("stars", s).width, stars33);
  }
  s.fontSize = 20;
  TextLayoutResult mixed = TextLayout::Layout("Collect<size=33>stars</size>", s);
  ASSERT_EQ(mixed.lines.size(), 1u);
  EXPECT_FLOAT_EQ(mixed.width, collect20 + stars33);
  EXPECT_FLOAT_EQ(mixed.lines[0].ascent, static_cast<float>(std::max(ascent20, ascent33)));
  EXPECT_EQ(fontcache::OpenFonts(), open) << "a size of an open file opened another face";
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

TEST_F(UiFonts, EachLanguageHasAFontDejaVuByDefault) {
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

// ---- shaping and right-to-left text ----

namespace {

bool HaveScriptFonts() { return FontLibrary::Exists("NotoSansArabicUI") && FontLibrary::Exists("NotoSansThaiUI"); }

TextSettings ScriptSettings(const char* font, float size = 40) {
  TextSettings s;
  s.font = font;
  s.fontSize = size;
  return s;
}

// Pieces of a line that hold `needle`, by x.
const TextPiece* PieceWith(const TextLine& line, const std::string& needle) {
  for (const TextPiece& p : line.pieces)
    if (p.text.find(needle) != std::string::npos) return &p;
  return nullptr;
}

}  // namespace

TEST_F(UiTextShaping, ArabicLettersJoinAndRunRightToLeft) {
  if (!HaveScriptFonts()) GTEST_SKIP() << "fonts-noto-ui-core is not installed";
  TextSettings s = ScriptSettings("NotoSansArabicUI");
  // Joined, the letters of a word take their connecting forms, which are narrower than the
  // isolated letters one by one; without shaping the two would measure the same.
  const char* letters[] = {"م", "ر", "ح", "ب", "ا"};
  float isolated = 0;
  for (const char* l : letters) isolated += TextLayout::Measure(l, s).x;
  TextLayoutResult word = TextLayout::Layout("مرحبا", s);
  EXPECT_LT(word.width, isolated * 0.9f);
  EXPECT_TRUE(word.rtl);
  ASSERT_EQ(word.lines.size(), 1u);
  ASSERT_EQ(word.lines[0].pieces.size(), 1u);
  const TextPiece& p = word.lines[0].pieces[0];
  EXPECT_TRUE(p.rtl);
  EXPECT_EQ(p.script, "Arab");
  EXPECT_EQ(p.font, "NotoSansArabicUI");
  EXPECT_EQ(word.missingGlyphs, 0);
  // Bold Arabic takes the family's bold face.
  EXPECT_NE(FontLibrary::ResolvePath("NotoSansArabicUI", FontStyle::Bold).find("NotoSansArabicUI-Bold"),
            std::string::npos);
}

TEST_F(UiTextShaping, ThaiDrawsWithoutBoxesInItsOwnFontOrAsAFallback) {
  if (!HaveScriptFonts()) GTEST_SKIP() << "fonts-noto-ui-core is not installed";
  const std::string thai = "การตั้งค่า เสียง เพลง ภาษา";
  TextLayoutResult own = TextLayout::Layout(thai, ScriptSettings("NotoSansThaiUI"));
  EXPECT_EQ(own.missingGlyphs, 0);
  EXPECT_FALSE(own.rtl);
  for (const TextPiece& p : own.lines.at(0).pieces) EXPECT_EQ(p.script, "Thai") << p.text;
  // The default font has no Thai: the Thai face draws those letters, the Latin stays in it.
  TextLayoutResult mixed = TextLayout::Layout("Language: ไทย", ScriptSettings("DejaVuSans"));
  EXPECT_EQ(mixed.missingGlyphs, 0);
  const TextPiece* latin = PieceWith(mixed.lines.at(0), "Language");
  const TextPiece* name = PieceWith(mixed.lines.at(0), "ไทย");
  ASSERT_TRUE(latin && name);
  EXPECT_EQ(latin->font, "DejaVuSans");
  EXPECT_EQ(name->font, "NotoSansThaiUI");
  EXPECT_LT(latin->x, name->x);
  // Latin inside Arabic text comes from the default font too; a character no font has counts.
  EXPECT_EQ(TextLayout::Layout("مرحبا Play", ScriptSettings("NotoSansArabicUI")).missingGlyphs, 0);
  EXPECT_EQ(TextLayout::Layout("a\xEE\x80\x80" "b", ScriptSettings("DejaVuSans")).missingGlyphs, 1);  // U+E000
}

TEST_F(UiTextShaping, ArabicLineReadsRightToLeftWithDigitsAndLatinLeftToRight) {
  if (!HaveScriptFonts()) GTEST_SKIP() << "fonts-noto-ui-core is not installed";
  // "Version 1.4.2 of Play now": reading order Arabic word, number, Latin word, Arabic word.
  TextLayoutResult r = TextLayout::Layout("الإصدار 1.4.2 Play الآن", ScriptSettings("NotoSansArabicUI"));
  ASSERT_EQ(r.lines.size(), 1u);
  const TextLine& line = r.lines[0];
  const TextPiece* first = PieceWith(line, "الإصدار");
  const TextPiece* number = PieceWith(line, "1.4.2");
  const TextPiece* latin = PieceWith(line, "Play");
  const TextPiece* last = PieceWith(line, "الآن");
  ASSERT_TRUE(first && number && latin && last);
  EXPECT_GT(first->x, number->x);
  EXPECT_GT(number->x, latin->x);
  EXPECT_GT(latin->x, last->x);
  EXPECT_FALSE(number->rtl);
  EXPECT_FALSE(latin->rtl);
  EXPECT_EQ(latin->font, "DejaVuSans");
  // Pieces tile the line from the left with no gap or overlap.
  float x = 0;
  for (const TextPiece& p : line.pieces) {
    EXPECT_FLOAT_EQ(p.x, x);
    x += p.width;
  }
  EXPECT_FLOAT_EQ(line.width, x);
}

TEST_F(UiTextShaping, WrappedArabicKeepsItsReadingOrderOnEveryLine) {
  if (!HaveScriptFonts()) GTEST_SKIP() << "fonts-noto-ui-core is not installed";
  // Six words numbered in reading order; the numbers show where each word landed.
  std::string text;
  for (int i = 1; i <= 6; ++i) text += std::string(i > 1 ? " " : "") + "كلمة" + std::to_string(i);
  TextSettings s = ScriptSettings("NotoSansArabicUI");
  s.wrapWidth = TextLayout::Measure(text, s).x * 0.45f;
  TextLayoutResult r = TextLayout::Layout(text, s);
  ASSERT_GE(r.lines.size(), 3u);
  int expected = 1;
  for (const TextLine& line : r.lines) {
    EXPECT_LE(line.width, s.wrapWidth + 0.01f);
    std::vector<std::pair<float, int>> numbers;  // x, number
    for (const TextPiece& p : line.pieces)
      if (!p.text.empty() && p.text[0] >= '1' && p.text[0] <= '6') numbers.push_back({p.x, std::stoi(p.text)});
    ASSERT_FALSE(numbers.empty());
    // Right to left: the rightmost word of a line is the next one in reading order.
    std::sort(numbers.begin(), numbers.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [x, n] : numbers) EXPECT_EQ(n, expected++) << "at x " << x;
  }
  EXPECT_EQ(expected, 7);
}

TEST_F(UiTextShaping, LeftAndRightAlignmentMeanStartAndEnd) {
  struct Case {
    TextAnchor alignment;
    bool rtl;
    float start;
  } cases[] = {
      {TextAnchor::UpperLeft, false, 0},     {TextAnchor::UpperLeft, true, 60},
      {TextAnchor::MiddleCenter, false, 30}, {TextAnchor::MiddleCenter, true, 30},
      {TextAnchor::LowerRight, false, 60},   {TextAnchor::LowerRight, true, 0},
      {TextAnchor::MiddleLeft, true, 60},    {TextAnchor::UpperRight, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TextLayout::LineStart(c.alignment, c.rtl, 40, 100), c.start)
        << static_cast<int>(c.alignment) << " rtl " << c.rtl;
  // A text's direction is that of its first letter with one; digits and signs have none.
  struct Dir {
    const char* text;
    bool rtl;
  } dirs[] = {{"Hello", false}, {"مرحبا", true}, {"123: مرحبا", true}, {"abc مرحبا", false},
              {"שלום", true},   {"2024", false}, {"<b>مرحبا</b> x", true}, {"", false}};
  for (const Dir& d : dirs) EXPECT_EQ(TextLayout::Layout(d.text, TextSettings{}).rtl, d.rtl) << d.text;
}

TEST_F(UiTextShaping, RichTextTagsStillApplyInsideArabic) {
  if (!HaveScriptFonts()) GTEST_SKIP() << "fonts-noto-ui-core is not installed";
  TextLayoutResult r = TextLayout::Layout("<color=red>مرحبا</color> <b>بالعالم</b> <sprite=0>",
                                          ScriptSettings("NotoSansArabicUI"));
  ASSERT_EQ(r.lines.size(), 1u);
  const TextPiece* red = PieceWith(r.lines[0], "مرحبا");
  const TextPiece* bold = PieceWith(r.lines[0], "بالعالم");
  ASSERT_TRUE(red && bold);
  ASSERT_TRUE(r.spans[red->span].color.has_value());
  EXPECT_TRUE(bold->bold);
  EXPECT_GT(red->x, bold->x);  // the first word is on the right
  // The sprite ends the reading order, so it sits leftmost.
  const TextPiece& leftmost = r.lines[0].pieces.front();
  EXPECT_TRUE(leftmost.text.empty());
  EXPECT_EQ(RichText::Strip("<color=red>مرحبا</color>"), "مرحبا");
}

TEST_F(UiTextShaping, LongWordsBreakBetweenLettersNeverBeforeAMark) {
  if (!HaveScriptFonts()) GTEST_SKIP() << "fonts-noto-ui-core is not installed";
  // Thai writes words without spaces, so a long phrase breaks inside; a tone mark or a
  // following vowel must stay with its consonant.
  std::string thai;
  for (int i = 0; i < 6; ++i) thai += "ที่นี่น้ำ";
  TextSettings s = ScriptSettings("NotoSansThaiUI");
  s.wrapWidth = 120;
  TextLayoutResult r = TextLayout::Layout(thai, s);
  ASSERT_GE(r.lines.size(), 3u);
  std::string joined;
  for (const TextLine& line : r.lines) {
    ASSERT_FALSE(line.pieces.empty());
    std::string first = line.pieces.front().text;
    auto cps = bidi::Decode(first);
    ASSERT_FALSE(cps.empty());
    EXPECT_NE(bidi::ClassOf(cps[0].cp), bidi::Class::NSM) << first;
    EXPECT_NE(cps[0].cp, U'\u0E33') << first;
    EXPECT_LE(line.width, s.wrapWidth + 0.01f);
    for (const TextPiece& p : line.pieces) joined += p.text;
  }
  EXPECT_EQ(joined, thai);  // nothing lost or doubled at the breaks
}

TEST(UiTextBidi, LevelsAndVisualOrder) {
  auto levels = [](const std::string& s) {
    std::vector<char32_t> cps;
    for (auto& c : bidi::Decode(s)) cps.push_back(c.cp);
    std::string out;
    for (uint8_t l : bidi::ResolveLevels(cps, bidi::ParagraphLevel(cps, 0))) out += static_cast<char>('0' + l);
    return out;
  };
  EXPECT_EQ(levels("ab c"), "0000");
  EXPECT_EQ(levels("אב ג"), "1111");
  EXPECT_EQ(levels("عد 12"), "11122");        // digits after Arabic read left to right
  EXPECT_EQ(levels("عد 1.5%"), "1112221");    // a number keeps its separator
  EXPECT_EQ(levels("ab אב cd"), "00011000");  // a Hebrew word inside Latin
  EXPECT_EQ(levels("אב ab, גד"), "111221111");
  EXPECT_EQ(levels("(אב)"), "1111");
  EXPECT_EQ(bidi::VisualOrder({0, 1, 1, 0}), (std::vector<size_t>{0, 2, 1, 3}));
  EXPECT_EQ(bidi::VisualOrder({1, 2, 2, 1}), (std::vector<size_t>{3, 1, 2, 0}));
  EXPECT_EQ(bidi::VisualOrder({}), (std::vector<size_t>{}));
  // Malformed UTF-8 reads as replacement characters, one byte each, and nothing is skipped.
  auto bad = bidi::Decode("a\xC3\xFF\xE2\x82");
  ASSERT_EQ(bad.size(), 5u);
  EXPECT_EQ(bad[1].cp, 0xFFFDu);
  EXPECT_EQ(bad[3].cp, 0xFFFDu);  // a sequence cut short
  EXPECT_EQ(bad[4].offset, 4u);
}

TEST_F(UiTextShaping, ThaiBreaksAtZeroWidthSpacesFirst) {
  if (!HaveScriptFonts()) GTEST_SKIP() << "fonts-noto-ui-core is not installed";
  // "Please read and accept the terms": words joined by zero-width spaces, as the table writes
  // Thai; lines break there rather than inside a word, and the marks take no room.
  const std::string words[] = {"โปรด", "อ่าน", "และ", "ยอมรับ", "ข้อกำหนด"};
  std::string text, plain;
  for (const std::string& w : words) {
    text += (text.empty() ? "" : "\u200B") + w;
    plain += w;
  }
  TextSettings s = ScriptSettings("NotoSansThaiUI");
  EXPECT_NEAR(TextLayout::Measure(text, s).x, TextLayout::Measure(plain, s).x, 1.0f);
  s.wrapWidth = TextLayout::Measure(plain, s).x * 0.6f;
  TextLayoutResult r = TextLayout::Layout(text, s);
  ASSERT_GE(r.lines.size(), 2u);
  size_t next = 0;  // every line holds whole words
  for (const TextLine& line : r.lines) {
    std::string got;
    for (const TextPiece& p : line.pieces) got += p.text;
    std::string want;
    while (next < std::size(words) && want.size() + (want.empty() ? 0 : 3) < got.size())
      want += (want.empty() ? "" : "\u200B") + words[next++];
    EXPECT_EQ(got, want);
  }
  EXPECT_EQ(next, std::size(words));
  EXPECT_EQ(r.missingGlyphs, 0);
}

TEST_F(UiTextMeasure, HugeSizesMeasureAsTheLargestFontThatOpens) {
  TextSettings s;
  float largest = TextLayout::Measure("<size=1000>x</size>", s).x;
  EXPECT_GT(largest, 0);
  for (const char* t : {"<size=1e30>x</size>", "<size=inf>x</size>", "<size=1000000000%>x</size>"})
    EXPECT_FLOAT_EQ(TextLayout::Measure(t, s).x, largest) << t;
  s.fontSize = 1e38f;
  EXPECT_FLOAT_EQ(TextLayout::Measure("x", s).x, largest);
}

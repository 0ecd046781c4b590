#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backend/Input.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/ImGuiHost.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {
float Diff(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
Color Hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1}; }
Color Dimmed(Color c) { return {c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, 1}; }  // under the popup's 35 % black

// Pixels of a horizontal band that differ from its background: text shows as many of them.
int Ink(const OffscreenBackend& b, int y0, int y1, Color background) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = 0; x < b.ScreenWidth(); x += 2)
      if (Diff(b.PixelAt(x, y), background) > 0.3f) ++n;
  return n;
}
OffscreenBackend& Offscreen(Runner& r) { return dynamic_cast<OffscreenBackend&>(r.backend()); }
}  // namespace

TEST(UiDemoScreenshot, DrawsTheCanvasPopupTextsAndList) {
  Engine engine;
  Runner runner(engine, BackendKind::Offscreen);
  std::string error;
  ASSERT_TRUE(runner.Open(error)) << error;
  ui::Install(engine, &runner.backend());
  ASSERT_NE(SceneManager::LoadScene("UiDemo"), nullptr);
  runner.Run(30, true);
  auto& off = Offscreen(runner);
  std::string path = (std::filesystem::temp_directory_path() / "ui_demo_test.png").string();
  ASSERT_TRUE(runner.SaveScreenshot(path, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 10000u);

  const Color background = Dimmed(Hex(0x22304F));
  // The popup: its panel, its header and the two-language message on it.
  EXPECT_LT(Diff(off.PixelAt(130, 900), Hex(0xF4F1E8)), 0.05f);
  EXPECT_LT(Diff(off.PixelAt(130, 1330), Hex(0xE0664B)), 0.05f);
  EXPECT_GT(Ink(off, 1060, 1200, Hex(0xF4F1E8)), 300);
  // The English and Russian lines above it, dimmed by the popup.
  EXPECT_LT(Diff(off.PixelAt(10, 1700), background), 0.05f);
  EXPECT_GT(Ink(off, 1630, 1740, background), 300);
  EXPECT_GT(Ink(off, 1510, 1620, background), 300);
  // The list: the first row's background and its red chip.
  EXPECT_LT(Diff(off.PixelAt(300, 735), Dimmed(Hex(0x2E3F66))), 0.06f);
  Color chip = off.PixelAt(135, 765);
  EXPECT_GT(chip.r, chip.g + 0.1f);
  // The ImGui tools window in the top-left corner.
  EXPECT_GT(Diff(off.PixelAt(60, 1920 - 60), background), 0.1f);

  // Texts are drawn once and kept while they do not change.
  size_t rasters = UiRenderer::TextRasterCount();
  runner.Run(10, true);
  EXPECT_EQ(UiRenderer::TextRasterCount(), rasters);

  // Closing the popup with its button uncovers the screen.
  Input::SimulateMouse({540, 950}, 0, true);
  runner.Run(1);
  Input::SimulateMouse({540, 950}, 0, false);
  runner.Run(2, true);
  EXPECT_FALSE(GameObject::Find("Canvas/Popup"));
  EXPECT_LT(Diff(off.PixelAt(130, 900), Hex(0x22304F)), 0.05f);
  std::filesystem::remove(path);
  ImGuiHost::Shutdown();
}

TEST(UiTextCache, TextIsDrawnAgainOnlyWhenStringSizeOrColourChange) {
  Engine engine;
  Runner runner(engine, BackendKind::Offscreen);
  std::string error;
  ASSERT_TRUE(runner.Open(error)) << error;
  ui::Install(engine, &runner.backend());
  SceneManager::CreateScene("Cache");
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  auto* group = root->AddComponent<CanvasGroup>();
  GameObject* g = GameObject::Create("Label", root->transform());
  g->AddComponent<RectTransform>()->SetSizeDelta({600, 100});
  auto* text = g->AddComponent<Text>();
  text->text = "Score: 10";
  text->color = Color::white();
  runner.Run(2);
  size_t n = UiRenderer::TextRasterCount();
  runner.Run(5);
  group->alpha = 0.5f;  // fades reuse the picture
  runner.Run(1);
  EXPECT_EQ(UiRenderer::TextRasterCount(), n);
  text->text = "Score: 20";
  runner.Run(1);
  EXPECT_EQ(UiRenderer::TextRasterCount(), n + 1);
  text->color = Color::red();
  runner.Run(1);
  EXPECT_EQ(UiRenderer::TextRasterCount(), n + 2);
  text->fontSize = 50;
  runner.Run(1);
  EXPECT_EQ(UiRenderer::TextRasterCount(), n + 3);
  runner.Run(3);
  EXPECT_EQ(UiRenderer::TextRasterCount(), n + 3);
}

TEST(UiTextScreenshot, ArabicStartsAtTheRightAndLatinAtTheLeft) {
  if (!FontLibrary::Exists("NotoSansArabicUI")) GTEST_SKIP() << "fonts-noto-ui-core is not installed";
  Engine engine;
  Runner runner(engine, BackendKind::Offscreen);
  std::string error;
  ASSERT_TRUE(runner.Open(error)) << error;
  ui::Install(engine, &runner.backend());
  SceneManager::CreateScene("Directions");
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* g = GameObject::Create("Label", root->transform());
  g->AddComponent<RectTransform>()->SetSizeDelta({1000, 100});
  auto* text = g->AddComponent<Text>();
  text->alignment = TextAnchor::MiddleLeft;  // the start of the line
  text->color = Color::white();
  text->fontSize = 48;
  auto& off = Offscreen(runner);
  // Ink left and right of the middle, in the label's band.
  auto halves = [&] {
    std::pair<int, int> n{0, 0};
    for (int y = 910; y < 1010; y += 2)
      for (int x = 40; x < 1040; x += 2)
        if (Diff(off.PixelAt(x, y), Color::black()) > 0.3f) ++(x < 540 ? n.first : n.second);
    return n;
  };
  text->font = "NotoSansArabicUI";
  text->text = "الإعدادات";
  runner.Run(2, true);
  auto [arLeft, arRight] = halves();
  EXPECT_GT(arRight, 100);
  EXPECT_EQ(arLeft, 0);
  text->font = "DejaVuSans";
  text->text = "Settings";
  runner.Run(2, true);
  auto [enLeft, enRight] = halves();
  EXPECT_GT(enLeft, 100);
  EXPECT_EQ(enRight, 0);
}

// A sliced image at sizes and places that fall between pixels, made up in one picture or drawn
// piece by piece: its nine pieces meet exactly, so no pixel of the backdrop shows through
// inside the button's body.
TEST(UiSlicedScreenshot, PiecesMeetWithoutSeams) {
  Engine engine;
  Runner runner(engine, BackendKind::Offscreen);
  std::string error;
  ASSERT_TRUE(runner.Open(error)) << error;
  ui::Install(engine, &runner.backend());
  SceneManager::CreateScene("Sliced");
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* back = GameObject::Create("Backdrop", root->transform());
  auto* backRt = back->AddComponent<RectTransform>();
  backRt->SetAnchors({0, 0}, {1, 1});
  const Color magenta{1, 0, 1, 1};
  back->AddComponent<Image>()->color = magenta;
  GameObject* g = GameObject::Create("Button", root->transform());
  auto* rt = g->AddComponent<RectTransform>();
  auto* img = g->AddComponent<Image>();
  img->sprite = "UiButton";
  img->type = ImageType::Sliced;
  img->border = {30, 30, 30, 30};
  auto& off = Offscreen(runner);
  struct Case {
    Vector2 pos, size;
  };
  const Case cases[] = {{{0.4f, 0.3f}, {401.3f, 133.7f}}, {{-17.6f, 211.45f}, {250.55f, 90.35f}},
                        {{120.5f, -300.5f}, {371.7f, 181.1f}}, {{3.33f, 7.77f}, {96.6f, 96.6f}},
                        {{-200.2f, -600.8f}, {630.9f, 61.2f}},
                        // Too large to be made up in one picture: drawn piece by piece.
                        {{0.45f, 0.35f}, {1050.3f, 1001.7f}}};
  for (const Case& c : cases) {
    rt->SetAnchoredPosition(c.pos);
    rt->SetSizeDelta(c.size);
    runner.Run(1, true);
    // The body: the rectangle less its rounded corners and outline, in screen pixels (y up).
    int cx = static_cast<int>(540 + c.pos.x), cy = static_cast<int>(960 + c.pos.y);
    int hw = static_cast<int>(c.size.x / 2) - 8, hh = static_cast<int>(c.size.y / 2) - 8;
    int seams = 0;
    for (int x = cx - hw; x <= cx + hw; ++x)
      for (int y : {cy - hh / 2, cy, cy + hh / 2})
        if (Diff(off.PixelAt(x, y), magenta) < 0.3f) ++seams;
    for (int y = cy - hh; y <= cy + hh; ++y)
      for (int x : {cx - hw / 2, cx, cx + hw / 2})
        if (Diff(off.PixelAt(x, y), magenta) < 0.3f) ++seams;
    EXPECT_EQ(seams, 0) << "at " << c.pos.x << "," << c.pos.y << " size " << c.size.x << "x" << c.size.y;
  }
  // In a colour, made up with the colour in it: the grey button shows red, then blue.
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({400, 130});
  for (Color tint : {Color{0.9f, 0.2f, 0.2f, 1}, Color{0.2f, 0.3f, 0.9f, 1}}) {
    img->color = tint;
    runner.Run(1, true);
    Color body = off.PixelAt(540, 950);
    EXPECT_LT(Diff(body, {tint.r * body.b / tint.b, tint.g * body.b / tint.b, body.b, 1}), 0.15f);
    EXPECT_GT(tint.r > tint.b ? body.r - body.b : body.b - body.r, 0.4f);
  }
}

// A text whose size is fitted to its box draws every line the fit counted on, on screens whose
// canvas is scaled: the box holds the text's lines at a size exactly, or is one unit short.
TEST(UiTextScreenshot, AFittedTextDrawsAllItsLinesOnScaledCanvases) {
  const std::string texts[] = {"Ходы закончились", "Collect all the stars before the moves run out"};
  struct ScreenSize {
    int w, h;
  } screens[] = {{720, 1280}, {540, 960}, {1080, 1920}};
  for (ScreenSize sc : screens) {
    Engine engine;
    Runner runner(engine, std::make_unique<OffscreenBackend>(sc.w, sc.h));
    std::string error;
    ASSERT_TRUE(runner.Open(error)) << error;
    ui::Install(engine, &runner.backend());
    SceneManager::CreateScene("Fit");
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* g = GameObject::Create("Label", root->transform());
    auto* rt = g->AddComponent<RectTransform>();
    auto* text = g->AddComponent<Text>();
    text->color = Color::white();
    text->alignment = TextAnchor::UpperLeft;
    text->fontStyle = FontStyle::Bold;
    text->enableAutoSizing = true;
    text->fontSizeMin = 10;
    const float scale = static_cast<float>(sc.w) / 1080.0f;
    auto& off = Offscreen(runner);
    for (const std::string& s : texts)
      for (float w : {300.0f, 420.0f})
        for (float size : {48.0f, 60.0f, 72.0f})
          for (float shortBy : {0.0f, 1.0f}) {
            const float h = TextLayout::Measure(s, text->Settings(size, w)).y - shortBy;
            text->text = s;
            text->fontSizeMax = size;
            rt->SetSizeDelta({w, h});
            runner.Run(2, true);
            const TextLayoutResult& fit = text->CurrentLayout();
            SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h << " \"" << s << "\" box " << w << "x" << h
                                            << " size " << text->FittedFontSize() << " lines " << fit.lines.size());
            ASSERT_GE(fit.lines.size(), 2u);
            ASSERT_LE(fit.height, h + 0.5f);
            // The box is centred: its last line's band, in pixels up from the bottom.
            const float top = sc.h / 2.0f + h / 2 * scale;
            const TextLine& last = fit.lines.back();
            int y0 = static_cast<int>(top - (last.top + last.height * 0.8f) * scale);
            int y1 = static_cast<int>(top - (last.top + last.height * 0.2f) * scale);
            EXPECT_GT(Ink(off, y0, y1, Color::black()), 20);
          }
  }
}

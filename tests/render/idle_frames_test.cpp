// Frames that change nothing on screen are not drawn, and what stays on the surface is exactly
// what drawing them would have given; every kind of change is drawn in the frame it happens.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/anim/Particles.h"
#include "engine/anim/Tween.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImGuiHost.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {


// A tools window while `open`.
struct ToolWindow : Component {
  bool open = false;
  int counter = 0;
  void Update() override {
    if (!open || !ImGuiHost::Use()) return;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(150, 80));
    ImGui::Begin("Tools");
    ImGui::Text("%d", counter);
    ImGui::End();
  }
};

class IdleFramesTest : public OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    if (HasFatalFailure()) return;
    ui::Install(Eng(), &runner_->backend());
    MakeCamera("Cam", 5)->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    sprite_ = MakeSprite("Chip", "ChipBlue", "Default", 0, {-1, -2, 0});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    group_ = canvas->AddComponent<CanvasGroup>();
    image_ = Element(canvas, "Image", {20, 20}, {60, 60})->gameObject()->AddComponent<Image>();
    image_->sprite = "ChipRed";
    text_ = Element(canvas, "Label", {20, 120}, {180, 40})->gameObject()->AddComponent<Text>();
    text_->text = "Score 10";
    text_->fontSize = 30;
    // A masked panel over the lower screen, with a picture that pokes out of it.
    RectTransform* panel = Element(canvas, "Panel", {100, 250}, {100, 100});
    panel->gameObject()->AddComponent<RectMask2D>();
    Element(panel->gameObject(), "Poster", {-20, -20}, {90, 90})->gameObject()->AddComponent<Image>()->sprite =
        "ChipYellow";
    other_ = MakeSprite("Other", "ChipViolet", "Default", 1, {-0.6f, -2.3f, 0});
    tools_ = GameObject::Create("Tools")->AddComponent<ToolWindow>();
  }
  void TearDown() override {
    ui::Uninstall();
    OffscreenRenderTest::TearDown();
  }
  static RectTransform* Element(GameObject* parent, const std::string& name, Vector2 topLeft, Vector2 size) {
    auto* rt = GameObject::Create(name, parent->transform())->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({topLeft.x, -topLeft.y});
    return rt;
  }
  std::vector<uint8_t> Pixels() const {
    SDL_Surface* s = offscreen_->surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
  }
  // Runs frames until one draws nothing; false if none of `limit` frames was idle.
  bool RunUntilIdle(int limit = 10) {
    for (int i = 0; i < limit; ++i) {
      runner_->Run(1);
      if (!offscreen_->LastFrameDrawn()) return true;
    }
    return false;
  }
  // What is on the surface equals a frame drawn now from scratch.
  void ExpectKeptFrameIsCurrent(const std::string& what) {
    std::vector<uint8_t> kept = Pixels();
    offscreen_->SetDrawUnchanged(true);
    runner_->Run(1);
    offscreen_->SetDrawUnchanged(false);
    EXPECT_TRUE(offscreen_->LastFrameDrawn());
    EXPECT_TRUE(kept == Pixels()) << what << ": the kept frame differs from a frame drawn anew";
  }

  SpriteRenderer* sprite_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Image* image_ = nullptr;
  Text* text_ = nullptr;
  SpriteRenderer* other_ = nullptr;
  ToolWindow* tools_ = nullptr;
};

TEST_F(IdleFramesTest, AnUnchangedSceneIsDrawnOnceAndKeptAsDrawn) {
  ASSERT_TRUE(RunUntilIdle());
  int drawn = offscreen_->FramesDrawn();
  EXPECT_GE(drawn, 1);
  runner_->Run(30);
  EXPECT_EQ(offscreen_->FramesDrawn(), drawn) << "idle frames drew";
  ExpectKeptFrameIsCurrent("idle scene");
}

TEST_F(IdleFramesTest, EveryKindOfChangeIsDrawnInItsFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"sprite moved", [&] { sprite_->transform()->localPosition = {1, -2, 0}; }},
      {"sprite recoloured", [&] { sprite_->color = {1, 1, 0, 1}; }},
      {"sprite faded", [&] { sprite_->color.a = 0.5f; }},
      {"sprite swapped", [&] { sprite_->sprite = "ChipGreen"; }},
      {"image recoloured", [&] { image_->color = {0, 1, 0, 1}; }},
      {"image filled less", [&] {
         image_->type = ImageType::Filled;
         image_->fillAmount = 0.5f;
       }},
      {"image moved", [&] { image_->rectTransform()->SetAnchoredPosition({40, -20}); }},
      {"text changed", [&] { text_->text = "Score 11"; }},
      {"text recoloured", [&] { text_->color = {1, 0, 0, 1}; }},
      {"text gradient on", [&] {
         text_->enableVertexGradient = true;
         text_->gradientTopLeft = {0, 1, 0, 1};
       }},
      {"text gradient corner changed", [&] { text_->gradientBottomRight = {0, 0, 1, 1}; }},
      {"text gradient off", [&] { text_->enableVertexGradient = false; }},
      {"canvas faded", [&] { group_->alpha = 0.4f; }},
      {"ImGui window opened", [&] { tools_->open = true; }},
      {"ImGui window changed", [&] { tools_->counter = 7; }},
      {"ImGui window closed", [&] { tools_->open = false; }},
      // The image's middle is at (-2.55, 4.74) in the world.
      {"sprite moved under the image", [&] { sprite_->transform()->localPosition = {-2.55f, 4.74f, 0}; }},
      {"sprite raised over the UI", [&] { sprite_->sortingLayerName = "OverUIEffects"; }},
      {"sprite moved over the UI", [&] { sprite_->transform()->localPosition = {-2.45f, 4.64f, 0}; }},
      {"sprite lowered under the UI", [&] { sprite_->sortingLayerName = "Default"; }},
      // The masked panel's middle is at (0.28, -2.89) in the world.
      {"sprite moved under the masked panel", [&] { sprite_->transform()->localPosition = {0.1f, -2.7f, 0}; }},
      {"sprite turned", [&] { sprite_->transform()->localRotation = Quaternion::AngleZ(33); }},
      {"overlapping sprites swapped their order", [&] { other_->sortingOrder = -1; }},
      {"sprite flipped", [&] { other_->flipX = true; }},
      {"sprite hidden", [&] { other_->SetEnabled(false); }},
  };
  ASSERT_TRUE(RunUntilIdle());
  for (const Case& c : cases) {
    std::vector<uint8_t> before = Pixels();
    int drawn = offscreen_->FramesDrawn();
    c.change();
    runner_->Run(1);
    EXPECT_EQ(offscreen_->FramesDrawn(), drawn + 1) << c.what << " was not drawn in its frame";
    EXPECT_FALSE(before == Pixels()) << c.what << " left the picture as it was";
    // Sprites and UI elements changed: only where they were and are is drawn again (the tools
    // window draws whole frames).
    const std::string what = c.what;
    if (!what.starts_with("ImGui")) {
      EXPECT_LT(offscreen_->LastDrawnPixels(), kW * kH / 2) << c.what << " drew the whole frame";
    }
    ASSERT_TRUE(RunUntilIdle()) << c.what << ": frames keep drawing after the change";
    ExpectKeptFrameIsCurrent(c.what);
    ASSERT_TRUE(RunUntilIdle());  // the frame drawn anew leaves nothing known: one whole frame
  }
}

// A text's corner colours blend across it: red corners at the top, blue ones at the bottom give
// a red top and a blue bottom; off, the text is white again.
TEST_F(IdleFramesTest, ATextGradientColoursTheTextFromCornerToCorner) {
  text_->text = "HHHH";
  text_->fontSize = 60;
  text_->rectTransform()->SetSizeDelta({200, 80});
  text_->color = Color::white();
  runner_->Run(2);
  std::vector<Color> plain;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) plain.push_back(offscreen_->PixelAt(x, y));
  text_->enableVertexGradient = true;
  text_->gradientTopLeft = text_->gradientTopRight = {1, 0, 0, 1};
  text_->gradientBottomLeft = text_->gradientBottomRight = {0, 0, 1, 1};
  runner_->Run(2);
  // The text's pixels (those the gradient changed), upper and lower half.
  std::vector<std::pair<int, float>> glyph;  // y, red minus blue
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Color was = plain[static_cast<size_t>(y * kW + x)], now = offscreen_->PixelAt(x, y);
      if (!(was == now)) glyph.emplace_back(y, now.r - now.b);
    }
  ASSERT_GT(glyph.size(), 50u) << "the gradient changed no pixel";
  int lo = kH, hi = 0;
  for (auto [y, d] : glyph) lo = std::min(lo, y), hi = std::max(hi, y);
  float top = 0, bottom = 0;
  for (auto [y, d] : glyph) (y > (lo + hi) / 2 ? top : bottom) += d;
  EXPECT_GT(top, 0) << "the top of the text is not red";
  EXPECT_LT(bottom, 0) << "the bottom of the text is not blue";
  text_->enableVertexGradient = false;
  runner_->Run(2);
  for (int y = 0; y < kH; y += 3)
    for (int x = 0; x < kW; x += 3)
      ASSERT_TRUE(plain[static_cast<size_t>(y * kW + x)] == offscreen_->PixelAt(x, y)) << "white text again, " << x << "," << y;
}

// Small changes all over the screen (sparks over a board) are drawn as many small areas in one
// walk: each area gets exactly what a whole frame would put there, sprites under and over the
// UI, the UI and particles included, and far less than the screen is drawn.
TEST_F(IdleFramesTest, ScatteredSmallChangesAreDrawnOnlyWhereTheyAre) {
  std::vector<SpriteRenderer*> sparks;
  for (int i = 0; i < 12; ++i) {
    SpriteRenderer* s = MakeSprite("Spark" + std::to_string(i), "ChipGreen", i % 2 ? "Default" : "OverUIEffects", 2,
                                   {-2.4f + (i % 4) * 1.6f, -4.0f + (i / 4) * 3.5f, 0});
    s->transform()->localScale = {0.3f, 0.3f, 1};
    sparks.push_back(s);
  }
  auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->startSpeed = ParticleRange{0};
  ps->startLifetime = ParticleRange{100};
  ps->startSize = ParticleRange{0.5f};
  ps->shapeRadius = 5;
  ps->Emit(20);  // still particles all over, that the areas cut through
  ASSERT_TRUE(RunUntilIdle());
  for (int step = 0; step < 3; ++step) {
    for (size_t i = 0; i < sparks.size(); ++i) {
      Transform* t = sparks[i]->transform();
      t->localPosition = t->localPosition + Vector3{0.1f, i % 3 ? 0.1f : -0.1f, 0};
      sparks[i]->color.a = 1.0f - 0.2f * static_cast<float>(step);
    }
    runner_->Run(1);
    ASSERT_TRUE(offscreen_->LastFrameDrawn());
    EXPECT_LT(offscreen_->LastDrawnPixels(), kW * kH / 4) << "step " << step;
    std::vector<uint8_t> kept = Pixels();
    offscreen_->SetDrawUnchanged(true);
    runner_->Run(1);
    offscreen_->SetDrawUnchanged(false);
    EXPECT_TRUE(kept == Pixels()) << "step " << step << ": the areas drawn differ from a frame drawn anew";
    ASSERT_TRUE(RunUntilIdle());
  }
}

TEST_F(IdleFramesTest, RunningTweensAndParticlesDrawEveryFrameThenStop) {
  ASSERT_TRUE(RunUntilIdle());
  Tweens::Move(sprite_->transform(), {2, 2, 0}, 0.25f);
  int drawn = offscreen_->FramesDrawn();
  runner_->Run(10);
  // The tween steps from the frame after its creation.
  EXPECT_GE(offscreen_->FramesDrawn(), drawn + 9);
  ASSERT_TRUE(RunUntilIdle(30)) << "the finished tween keeps frames drawing";
  ExpectKeptFrameIsCurrent("after the tween");

  auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  ps->Emit(20);
  drawn = offscreen_->FramesDrawn();
  runner_->Run(5);
  EXPECT_EQ(offscreen_->FramesDrawn(), drawn + 5);
}

TEST(ChangedBoundsTest, OnlyWhatDiffersIsDrawnAgain) {
  using D = FrameSignature::Drawn;
  const PixelRect screen{0, 0, 1000, 1000};
  const PixelRect a{0, 0, 10, 10}, b{5, 5, 15, 15}, far{900, 900, 910, 910};
  struct Case {
    const char* what;
    std::vector<D> before, now;
    std::vector<PixelRect> expected;
  };
  const std::vector<Case> cases = {
      {"same calls", {{1, a}, {2, b}}, {{1, a}, {2, b}}, {}},
      {"one call changed", {{1, a}, {2, b}}, {{1, a}, {3, b}}, {b}},
      {"moved far: two areas", {{1, a}}, {{1, far}}, {far, a}},
      {"moved a little: one area", {{1, a}}, {{1, b}}, {{0, 0, 15, 15}}},
      {"added", {{1, a}}, {{1, a}, {2, far}}, {far}},
      {"removed", {{1, a}, {2, far}}, {{1, a}}, {far}},
      {"one of two equal calls removed", {{1, a}, {1, a}}, {{1, a}}, {a}},
      {"order swapped", {{1, a}, {2, b}}, {{2, b}, {1, a}}, {a}},
      {"off screen", {{1, a}}, {{1, a}, {2, {2000, 0, 2010, 10}}}, {}},
  };
  for (const Case& c : cases) {
    ChangedAreas got = Graphics::ChangedBounds(c.before, c.now, screen);
    EXPECT_EQ(got.rects, c.expected) << c.what;
  }
}

TEST(ChangedBoundsTest, ManyScatteredChangesJoinIntoAFewAreas) {
  ChangedAreas areas;
  const int n = static_cast<int>(ChangedAreas::kMaxRects) * 3;
  for (int i = 0; i < n; ++i) areas.Add({i * 100, (i % 5) * 300, i * 100 + 10, (i % 5) * 300 + 10});
  EXPECT_LE(areas.rects.size(), ChangedAreas::kMaxRects);
  // The areas never overlap: a pixel in two of them would be blended twice.
  for (size_t i = 0; i < areas.rects.size(); ++i)
    for (size_t j = i + 1; j < areas.rects.size(); ++j) EXPECT_FALSE(areas.rects[i].Intersects(areas.rects[j]));
  // Every change stays covered.
  for (int i = 0; i < n; ++i) {
    PixelRect box{i * 100, (i % 5) * 300, i * 100 + 10, (i % 5) * 300 + 10};
    bool covered = false;
    for (const PixelRect& r : areas.rects) covered |= r.Intersect(box) == box;
    EXPECT_TRUE(covered) << i;
  }
}

// Boxes of every size, overlapping each other at random: the areas stay apart, few, and cover
// every box.
TEST(ChangedBoundsTest, OverlappingBoxesOfEverySizeStayCoveredByFewAreasApart) {
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int round = 0; round < 20; ++round) {
    ChangedAreas areas;
    std::vector<PixelRect> boxes;
    for (int i = 0; i < 200; ++i) {
      const int w = 1 + next(i % 10 == 0 ? 600 : 40), h = 1 + next(i % 10 == 0 ? 600 : 40);
      PixelRect box{next(1080), next(1920), 0, 0};
      box.x1 = box.x0 + w, box.y1 = box.y0 + h;
      boxes.push_back(box);
      areas.Add(box);
    }
    ASSERT_LE(areas.rects.size(), ChangedAreas::kMaxRects) << round;
    for (size_t i = 0; i < areas.rects.size(); ++i)
      for (size_t j = i + 1; j < areas.rects.size(); ++j)
        ASSERT_FALSE(areas.rects[i].Intersects(areas.rects[j])) << round;
    // Covered: no pixel of a box is outside the areas (the box's area equals its overlap sum).
    for (const PixelRect& box : boxes) {
      long long inside = 0;
      for (const PixelRect& r : areas.rects) inside += r.Intersect(box).Area();
      ASSERT_EQ(inside, box.Area()) << round;
    }
  }
}

}  // namespace

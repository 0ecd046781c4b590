// The tutorial canvas as drawn: the shaped cut-outs read back from an offscreen frame, and the
// text box refitted to its text.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/TutorialCanvas.h"
#include "render/RenderFixture.h"

namespace {

class TutorialCanvasDrawTest : public OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    engine::ui::Install(Eng(), &runner_->backend());
    // A white screen under the tutorial: open holes read white, the overlay dark.
    engine::GameObject* back = engine::GameObject::Create("Back");
    back->AddComponent<engine::RectTransform>();
    back->AddComponent<engine::Canvas>()->sortingOrder = 0;
    engine::GameObject* fill = engine::GameObject::Create("Fill", back->transform());
    auto* rect = fill->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    fill->AddComponent<engine::Image>()->color = engine::Color::white();
    engine::GameObject* go = engine::Instantiate("TutorialCanvas", nullptr);
    ASSERT_NE(go, nullptr);
    canvas = go->GetComponent<TutorialCanvas>();
    ASSERT_NE(canvas, nullptr);
  }
  float Brightness(engine::Vector2 p) const {
    engine::Color c = offscreen_->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    return (c.r + c.g + c.b) / 3;
  }
  TutorialCanvas* canvas = nullptr;
};

TEST_F(TutorialCanvasDrawTest, EachMaskShapeIsCutOutOfTheOverlay) {
  enum Sees { Open, Dark };
  struct Point {
    float u, v;  // from the cell's centre, in cell sizes, y up
    Sees sees;
  };
  struct Case {
    const char* what;
    TutorialMaskKind kind;
    float rotation;
    std::vector<Point> points;
  };
  const Point centre{0, 0, Open};
  const std::vector<Case> cases = {
      {"square", TutorialMaskKind::Square, 0, {centre, {-0.42f, 0.42f, Open}, {0.42f, -0.42f, Open}}},
      // The disc: open within its radius, dark past it in the cell's corners.
      {"disc",
       TutorialMaskKind::Round,
       0,
       {centre, {0.3f, 0.3f, Open}, {0.4f, 0.4f, Dark}, {-0.4f, -0.4f, Dark}, {0.44f, 0, Open}, {0, -0.44f, Open}}},
      // Rounded left, open to the right.
      {"side",
       TutorialMaskKind::RoundOneSide,
       0,
       {centre, {-0.42f, 0.42f, Dark}, {-0.42f, -0.42f, Dark}, {0.42f, 0.42f, Open}, {0.42f, -0.42f, Open}}},
      // A quarter turn clockwise: rounded on top (the upper end of a column).
      {"side -90",
       TutorialMaskKind::RoundOneSide,
       -90,
       {{-0.42f, 0.42f, Dark}, {0.42f, 0.42f, Dark}, {-0.42f, -0.42f, Open}, {0.42f, -0.42f, Open}}},
      {"side 180",
       TutorialMaskKind::RoundOneSide,
       180,
       {{0.42f, 0.42f, Dark}, {0.42f, -0.42f, Dark}, {-0.42f, 0.42f, Open}, {-0.42f, -0.42f, Open}}},
      {"corner",
       TutorialMaskKind::RoundOneCorner,
       0,
       {centre, {-0.42f, 0.42f, Dark}, {0.42f, 0.42f, Open}, {-0.42f, -0.42f, Open}, {0.42f, -0.42f, Open},
        {-0.3f, 0.3f, Open}}},
      {"corner -90",
       TutorialMaskKind::RoundOneCorner,
       -90,
       {{0.42f, 0.42f, Dark}, {-0.42f, 0.42f, Open}, {0.42f, -0.42f, Open}}},
      {"corner 180",
       TutorialMaskKind::RoundOneCorner,
       180,
       {{0.42f, -0.42f, Dark}, {-0.42f, -0.42f, Open}, {0.42f, 0.42f, Open}}},
  };
  // Cells of 60 px, three a row with gaps of dark overlay between them.
  const float size = 60;
  auto cellAt = [&](size_t i) {
    return engine::Rect{10 + (i % 3) * 70.0f, 20 + (i / 3) * 90.0f, size, size};
  };
  std::vector<TutorialCanvas::CutOut> cutOuts;
  for (size_t i = 0; i < cases.size(); ++i) cutOuts.push_back({cellAt(i), cases[i].kind, cases[i].rotation});
  canvas->ShowOverlay();
  canvas->ShowCutOuts(cutOuts);
  runner_->Run(2, true);

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    engine::Rect cell = cellAt(i);
    engine::Vector2 mid = cell.center();
    for (const Point& p : cases[i].points) {
      SCOPED_TRACE(testing::Message() << "at (" << p.u << ", " << p.v << ")");
      float b = Brightness({mid.x + p.u * size, mid.y + p.v * size});
      if (p.sees == Open) EXPECT_GT(b, 0.85f);
      else EXPECT_LT(b, 0.4f);
    }
    // Just outside the cell the overlay is dark.
    EXPECT_LT(Brightness({cell.x - 3, mid.y}), 0.4f);
    EXPECT_LT(Brightness({mid.x, cell.yMax() + 3}), 0.4f);
  }

  // Gone with the step: the whole screen is dark again.
  canvas->RemoveCellsHighlight();
  runner_->Run(1, true);
  EXPECT_LT(Brightness(cellAt(1).center()), 0.4f);
  EXPECT_LT(Brightness({cellAt(2).x + 5, cellAt(2).y + 5}), 0.4f);
}

// The same shapes as the point test the drawing follows: the edge of the disc and the
// corner's curve at their boundary.
TEST(TutorialMaskShapeTest, TheShapesBoundariesSitOnTheInscribedCircle) {
  const float r = 0.5f, in = r - 0.01f, out = r + 0.01f, d = 0.70710678f;
  EXPECT_TRUE(TutorialCanvas::HoleContains(TutorialMaskKind::Round, 0, in * d, in * d));
  EXPECT_FALSE(TutorialCanvas::HoleContains(TutorialMaskKind::Round, 0, out * d, out * d));
  EXPECT_TRUE(TutorialCanvas::HoleContains(TutorialMaskKind::Round, 0, 0, r));  // touches the cell's edge
  EXPECT_TRUE(TutorialCanvas::HoleContains(TutorialMaskKind::RoundOneCorner, 0, -in * d, in * d));
  EXPECT_FALSE(TutorialCanvas::HoleContains(TutorialMaskKind::RoundOneCorner, 0, -out * d, out * d));
  // Turned by 90 (counter-clockwise) the side mask's curve is at the bottom.
  EXPECT_FALSE(TutorialCanvas::HoleContains(TutorialMaskKind::RoundOneSide, 90, 0.45f, -0.45f));
  EXPECT_TRUE(TutorialCanvas::HoleContains(TutorialMaskKind::RoundOneSide, 90, 0.45f, 0.45f));
}

class TutorialTextBoxTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* go = engine::Instantiate("TutorialCanvas", nullptr);
    ASSERT_NE(go, nullptr);
    canvas = go->GetComponent<TutorialCanvas>();
    ASSERT_NE(canvas, nullptr);
  }
  float BoxHeight() const { return canvas->textContainer.Get()->rect().height; }
  TutorialCanvas* canvas = nullptr;
};

TEST_F(TutorialTextBoxTest, TheBoxTakesTheSizeOfEachNewTextAtTheEndOfTheFrame) {
  ASSERT_NE(canvas->textSizeFitter.Get(), nullptr);
  canvas->ShowText("One line.", {0, 0}, true);
  Step();
  const float oneLine = BoxHeight();
  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "Swap two pieces to line up three of a colour. ";
  canvas->ShowText(longText, {0, 100}, true);
  Step();
  const float many = BoxHeight();
  EXPECT_GT(many, oneLine * 2);
  canvas->ShowText("One line.", {0, 0}, false);
  Step();
  EXPECT_FLOAT_EQ(BoxHeight(), oneLine);
  EXPECT_FLOAT_EQ(canvas->textContainer.Get()->pivot().x, 0.0f);

  // The text changed by hand: FixTextLayout alone refits it.
  canvas->text.Get()->SetText(longText);
  canvas->FixTextLayout();
  Step();
  EXPECT_FLOAT_EQ(BoxHeight(), many);
}

}  // namespace

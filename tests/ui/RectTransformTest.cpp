/*
 * Checks UI rectangle geometry against hand-worked numbers: how anchors, pivot, size delta and
 * anchored position become a rectangle, a local position and world corners, and what survives
 * resizing, pivot changes and reparenting. Tests on the UiRectTransform fixture share one 400x300
 * parent centred on a 1080x1920 screen, where a world unit is a pixel and y grows upwards. The
 * last two tests build their own canvas, for scale factors and for values read from templates.
 * Many expected numbers are absolute, so another screen or parent size would shift them.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// One table row: five values to set, then the results expected inside the 400x300 parent. Size is
// the anchor span times the parent's size plus sizeDelta, so the stretched top edge is 400 - 40 =
// 360 wide and 0 + 60 = 60 high.
struct Placement {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  // Measured from the element's own pivot, so its corner is minus pivot times size: pivot (0, 1)
  // on 80x40 gives (0, -40).
  Rect rect;
  // local is the pivot in the parent's space: the top-left anchor lies at (-200, 150), and adding
  // (15, -25) gives (-185, 125). The offsets run from the anchors to the element's lower-left and
  // upper-right corners, there (15, -25 - 40) and (15 + 80, -25).
  Vector2 local, offsetMin, offsetMax;
};

// Parent: 400x300 with its pivot in the middle, so its rect is (-200, -150, 400, 300).
const Placement kPlacements[] = {
    {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
     {-50, -25, 100, 50}, {10, 20}, {-40, -5}, {60, 45}},
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
     {-190, -130, 380, 260}, {0, 0}, {10, 20}, {-10, -20}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {15, -25}, {80, 40},
     {0, -40, 80, 40}, {-185, 125}, {15, -65}, {95, -25}},
    {"top edge stretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 60},
     {-180, -60, 360, 60}, {0, 140}, {20, -70}, {-20, -10}},
    {"right edge, vertical stretch", {1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {50, -100},
     {-50, -100, 50, 200}, {195, 0}, {-55, 50}, {-5, -50}},
};

class UiRectTransform : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // Covers x 340 to 740 and y 810 to 1110 in world units.
    parent = MakeRect(canvas, "Parent", {0, 0}, {400, 300});
  }
  RectTransform* Child(const Placement& p) {
    RectTransform* rt = MakeRect(parent, p.name, {0, 0}, {100, 100});
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.sizeDelta);
    // Set last, so the row's anchored position holds whatever the setters before it do.
    rt->SetAnchoredPosition(p.anchored);
    return rt;
  }
  Canvas* canvas = nullptr;
  RectTransform* parent = nullptr;
};

}  // namespace

TEST_F(UiRectTransform, AnchorsPivotAndSizeGiveRectPositionAndOffsets) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    RectTransform* rt = Child(p);
    EXPECT_EQ(rt->rect(), p.rect);
    EXPECT_TRUE(Near(rt->localPosition.xy(), p.local));
    EXPECT_TRUE(Near(rt->anchoredPosition(), p.anchored));
    EXPECT_TRUE(Near(rt->offsetMin(), p.offsetMin));
    EXPECT_TRUE(Near(rt->offsetMax(), p.offsetMax));
    // The canvas is the screen at scale 1 and the parent sits at its centre (540, 960).
    auto corners = rt->GetWorldCorners();
    // Corner 0 is bottom-left, 1 top-left and 2 top-right. For the centre point row, corner 0 is
    // (540 + 10 - 50, 960 + 20 - 25) = (500, 955).
    EXPECT_TRUE(Near(corners[0].xy(), Vector2{540 + p.local.x + p.rect.x, 960 + p.local.y + p.rect.y}));
    EXPECT_TRUE(Near(corners[2].xy(), Vector2{540 + p.local.x + p.rect.xMax(), 960 + p.local.y + p.rect.yMax()}));
    EXPECT_TRUE(Near(corners[1].xy(), Vector2{corners[0].x, corners[2].y}));
  }
}

TEST_F(UiRectTransform, OffsetsAndEdgeSettersMoveTheEdges) {
  RectTransform* rt = MakeRect(parent, "Stretch", {0, 0}, {0, 0});
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  auto c = rt->GetWorldCorners();
  auto pc = parent->GetWorldCorners();
  EXPECT_TRUE(Near(c[0].xy(), pc[0].xy() + Vector2{10, 20}));
  EXPECT_TRUE(Near(c[2].xy(), pc[2].xy() - Vector2{30, 40}));
  EXPECT_TRUE(Near(rt->offsetMin(), {10, 20}));
  EXPECT_TRUE(Near(rt->offsetMax(), {-30, -40}));

  // The anchors stay stretched over 400, so a width of 200 has to be stored as a size delta of 200
  // - 400 = -200.
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 200);
  EXPECT_FLOAT_EQ(rt->rect().width, 200);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, -200);

  // Pins both vertical anchors to the parent's top. With that edge at 1110, the element's top
  // lands at 1080 and its bottom at 1000, 30 + 80 below the edge.
  rt->SetInsetAndSizeFromParentEdge(RectEdge::Top, 30, 80);
  EXPECT_FLOAT_EQ(rt->anchorMin().y, 1);
  EXPECT_FLOAT_EQ(rt->anchorMax().y, 1);
  EXPECT_FLOAT_EQ(rt->rect().height, 80);
  c = rt->GetWorldCorners();
  EXPECT_NEAR(c[1].y, pc[1].y - 30, 1e-3);
  EXPECT_NEAR(c[0].y, pc[1].y - 110, 1e-3);

  rt->SetInsetAndSizeFromParentEdge(RectEdge::Right, 5, 50);
  c = rt->GetWorldCorners();
  EXPECT_NEAR(c[2].x, pc[2].x - 5, 1e-3);
  EXPECT_NEAR(c[0].x, pc[2].x - 55, 1e-3);
}

TEST_F(UiRectTransform, ChildrenFollowTheirParentsRectangle) {
  RectTransform* stretch = MakeRect(parent, "Stretch", {0, 0}, {-20, -20});
  stretch->SetAnchors({0, 0}, {1, 1});
  RectTransform* corner = MakeRect(parent, "Corner", {0, 0}, {40, 40});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({-10, -10});
  RectTransform* grandChild = MakeRect(stretch, "Inner", {5, 5}, {10, 10});

  // The size deltas stay at -20 while the anchors spread with the parent: 600 - 20 = 580 and 500 -
  // 20 = 480.
  parent->SetSizeDelta({600, 500});
  EXPECT_FLOAT_EQ(stretch->rect().width, 580);
  EXPECT_FLOAT_EQ(stretch->rect().height, 480);
  EXPECT_TRUE(Near(corner->anchoredPosition(), {-10, -10}));
  EXPECT_TRUE(Near(corner->GetWorldCorners()[2].xy(), parent->GetWorldCorners()[2].xy() - Vector2{10, 10}));
  EXPECT_TRUE(Near(grandChild->anchoredPosition(), {5, 5}));

  // Moving the pivot keeps anchored positions: the parent's rectangle moves, children with it.
  parent->SetPivot({0, 0});
  // The pivot point itself stays at the screen's centre, so with pivot (0, 0) the parent now
  // extends up and right from (540, 960).
  EXPECT_TRUE(Near(parent->anchoredPosition(), {0, 0}));
  EXPECT_TRUE(Near(parent->GetWorldCorners()[0].xy(), {540, 960}));
  EXPECT_TRUE(Near(corner->GetWorldCorners()[2].xy(), Vector2{540 + 600 - 10, 960 + 500 - 10}));
}

TEST_F(UiRectTransform, LocalPositionWritesMoveTheAnchoredPosition) {
  RectTransform* rt = MakeRect(parent, "Moved", {0, 0}, {50, 50});
  rt->SetAnchors({0, 0}, {0, 0});
  EXPECT_TRUE(Near(rt->anchoredPosition(), {0, 0}));
  EXPECT_TRUE(Near(rt->localPosition.xy(), {-200, -150}));
  rt->localPosition = {-150, -100, 0};  // what a tween does
  // The anchored position follows a direct write to localPosition. The anchor is the parent's
  // lower-left corner at (-200, -150), so x is -150 + 200 = 50 and y is -100 + 150 = 50.
  EXPECT_TRUE(Near(rt->anchoredPosition(), {50, 50}));
  rt->SetPosition({600, 1000, 0});
  // That anchor is at (340, 810) in the world, hence 600 - 340 and 1000 - 810.
  EXPECT_TRUE(Near(rt->anchoredPosition(), {260, 190}));
}

TEST_F(UiRectTransform, ReparentingKeepsWorldOrLocalValuesAsAsked) {
  RectTransform* other = MakeRect(canvas, "Other", {300, -400}, {200, 200});
  other->SetPivot({0, 0});
  RectTransform* rt = MakeRect(parent, "Item", {30, 40}, {60, 60});
  auto before = rt->GetWorldCorners();
  // With true the element stays where it is on screen, though the new parent has another place,
  // size and pivot.
  rt->SetParent(other, true);
  auto after = rt->GetWorldCorners();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(before[i].xy(), after[i].xy()));
  EXPECT_FLOAT_EQ(rt->rect().width, 60);

  rt->SetParent(parent, false);
  // Local values kept: the same anchored position in the new parent.
  RectTransform* rt2 = MakeRect(other, "Item2", {30, 40}, {60, 60});
  rt2->SetParent(parent, false);
  EXPECT_TRUE(Near(rt2->anchoredPosition(), {30, 40}));
  // With false it is the anchored position that carries over, not localPosition: under the other
  // parent, whose pivot is its corner, the anchor at (100, 100) made the local position (130,
  // 140).
  EXPECT_TRUE(Near(rt2->localPosition.xy(), {30, 40}));
}

TEST_F(UiRectTransform, WorldAnchoredAndScreenConversions) {
  RectTransform* rt = MakeRect(parent, "Item", {0, 0}, {100, 100});
  rt->SetAnchors({0, 0}, {0, 0});
  Vector3 world{640, 1010, 0};
  Vector2 a = rt->WorldToAnchoredPosition(world);
  EXPECT_TRUE(Near(a, {300, 200}));
  EXPECT_TRUE(Near(rt->AnchoredPositionToWorld(a).xy(), world.xy()));

  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {560, 930}, local));
  EXPECT_TRUE(Near(local, {20, -30}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(parent, {739, 1109}));
  // The right edge is at 740, so 739 is inside and 741 outside.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(parent, {741, 960}));

  // Turned and scaled: the local point follows the element.
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->localScale = {2, 2, 1};
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {540, 980}, local));
  // The point is 20 pixels above the pivot. Undoing the 90 degree turn makes that (20, 0), and
  // undoing the scale of 2 gives (10, 0).
  EXPECT_TRUE(Near(local, {10, 0}));
  // The result is the box around the turned shape: 400x300 doubled is 800x600, and a quarter turn
  // swaps the sides to 600x800.
  EXPECT_EQ(RectTransformUtility::ScreenRect(parent), (engine::Rect{540 - 300, 960 - 400, 600, 800}));
}

TEST_F(UiTest, CanvasScalerFactorsForPortraitReference) {
  struct Case {
    Vector2 screen;
    ScreenMatchMode mode;
    float match;
    // Screen pixels per canvas unit, for a 1080x1920 reference. Match 0 takes the width ratio, 1
    // the height ratio, and 0.5 their geometric mean: for 2340x1080, the root of 2.1667 * 0.5625,
    // about 1.104. Expand takes the smaller ratio and Shrink the larger.
    float factor;
  } cases[] = {
      {{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
      {{540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.5f},
      {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
      {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 1, 2340.0f / 1920.0f},
      {{2340, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt((2340.0f / 1080) * (1080.0f / 1920))},
      {{1080, 2340}, ScreenMatchMode::Expand, 0, 1},
      {{1080, 2340}, ScreenMatchMode::Shrink, 0, 2340.0f / 1920.0f},
  };
  GameObject* g = GameObject::Create("Canvas");
  g->AddComponent<RectTransform>();
  auto* scaler = g->AddComponent<CanvasScaler>();
  auto* canvas = g->AddComponent<Canvas>();
  for (const Case& c : cases) {
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.factor, 1e-4) << c.screen.x << "x" << c.screen.y;
  }
  // The root canvas is the screen in reference units.
  Screen::SetSize(540, 960);
  // The loop ends in Shrink mode with match 0, so the mode is put back; width alone then decides,
  // 540 / 1080 = 0.5.
  scaler->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  canvas->UpdateRootRect();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // The rectangle is in canvas units, 540 / 0.5 by 960 / 0.5, while world corners remain in
  // pixels.
  EXPECT_EQ(RT(g)->rect(), (engine::Rect{-540, -960, 1080, 1920}));
  EXPECT_TRUE(Near(RT(g)->GetWorldCorners()[2].xy(), {540, 960}));
  RectTransform* child = MakeRect(canvas, "Child", {100, 0}, {200, 200});
  Vector2 local;
  // The child's centre is 100 units, or 50 pixels, right of the screen's middle at 270. The 10
  // pixels beyond it read as 20 local units.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {270 + 50 + 10, 480}, local));
  EXPECT_TRUE(Near(local, {20, 0}));
}

TEST_F(UiTest, TemplatesSetRectTransformsAndCopiesKeepThem) {
  // The third number of anchoredPosition ends up in localPosition.z. Bar is 400 - 20 = 380 wide
  // and hangs from the panel's top edge, 150 - 10 = 140 above its centre.
  auto t = Template::FromText(R"({
    "name": "Panel", "transform": {"type": "RectTransform", "sizeDelta": [400, 300]},
    "children": [
      {"name": "Bar", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                    "pivot": [0.5, 1], "anchoredPosition": [0, -10, 2], "sizeDelta": [-20, 50]}}
    ]})", "panel.json");
  Canvas* canvas = MakeCanvas();
  GameObject* panel = Instantiate(*t, canvas->transform());
  RectTransform* bar = RT(panel->transform()->Find("Bar")->gameObject());
  EXPECT_EQ(bar->rect(), (engine::Rect{-190, -50, 380, 50}));
  EXPECT_TRUE(Near(bar->anchoredPosition(), {0, -10}));
  EXPECT_FLOAT_EQ(bar->localPosition.z, 2);
  EXPECT_TRUE(Near(bar->localPosition.xy(), {0, 140}));

  GameObject* copy = Instantiate(panel, canvas->transform());
  RectTransform* copyBar = RT(copy->transform()->Find("Bar")->gameObject());
  EXPECT_EQ(copyBar->rect(), bar->rect());
  EXPECT_TRUE(Near(copyBar->anchoredPosition(), bar->anchoredPosition()));

  // Enum fields are accepted by name or by number; fontStyle 1 reads as Bold.
  auto named = Template::FromText(
      R"({"name": "L", "transform": {"type": "RectTransform"},
          "components": [{"type": "Text", "alignment": "LowerRight", "fontStyle": 1}]})", "named.json");
  GameObject* label = Instantiate(*named, canvas->transform());
  EXPECT_EQ(label->GetComponent<Text>()->alignment, TextAnchor::LowerRight);
  EXPECT_EQ(label->GetComponent<Text>()->fontStyle, FontStyle::Bold);
  // Parsing accepts the unknown enum name; the error comes when the template is instantiated.
  auto wrongName = Template::FromText(
      R"({"name": "L", "components": [{"type": "Text", "alignment": "Middle"}]})", "wrong.json");
  EXPECT_THROW(Instantiate(*wrongName, canvas->transform()), TemplateError);

  auto bad = Template::FromText(R"({"name": "X", "transform": {"type": "RectTransform", "position": [1, 2]}})", "bad.json");
  // Caught by hand because the message matters too: it has to name both the template and the
  // offending field.
  try {
    Instantiate(*bad, canvas->transform());
    FAIL() << "an unknown field must fail the load";
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("position"), std::string::npos);
  }
}

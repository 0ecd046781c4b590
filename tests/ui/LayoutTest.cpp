/*
 * Checks layout groups, size fitters and text by building small trees of rectangles and reading
 * their sizes and edges after a frame. Layout runs inside Step, so a change made by a test shows
 * in the rectangles only after the next Step, or after an explicit forced rebuild. The fixture's
 * group starts without a layout component; each test that uses it adds its own and measures
 * children from the group's top-left corner.
 */
#include "UiFixture.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

class UiLayout : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    group = MakeRect(canvas, "Group", {0, 0}, {400, 300});
  }
  // Sibling order is layout order, so the index in the result is also the child's place in the
  // group.
  std::vector<RectTransform*> Children(int n, Vector2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(MakeRect(group, "C" + std::to_string(i), {0, 0}, size));
    return out;
  }
  // Left and top edges of a child, measured from the group's top-left corner (right and down).
  Vector2 TopLeft(RectTransform* c) const {
    // Corner 1 is the top-left one. World y grows upwards, so the y difference is taken the other
    // way round to make down positive.
    auto gc = group->GetWorldCorners();
    auto cc = c->GetWorldCorners();
    return {cc[1].x - gc[1].x, gc[1].y - cc[1].y};
  }
  Canvas* canvas = nullptr;
  RectTransform* group = nullptr;
};

}  // namespace

TEST_F(UiLayout, GridFillsRowsFromItsStartCornerAndCentresTheBlock) {
  auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->childAlignment = TextAnchor::MiddleCenter;
  auto kids = Children(5, {30, 30});
  Step();
  // 3 x 2 cells: 320 x 110 centred in 400 x 300.
  const Vector2 expected[5] = {{40, 95}, {150, 95}, {260, 95}, {40, 155}, {150, 155}};
  // Margins are (400 - 320) / 2 = 40 and (300 - 110) / 2 = 95; a step is a cell plus its spacing,
  // 110 across and 60 down. The short second row starts at the block's left edge and is not
  // centred by itself.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Near(TopLeft(kids[i]), expected[i])) << i;
    // The grid overrides the children's own 30 x 30 size and their anchors.
    EXPECT_EQ(kids[i]->rect().size(), (Vector2{100, 50}));
    EXPECT_EQ(kids[i]->anchorMin(), (Vector2{0, 1}));
  }
  // Axis 0 is width and 1 is height; the preferred size covers the cells and gaps, not the spare
  // room around them.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(group, 0), 320);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(group, 1), 110);

  // The limit of 3 columns still holds, so 5 children need 2 rows. Filling columns first puts
  // child 4 in the third column from the right, at 260 - 2 * 110 = 40, in the bottom row.
  grid->startCorner = GridCorner::LowerRight;
  grid->startAxis = GridAxis::Vertical;
  Step();
  // Columns of 2 from the bottom right: child 0 bottom-right, child 1 above it.
  EXPECT_TRUE(Near(TopLeft(kids[0]), {260, 155}));
  EXPECT_TRUE(Near(TopLeft(kids[1]), {260, 95}));
  EXPECT_TRUE(Near(TopLeft(kids[2]), {150, 155}));
  EXPECT_TRUE(Near(TopLeft(kids[4]), {40, 155}));

  grid->constraint = GridConstraint::Flexible;
  int cx = 0, cy = 0;
  // Flexible counts come from the room in the group, not from the 5 children; one spacing is added
  // because the last cell needs no gap after it.
  grid->CellCounts(5, cx, cy);
  EXPECT_EQ(cx, 3);  // floor((400 + 10) / 110)
  EXPECT_EQ(cy, 5);  // floor((300 + 10) / 60)
}

TEST_F(UiLayout, VerticalGroupWithFitterStacksChildrenAndSizesItsContent) {
  group->SetAnchors({0, 1}, {1, 1});
  group->SetPivot({0.5f, 1});
  // With anchors stretched across the parent, the width here is relative: 80 less than the canvas,
  // which leaves 1000.
  group->SetSizeDelta({-80, 0});
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {20, 20, 10, 10};
  v->spacing = 5;
  // The children keep their own heights, and the fitter sums those.
  v->childControlHeight = false;
  v->childForceExpandHeight = false;
  auto* fit = group->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  RectTransform* a = MakeRect(group, "A", {0, 0}, {10, 50});
  RectTransform* b = MakeRect(group, "B", {0, 0}, {10, 70});
  RectTransform* c = MakeRect(group, "C", {0, 0}, {10, 30});
  Step();
  EXPECT_FLOAT_EQ(group->rect().height, 10 + 50 + 5 + 70 + 5 + 30 + 10);
  // Each top is the one before plus that child's height and the spacing: 10 + 50 + 5 = 65, then 65
  // + 70 + 5 = 140.
  EXPECT_TRUE(Near(TopLeft(a), {20, 10}));
  EXPECT_TRUE(Near(TopLeft(b), {20, 65}));
  EXPECT_TRUE(Near(TopLeft(c), {20, 140}));
  EXPECT_FLOAT_EQ(b->rect().width, 1000 - 40);  // controlled width: the group's less padding
  EXPECT_FLOAT_EQ(b->rect().height, 70);

  // An inactive child takes no room; one left out by a LayoutElement neither.
  b->gameObject()->SetActive(false);
  c->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  Step();
  // With only A left there is no gap to count either, so just the padding is added.
  EXPECT_FLOAT_EQ(group->rect().height, 10 + 50 + 10);
}

TEST_F(UiLayout, HorizontalGroupSharesRoomByPreferredAndFlexibleSizes) {
  group->SetSizeDelta({600, 100});
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childForceExpandWidth = false;
  h->childControlHeight = true;
  auto kids = Children(2, {10, 10});
  auto* e0 = kids[0]->gameObject()->AddComponent<LayoutElement>();
  e0->preferredWidthValue = 100;
  auto* e1 = kids[1]->gameObject()->AddComponent<LayoutElement>();
  e1->preferredWidthValue = 200;
  e1->flexibleWidthValue = 1;
  Step();
  // Preferred widths and the gap take 100 + 10 + 200 = 310 of 600. The remaining 290 goes to the
  // only flexible child, giving 200 + 290 = 490.
  EXPECT_FLOAT_EQ(kids[0]->rect().width, 100);
  EXPECT_FLOAT_EQ(kids[1]->rect().width, 490);
  EXPECT_TRUE(Near(TopLeft(kids[1]), {110, 0}));
  EXPECT_FLOAT_EQ(kids[1]->rect().height, 100);  // forced to expand across

  // Not controlling sizes: children keep theirs and are aligned.
  h->childControlWidth = false;
  h->childControlHeight = false;
  h->childForceExpandHeight = false;
  h->childAlignment = TextAnchor::LowerRight;
  kids[0]->SetSizeDelta({50, 20});
  kids[1]->SetSizeDelta({70, 40});
  Step();
  // The row is 50 + 10 + 70 = 130 wide and ends at the right edge. Each child sits on the bottom
  // by its own height, so the tops differ: 100 - 20 and 100 - 40.
  EXPECT_TRUE(Near(TopLeft(kids[0]), {600 - 130, 80}));
  EXPECT_TRUE(Near(TopLeft(kids[1]), {600 - 70, 60}));
}

TEST_F(UiLayout, GroupsRewriteChildrenOnlyWhenTheirInputsChange) {
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->childControlWidth = h->childControlHeight = false;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  auto kids = Children(2, {50, 50});
  Step();
  EXPECT_TRUE(Near(TopLeft(kids[1]), {50, 0}));

  // A child moved by hand (a tween) stays put while nothing the layout reads changes.
  kids[0]->SetAnchoredPosition(kids[0]->anchoredPosition() + Vector2{0, -30});
  // Anchored y grows upwards, so -30 reads as 30 down in TopLeft.
  Step(3);
  EXPECT_TRUE(Near(TopLeft(kids[0]), {0, 30}));

  // Switching the group off and on lays the children out again.
  h->SetEnabled(false);
  Step();
  h->SetEnabled(true);
  Step();
  EXPECT_TRUE(Near(TopLeft(kids[0]), {0, 0}));

  // So does a change the layout depends on.
  kids[0]->SetAnchoredPosition(kids[0]->anchoredPosition() + Vector2{0, -30});
  MakeRect(group, "New", {0, 0}, {20, 20});
  Step();
  EXPECT_TRUE(Near(TopLeft(kids[0]), {0, 0}));
}

TEST_F(UiLayout, FitterSwitchedOffAndOnFitsAgain) {
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->childControlHeight = false;
  v->childForceExpandHeight = false;
  auto* fit = group->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  Children(2, {10, 40});
  Step();
  EXPECT_FLOAT_EQ(group->rect().height, 80);

  fit->SetEnabled(false);
  MakeRect(group, "Late", {0, 0}, {10, 40});
  Step();
  EXPECT_FLOAT_EQ(group->rect().height, 80);  // not fitted while off
  // Nothing else changes in this frame, so switching the fitter on must itself cause the fit that
  // counts the third child.
  fit->SetEnabled(true);
  Step();
  EXPECT_FLOAT_EQ(group->rect().height, 120);
}

TEST_F(UiLayout, LayoutIsDoneBeforeEndOfFrameSequencesAndOnRequest) {
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->childControlHeight = false;
  v->childForceExpandHeight = false;
  auto* fit = group->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  Step();
  // No height can be -1, so a sequence that never resumed would fail the check below.
  float seenAtEndOfFrame = -1;
  struct Reader : Component {};
  auto* reader = group->gameObject()->AddComponent<Reader>();
  // The lambda takes parameters instead of captures: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary lambda before it resumes.
  reader->StartCoroutine([](RectTransform* g, float* out) -> Task {
    co_await WaitForEndOfFrame();
    *out = g->rect().height;
  }(group, &seenAtEndOfFrame));
  // Added after the sequence was started, so reading 40 shows that layout ran earlier in the same
  // frame.
  MakeRect(group, "A", {0, 0}, {10, 40});
  Step();
  EXPECT_FLOAT_EQ(seenAtEndOfFrame, 40);

  MakeRect(group, "B", {0, 0}, {10, 25});
  LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  // No Step in between: the rebuild has already been applied when the call returns, 40 + 25.
  EXPECT_FLOAT_EQ(group->rect().height, 65);
}

TEST_F(UiLayout, TextReportsItsPreferredSizeToFitters) {
  RectTransform* label = MakeRect(canvas, "Label", {0, 0}, {10, 10});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->text = "Hello, layout";
  text->fontSize = 40;
  // Without wrapping, the preferred width is that of the whole line, not of the 10 wide box.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = FitMode::PreferredSize;
  fit->verticalFit = FitMode::PreferredSize;
  Step();
  Vector2 m = TextLayout::Measure(text->text, text->Settings(40, 0));
  // Keeps the comparisons below from passing on an empty measurement.
  EXPECT_GT(m.x, 100);
  EXPECT_NEAR(label->rect().width, m.x, 1e-3);
  EXPECT_NEAR(label->rect().height, m.y, 1e-3);
  text->text = "Hello";
  Step();
  // m still holds the longer string's size, so a changed text alone must bring a new fit.
  EXPECT_LT(label->rect().width, m.x);
}

/*
 * Checks the order in which sprite renderers are drawn and how their fields are filled. The tests
 * build small scenes with MakeSprite, ask Graphics::DrawOrder() for the resulting list and compare
 * object names, so creation order and parenting are part of an expected result. A sorting layer's
 * place in the SortingLayers list is its drawing rank, and the first test expects just the eight
 * built-in names when it starts.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {

class SortingTest : public RenderTest {
 protected:
  static std::vector<std::string> Names(const std::vector<SpriteRenderer*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->gameObject()->name);
    return out;
  }
};

TEST_F(SortingTest, BuiltInLayersInDrawingOrder) {
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Background", "Cells", "Chips", "Swipe",
                                                              "Effects", "UI", "OverUIEffects"}));
  EXPECT_EQ(SortingLayers::IndexOf("Chips"), 3);
  // Names are matched with their case, and -1 means the name is not in the list.
  EXPECT_EQ(SortingLayers::IndexOf("chips"), -1);
  // A new name goes to the end: the built-in layers hold 0 to 7, so this one gets 8.
  int top = SortingLayers::Add("Debug");
  EXPECT_EQ(top, 8);
  EXPECT_EQ(SortingLayers::Add("Cells"), 2);  // existing names keep their place
  EXPECT_EQ(SortingLayers::Names().size(), 9u);
}

TEST_F(SortingTest, DrawOrderIsLayerThenOrderThenHierarchy) {
  // The orders clash with the layer ranks: Def at 1000 still comes first and UI at -5 last,
  // because order counts only within a layer.
  MakeSprite("UI", "Panel", "UI", -5);
  MakeSprite("ChipB", "ChipBlue", "Chips", 1);
  SpriteRenderer* parent = MakeSprite("CellParent", "Cell", "Cells", 0);
  MakeSprite("ChildChip", "ChipRed", "Chips", 1, {}, parent->transform());  // after ChipB in hierarchy
  MakeSprite("ChipLow", "ChipGreen", "Chips", -3);
  MakeSprite("Back", "Backdrop", "Background", 100);
  MakeSprite("Def", "Thing", "Default", 1000);
  MakeSprite("Effect", "Spark", "Effects", 0);

  // Within Chips, ChipLow at -3 leads the two at order 1. Hierarchy settles that tie: ChipB is a
  // root made before CellParent, so it precedes CellParent's child.
  EXPECT_EQ(Names(Graphics::DrawOrder()), (std::vector<std::string>{"Def", "Back", "CellParent", "ChipLow", "ChipB",
                                                                    "ChildChip", "Effect", "UI"}));

  // Changing a field re-sorts on the next query.
  parent->sortingLayerName = "OverUIEffects";
  // OverUIEffects has rank 7 against 6 for UI, so CellParent moves from third place to last.
  EXPECT_EQ(Names(Graphics::DrawOrder()).back(), "CellParent");
}

TEST_F(SortingTest, HiddenRenderersAndCulledLayersAreLeftOut) {
  SpriteRenderer* a = MakeSprite("A", "ChipBlue", "Chips");
  SpriteRenderer* b = MakeSprite("B", "ChipRed", "Chips");
  SpriteRenderer* c = MakeSprite("C", "ChipGreen", "Chips");
  SpriteRenderer* d = MakeSprite("D", "ChipGreen", "Chips");
  b->SetEnabled(false);
  c->gameObject()->SetActive(false);
  // This is the object's own layer, tested against the mask, not its sorting layer: D still sorts
  // within Chips.
  d->gameObject()->layer = 3;
  EXPECT_EQ(Names(Graphics::DrawOrder()), (std::vector<std::string>{"A", "D"}));
  EXPECT_EQ(Names(Graphics::DrawOrder(1u << 3)), (std::vector<std::string>{"D"}));
  Destroy(a->gameObject());
  EXPECT_EQ(Names(Graphics::DrawOrder()), (std::vector<std::string>{"D"}));
}

TEST_F(SortingTest, UnknownLayerDrawsInDefaultAndIsLoggedOnce) {
  LogCapture log(false);
  SpriteRenderer* r = MakeSprite("Odd", "ChipBlue", "NoSuchLayer", 0);
  MakeSprite("Cell", "Cell", "Cells", 0);
  EXPECT_EQ(r->sortingLayerIndex(), 0);
  EXPECT_EQ(Names(Graphics::DrawOrder()).front(), "Odd");
  // The index query and the draw order both ran before this check, yet one line is the limit.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("NoSuchLayer"));
  // A layer added later by that name is picked up.
  int idx = SortingLayers::Add("NoSuchLayer");
  // The renderer was not touched, so a fallback index of 0 kept from the first lookup would fail
  // here.
  EXPECT_EQ(r->sortingLayerIndex(), idx);
  EXPECT_EQ(Names(Graphics::DrawOrder()).back(), "Odd");
}

TEST_F(SortingTest, SpriteRendererFieldsComeFromTemplates) {
  auto t = Template::FromText(R"({"name": "Chip", "transform": {"scale": [2, 3, 1]}, "components": [
      {"type": "SpriteRenderer", "sprite": "ChipViolet", "color": "#FF000080", "sortingLayerName": "Chips",
       "sortingOrder": 4, "flipX": true},
      {"type": "BoxHitArea", "size": [0.8, 0.9]}]})",
                              "chip.json");
  GameObject* g = Instantiate(*t);
  auto* r = g->GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sprite, "ChipViolet");
  // The last two hex digits are the alpha: 0x80 is 128.
  EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(r->sortingLayerIndex(), 3);
  EXPECT_EQ(r->sortingOrder, 4);
  EXPECT_TRUE(r->flipX);
  EXPECT_EQ(r->size(), Vector2(1, 1));
  Vector2 lo, hi;
  // size() leaves the scale out but the bounds apply it: a 1 x 1 sprite centred on the origin and
  // scaled by 2 and 3 spans -1 to 1 across and -1.5 to 1.5 up.
  r->WorldBounds(lo, hi);
  EXPECT_NEAR(lo.x, -1, 1e-5f);
  EXPECT_NEAR(hi.y, 1.5f, 1e-5f);
  // Through the colour target, as tweens drive it.
  IColorTarget* target = r;
  target->SetColor(Color(0, 1, 0, 0.25f));
  EXPECT_EQ(r->color, Color(0, 1, 0, 0.25f));
}

TEST_F(SortingTest, UnknownFieldInATemplateFailsTheLoad) {
  auto t = Template::FromText(R"({"name": "X", "components": [{"type": "SpriteRenderer", "sprit": "A"}]})", "bad.json");
  // Parsing has to accept the misspelt field; the error is due only when the component is built.
  EXPECT_THROW(Instantiate(*t), TemplateError);
}

}  // namespace

/*
 * Checks a scrolling list that keeps cell objects only for the rows in view and reuses them as it
 * scrolls. The list asks the Source for a count, for sizes and for each cell coming into view; the
 * Source gets a cell object back from the list and stamps it with its data index. Comparing those
 * stamps and the hand-out count with the list's own indices shows whether cells were reused, set
 * up again or left alone. Changes to the sizes are followed by ReloadData before anything is
 * checked.
 */
#include <algorithm>

#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// Records what the data source did to it, so a reused cell still showing an old row can be told
// from one set up properly.
class Cell : public RecyclingCellView {
 public:
  int shows = -1;  // the data index it was last set up for
  int setUps = 0;
};
// Cells are copied from their template, which takes registered components.
ENGINE_COMPONENT(Cell, "TestRecyclingCell");

class Source : public Component, public IRecyclingListDataSource {
 public:
  Ref<Cell> cellTemplate;
  std::vector<float> sizes;
  // Total of GetCellView calls, never reset, so tests compare it with an earlier value or a known
  // total.
  int handedOut = 0;
  int GetNumberOfCells(RecyclingListView&) override { return static_cast<int>(sizes.size()); }
  // The index is not checked, so the list has to stay within the count it was given.
  float GetCellViewSize(RecyclingListView&, int i) override { return sizes[static_cast<size_t>(i)]; }
  RecyclingCellView* GetCellView(RecyclingListView& list, int dataIndex, int) override {
    // May return a cell that showed another row before, which is why the index is written on every
    // call.
    Cell* c = list.GetCellView<Cell>(cellTemplate.Get());
    c->shows = dataIndex;
    ++c->setUps;
    ++handedOut;
    return c;
  }
};

// Registered because a template below creates it by this type name.
ENGINE_COMPONENT(Source, "TestRecyclingSource");

class UiRecyclingList : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    RectTransform* root = MakeRect(canvas, "List", {0, 0}, {400, 300});
    Image* view = MakeImage(root, "Viewport", {0, 0}, {0, 0});
    view->rectTransform()->SetAnchors({0, 0}, {1, 1});
    view->gameObject()->AddComponent<RectMask2D>();
    content = MakeRect(view, "Content", {0, 0}, {0, 0});
    scroll = root->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view->rectTransform();
    scroll->horizontal = false;
    // Clamped, without inertia, so a drag ends at an exact position the tests can compare.
    scroll->movementType = MovementType::Clamped;
    scroll->inertia = false;
    list = root->gameObject()->AddComponent<RecyclingListView>();
    GameObject* tmpl = MakeRect(root, "CellTemplate", {0, 0}, {400, 100})->gameObject();
    tmpl->AddComponent<Image>();
    source = root->gameObject()->AddComponent<Source>();
    source->cellTemplate = tmpl->AddComponent<Cell>();
    // The template itself stays hidden; it also sits outside the content, so the cell counts below
    // leave it out.
    tmpl->SetActive(false);
    // Twenty rows of 100 make 2000 of content. Less the 300 of viewport, the scroll range is 0 to
    // 1700.
    source->sizes.assign(20, 100);
    list->SetDataSource(source);
  }
  std::vector<int> Visible() const {
    std::vector<int> out;
    for (RecyclingCellView* c : list->ActiveCellViews()) out.push_back(c->dataIndex);
    return out;
  }
  // Cells that exist as active objects under the content.
  size_t LiveCells() const { return content->gameObject()->GetComponentsInChildren<Cell>().size(); }
  // True includes inactive objects, so cells put aside for reuse under the content are counted
  // too.
  size_t AllCells() const { return content->gameObject()->GetComponentsInChildren<Cell>(true).size(); }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  RecyclingListView* list = nullptr;
  Source* source = nullptr;
};

}  // namespace

TEST_F(UiRecyclingList, OnlyCellsInViewExistAndEachHandedOutCellIsSetUpForItsIndex) {
  list->ReloadData();
  // Row 3 starts exactly at the lower edge, 300, and does not count as visible.
  EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(LiveCells(), 3u);
  EXPECT_FLOAT_EQ(content->rect().height, 2000);
  for (RecyclingCellView* c : list->ActiveCellViews()) {
    EXPECT_EQ(static_cast<Cell*>(c)->shows, c->dataIndex);
    EXPECT_NEAR(c->rectTransform()->anchoredPosition().y, -100.0f * c->dataIndex, 1e-3);
    EXPECT_FLOAT_EQ(c->rectTransform()->rect().height, 100);
  }

  list->SetScrollPosition(250);
  // The view spans 250 to 550, cutting through rows 2 and 5.
  EXPECT_EQ(Visible(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(LiveCells(), 4u);
  EXPECT_EQ(source->handedOut, 6);  // 0..2, then 3..5; cell 2 stayed
  EXPECT_EQ(list->GetCellViewAtDataIndex(0), nullptr);
  for (RecyclingCellView* c : list->ActiveCellViews()) EXPECT_EQ(static_cast<Cell*>(c)->shows, c->dataIndex);

  // Scrolling to the end and back reuses cells instead of making new ones.
  for (float p = 0; p <= 1700; p += 37) list->SetScrollPosition(p);
  list->SetScrollPosition(0);
  // A view of 300 touches at most four rows of 100, so this bound leaves room for two spares
  // however far the list has scrolled.
  EXPECT_LE(AllCells(), 6u);
  EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2}));
  for (RecyclingCellView* c : list->ActiveCellViews()) EXPECT_EQ(static_cast<Cell*>(c)->shows, c->dataIndex);
  list->SetScrollPosition(99999);  // clamped to the end
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 1700);
  EXPECT_EQ(Visible(), (std::vector<int>{17, 18, 19}));
}

TEST_F(UiRecyclingList, ReloadHandsEveryVisibleCellOutAgain) {
  list->ReloadData();
  int before = source->handedOut;
  source->sizes = {50, 150, 100, 100};
  list->ReloadData();
  // The same indices were already showing, yet each is handed out again, since the data behind
  // them may have changed.
  EXPECT_EQ(source->handedOut, before + 3);  // 0 (0..50), 1 (50..200), 2 (200..300)
  EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(content->rect().height, 400);
  EXPECT_NEAR(list->GetCellViewAtDataIndex(2)->rectTransform()->anchoredPosition().y, -200, 1e-3);
  EXPECT_FLOAT_EQ(list->GetCellViewAtDataIndex(1)->rectTransform()->rect().height, 150);

  // The argument is a fraction of the scroll range, here 400 - 300 = 100. Row 0 ends at 50 and
  // drops out of view.
  list->ReloadData(1);  // scrolled to the end
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 100);
  EXPECT_EQ(Visible(), (std::vector<int>{1, 2, 3}));

  source->sizes.clear();
  list->ReloadData();
  EXPECT_TRUE(Visible().empty());
  EXPECT_EQ(LiveCells(), 0u);
}

TEST_F(UiRecyclingList, DraggingTheListBringsNewCellsIn) {
  list->ReloadData();
  Step();
  Press(Screen({0, 0}));
  // This first move only starts the drag; scrolling counts from here, so 300 - 50 = 250.
  MoveTo(Screen({0, 50}));
  MoveTo(Screen({0, 300}));  // 250 up
  Release(Screen({0, 300}));
  Step();
  EXPECT_NEAR(list->ScrollPosition(), 250, 1e-3);
  EXPECT_EQ(Visible(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(list->StartDataIndex(), 2);
  // The end index is inclusive.
  EXPECT_EQ(list->EndDataIndex(), 5);
}

TEST_F(UiRecyclingList, ATemplateNamesTheObjectOfItsDataSource) {
  auto t = Template::FromText(R"({"name": "L", "transform": {"type": "RectTransform"},
      "components": [{"type": "RecyclingListView", "dataSource": "Rows"}],
      "children": [{"name": "Rows", "components": [{"type": "TestRecyclingSource"}]}]})", "list.json");
  GameObject* g = Instantiate(*t, content->transform());
  auto* l = g->GetComponent<RecyclingListView>();
  ASSERT_NE(l->dataSource(), nullptr);
  // The interface is not itself a Component, so the cast goes across to the object's other base
  // class and gives null if there is none.
  EXPECT_EQ(dynamic_cast<Component*>(l->dataSource())->gameObject()->name, "Rows");
}

TEST_F(UiRecyclingList, HorizontalListsRunLeftToRightWithSpacingAndPadding) {
  // The list's direction and the scroll axes are separate settings and have to be switched
  // together.
  list->scrollDirection = ScrollDirection::Horizontal;
  scroll->horizontal = true;
  scroll->vertical = false;
  list->spacing = 10;
  list->paddingStart = 20;
  list->paddingEnd = 30;
  source->sizes = {220, 220, 220};
  list->ReloadData();
  EXPECT_FLOAT_EQ(content->rect().width, 20 + 3 * 220 + 2 * 10 + 30);
  // Cells span 20 to 240, 250 to 470 and 480 to 700, so a view 400 wide reaches only the first
  // two.
  EXPECT_EQ(Visible(), (std::vector<int>{0, 1}));
  EXPECT_NEAR(list->GetCellViewAtDataIndex(1)->rectTransform()->anchoredPosition().x, 250, 1e-3);
  list->JumpToDataIndex(2);  // starts at 480, past the end of the scroll range (330)
  EXPECT_FLOAT_EQ(list->ScrollSize(), 330);
  // Scrolling right moves the content left, hence the minus sign. The view then spans 330 to 730,
  // past the end of cell 0.
  EXPECT_NEAR(content->anchoredPosition().x, -330, 1e-3);
  EXPECT_EQ(Visible(), (std::vector<int>{1, 2}));
}

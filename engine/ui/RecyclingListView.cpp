/*
 * Keeps cells only for the stretch of a scrolled list that is in view. ReloadData asks the data
 * source for the count and sizes, turns them into offsets and sizes the content.
 * RefreshVisibleCells then compares the scroll position with those offsets, moves cells that left
 * from active_ to pool_, and asks the data source for those that entered, which usually draws on
 * the pool through GetCellView. sizes_ and offsets_ run in parallel and are filled only by
 * ReloadData, so new spacing or padding needs a reload. While refreshing_ is set, both of these
 * methods refuse to run.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ENGINE_COMPONENT(RecyclingListView, "RecyclingListView");
ENGINE_COMPONENT(RecyclingCellView, "RecyclingCellView");

namespace {
// Keeps a flag set for the length of a scope, so re-entrant calls can be refused.
struct Guard {
  bool& flag;
  explicit Guard(bool& f) : flag(f) { flag = true; }
  // Clears the flag rather than restoring it, so a caller must test the flag before making a
  // guard; a nested one would unlock too early.
  ~Guard() { flag = false; }
};
}  // namespace

IRecyclingListDataSource* RecyclingListView::dataSource() const {
  // A source set from code wins over the object named in a template. The lookup runs on every
  // call, so a component added later is found.
  if (auto* s = dynamic_cast<IRecyclingListDataSource*>(dataSource_.Get())) return s;
  if (GameObject* g = dataSourceObject_.Get())
    for (auto& c : g->components())
      if (c->IsAlive())
        if (auto* s = dynamic_cast<IRecyclingListDataSource*>(c.get())) return s;
  return nullptr;
}

ScrollRect* RecyclingListView::scrollRect() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingListView::contentRect() const {
  ScrollRect* sr = scrollRect();
  return sr ? sr->content.Get() : nullptr;
}

void RecyclingListView::Awake() {
  EnsureRectTransform();
  // Refreshes as soon as the scroll value changes; LateUpdate also picks up changes such as a
  // resized viewport.
  if (ScrollRect* sr = scrollRect()) sr->onValueChanged.AddListener(this, [this](Vector2) { RefreshVisibleCells(); });
}

void RecyclingListView::OnDestroy() {
  active_.clear();
  pool_.clear();
}

float RecyclingListView::ViewportSize() const {
  ScrollRect* sr = scrollRect();
  RectTransform* view = sr ? sr->viewRect() : rectTransform();
  if (!view) return 0;
  return scrollDirection == ScrollDirection::Vertical ? view->rect().height : view->rect().width;
}

// Never negative, which also gives the clamp in SetScrollPosition a valid range when the content
// is shorter than the view.
float RecyclingListView::ScrollSize() const { return std::max(0.0f, contentLength_ - ViewportSize()); }

float RecyclingListView::ScrollPosition() const {
  RectTransform* c = contentRect();
  if (!c) return 0;
  // Scrolling on moves vertical content up (positive y) but horizontal content left (negative x),
  // hence the sign. The result is not clamped.
  return scrollDirection == ScrollDirection::Vertical ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void RecyclingListView::SetScrollPosition(float position) {
  RectTransform* c = contentRect();
  if (!c) return;
  position = std::clamp(position, 0.0f, ScrollSize());
  Vector2 ap = c->anchoredPosition();
  if (scrollDirection == ScrollDirection::Vertical) ap.y = position;
  else ap.x = -position;
  c->SetAnchoredPosition(ap);
  if (ScrollRect* sr = scrollRect()) sr->StopMovement();
  RefreshVisibleCells();
}

float RecyclingListView::NormalizedScrollPosition() const {
  float size = ScrollSize();
  return size > 0 ? Mathf::Clamp01(ScrollPosition() / size) : 0.0f;
}

float RecyclingListView::GetScrollPositionForDataIndex(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(offsets_.size())) return 0;
  return offsets_[static_cast<size_t>(dataIndex)];
}

// The clamp in SetScrollPosition can stop short of the cell: ten cells of 100 in a view of 300
// scroll at most 700, so index 9 at offset 900 lands on 700.
void RecyclingListView::JumpToDataIndex(int dataIndex) { SetScrollPosition(GetScrollPositionForDataIndex(dataIndex)); }

RecyclingCellView* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
  for (auto& r : active_)
    if (r && r->dataIndex == dataIndex) return r.Get();
  return nullptr;
}

std::vector<RecyclingCellView*> RecyclingListView::ActiveCellViews() const {
  std::vector<RecyclingCellView*> out;
  for (auto& r : active_)
    if (r) out.push_back(r.Get());
  // active_ is in hand-out order, and scrolling back appends lower indexes at the end, so it needs
  // sorting.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->dataIndex < b->dataIndex; });
  return out;
}

void RecyclingListView::RefreshActiveCellViews() {
  for (RecyclingCellView* c : ActiveCellViews()) c->RefreshCellView();
}

void RecyclingListView::SetContentSize() {
  RectTransform* c = contentRect();
  if (!c) return;
  if (scrollDirection == ScrollDirection::Vertical) {
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, contentLength_});
  } else {
    c->SetAnchors({0, 0}, {0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({contentLength_, 0});
  }
}

void RecyclingListView::Recycle(RecyclingCellView* cell) {
  cell->active = false;
  cell->dataIndex = cell->cellIndex = -1;
  if (cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(false);
  pool_.push_back(cell);
}

void RecyclingListView::RecycleAll() {
  // Walks a copy with active_ already emptied, so code that runs on deactivation cannot alter the
  // list being walked.
  auto list = active_;
  active_.clear();
  for (auto& r : list)
    if (RecyclingCellView* c = r.Get()) Recycle(c);
  // Forgetting the range makes the next refresh see a change and hand the cells out again.
  first_ = last_ = -1;
}

RecyclingCellView* RecyclingListView::GetCellView(const RecyclingCellView* cellTemplate) {
  if (!cellTemplate || !cellTemplate->IsAlive()) {
    Log("RecyclingListView '" + name() + "': GetCellView without a cell template");
    return nullptr;
  }
  std::string id = cellTemplate->cellIdentifier.empty() ? cellTemplate->gameObject()->name : cellTemplate->cellIdentifier;
  // Dropping dead references first is what lets the loop below use each pointer unchecked.
  std::erase_if(pool_, [](const Ref<RecyclingCellView>& r) { return !r; });
  for (auto it = pool_.begin(); it != pool_.end(); ++it) {
    RecyclingCellView* c = it->Get();
    if (c->cellIdentifier != id) continue;
    pool_.erase(it);
    c->gameObject()->SetActive(true);
    return c;
  }
  RectTransform* parent = contentRect();
  if (!parent) parent = rectTransform();
  RecyclingCellView* copy = Instantiate(cellTemplate, parent);
  if (!copy) return nullptr;
  // The pool search compares this field, so a template that relies on its object name must have
  // the resolved name stored on the copy, or the copy would never be reused.
  copy->cellIdentifier = id;
  if (!copy->gameObject()->activeSelf()) copy->gameObject()->SetActive(true);
  return copy;
}

// Pins the cell to the content's start edge and stretches it across the other axis. With
// paddingStart 5, sizes of 100 and spacing 10, cell 2 starts at 225, which is y -225 in a vertical
// list because y points up.
void RecyclingListView::PlaceCell(RecyclingCellView* cell, int i) {
  RectTransform* rt = cell->rectTransform();
  RectTransform* content = contentRect();
  if (!rt) return;
  if (content && rt->parent() != content) rt->SetParent(content, false);
  float size = sizes_[static_cast<size_t>(i)], at = offsets_[static_cast<size_t>(i)];
  if (scrollDirection == ScrollDirection::Vertical) {
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, size});
    rt->SetAnchoredPosition({0, -at});
  } else {
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({size, 0});
    rt->SetAnchoredPosition({at, 0});
  }
}

void RecyclingListView::ReloadData(float factor) {
  if (refreshing_) {
    Log("RecyclingListView '" + name() + "': ReloadData while handing out cells is ignored");
    return;
  }
  RecycleAll();
  sizes_.clear();
  offsets_.clear();
  IRecyclingListDataSource* src = dataSource();
  int n = 0;
  if (src) {
    // The guard's scope ends before the scroll position is set, since the refresh that follows
    // would otherwise be refused.
    Guard g(refreshing_);
    n = std::max(0, src->GetNumberOfCells(*this));
    sizes_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) sizes_.push_back(std::max(0.0f, src->GetCellViewSize(*this, i)));
  }
  float at = paddingStart;
  for (int i = 0; i < n; ++i) {
    offsets_.push_back(at);
    // Spacing goes between cells, not after the last: padding 5, two cells of 100 and spacing 10
    // give offsets 5 and 115 and an end at 215.
    at += sizes_[static_cast<size_t>(i)] + (i + 1 < n ? spacing : 0);
  }
  contentLength_ = at + paddingEnd;
  SetContentSize();
  // Must be set before SetScrollPosition, whose refresh does nothing until the list is loaded.
  loaded_ = true;
  SetScrollPosition(Mathf::Clamp01(factor) * ScrollSize());
  // Needed when there is no content rectangle, because SetScrollPosition then returns before
  // refreshing.
  RefreshVisibleCells();
}

void RecyclingListView::RefreshVisibleCells() {
  if (!loaded_ || refreshing_ || !IsAlive()) return;
  IRecyclingListDataSource* src = dataSource();
  int n = static_cast<int>(sizes_.size());
  int f = -1, l = -1;
  if (src && n > 0) {
    float pos = ScrollPosition(), view = ViewportSize();
    // The binary search relies on ascending offsets. The cell before the first offset past pos is
    // the candidate: with offsets 0, 100, 200, sizes of 100, pos 100 and a view of 150, it finds
    // 2, steps back to 1, and the range becomes 1 to 2. The max covers a position ahead of the
    // first cell.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), pos);
    int i = std::max(0, static_cast<int>(it - offsets_.begin()) - 1);
    // Skip a cell that ends exactly where the view starts.
    while (i < n && offsets_[static_cast<size_t>(i)] + sizes_[static_cast<size_t>(i)] <= pos) ++i;
    for (; i < n && offsets_[static_cast<size_t>(i)] < pos + view; ++i) {
      if (f < 0) f = i;
      l = i;
    }
  }
  // An unchanged range costs no data source calls. It also means an index whose cell came back
  // null is not asked for again until the range changes.
  if (f == first_ && l == last_) return;
  Guard g(refreshing_);
  std::vector<Ref<RecyclingCellView>> keep;
  for (auto& r : active_) {
    RecyclingCellView* c = r.Get();
    if (!c) continue;
    if (c->dataIndex < f || c->dataIndex > l) Recycle(c);
    else keep.push_back(r);
  }
  active_ = std::move(keep);
  first_ = f;
  last_ = l;
  // Past this point src is not null, because a missing source leaves f at -1.
  if (f < 0) return;
  for (int i = f; i <= l; ++i) {
    if (GetCellViewAtDataIndex(i)) continue;
    RecyclingCellView* c = src->GetCellView(*this, i, i);
    if (!c || !c->IsAlive()) continue;
    // The indexes are assigned after the data source returns, so its set-up code must use the
    // index passed to it, not the cell's own dataIndex.
    c->dataIndex = i;
    c->cellIndex = i;
    c->active = true;
    if (!c->gameObject()->activeSelf()) c->gameObject()->SetActive(true);
    PlaceCell(c, i);
    active_.push_back(c);
  }
}

void RecyclingListView::LateUpdate() { RefreshVisibleCells(); }

}  // namespace engine

// A scrolling list that keeps only the cells in view. It sits on an object with a ScrollRect;
// a data source tells it how many cells there are, how long each is along the scroll
// direction, and gives the cell view for a data index. Cells that leave the view are
// deactivated and kept for reuse; a cell handed out again (GetCellView) comes back active
// and the data source sets it up for its new index every time.
//
//   class Rows : public engine::Component, public engine::IRecyclingListDataSource {
//     int GetNumberOfCells(engine::RecyclingListView&) override { return rows.size(); }
//     float GetCellViewSize(engine::RecyclingListView&, int) override { return 100; }
//     engine::RecyclingCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int) override {
//       auto* cell = list.GetCellView<RowView>(rowTemplate.Get());
//       cell->SetUp(rows[dataIndex]);
//       return cell;
//     }
//   };
//   list->SetDataSource(rows);  list->ReloadData();
//
// Vertical lists run top to bottom, horizontal ones left to right. The list owns the content's
// anchors and size: a vertical content is anchored to the top edge and as tall as the cells
// (plus padding and spacing); scroll position 0 is the first cell at the start of the view.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class GameObject;
class RecyclingListView;
class ScrollRect;

// A cell of a recycling list. Derive from it for the game's cells.
class RecyclingCellView : public UiBehaviour {
 public:
  // Cells are reused only for templates of the same identifier ("" = the template's name).
  std::string cellIdentifier;
  int dataIndex = -1;
  int cellIndex = -1;
  // True while handed out and in view.
  bool active = false;

  template <class V>
  void Fields(V& v) {
    v("cellIdentifier", cellIdentifier);
  }

  // Called by RefreshActiveCellViews; the data source's GetCellView sets cells up otherwise.
  virtual void RefreshCellView() {}
};

class IRecyclingListDataSource {
 public:
  virtual ~IRecyclingListDataSource() = default;
  virtual int GetNumberOfCells(RecyclingListView& list) = 0;
  virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
  virtual RecyclingCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

class RecyclingListView : public UiBehaviour {
 public:
  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  float spacing = 0;
  // Before the first cell and after the last, along the scroll direction.
  float paddingStart = 0;
  float paddingEnd = 0;

  template <class V>
  void Fields(V& v) {
    v("scrollDirection", scrollDirection);
    v("spacing", spacing);
    v("paddingStart", paddingStart);
    v("paddingEnd", paddingEnd);
    v("dataSource", dataSourceObject_);
  }

  // The data source is a component that implements IRecyclingListDataSource; a template may
  // name the object that has one ("dataSource": "Path/To/Object").
  template <class T>
  void SetDataSource(T* source) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<IRecyclingListDataSource, T>);
    dataSource_ = source;
  }
  IRecyclingListDataSource* dataSource() const;

  // Asks the data source again for the count and sizes, hands every visible cell out anew,
  // and scrolls to `scrollPositionFactor` of the way (0 the start, 1 the end).
  void ReloadData(float scrollPositionFactor = 0);
  // A cell for a data source to fill: a reused one of the template's identifier, or a new copy
  // of the template under the content. Active and placed by the list once returned.
  RecyclingCellView* GetCellView(const RecyclingCellView* cellTemplate);
  template <class T>
  T* GetCellView(const T* cellTemplate) {
    return dynamic_cast<T*>(GetCellView(static_cast<const RecyclingCellView*>(cellTemplate)));
  }
  // Calls RefreshCellView on every cell in view.
  void RefreshActiveCellViews();

  int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
  // Pixels from the start of the content to the start of the view, and its range.
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  float ScrollSize() const;
  float NormalizedScrollPosition() const;
  // Where a cell starts along the content (padding included).
  float GetScrollPositionForDataIndex(int dataIndex) const;
  void JumpToDataIndex(int dataIndex);
  // The cell showing a data index, or nullptr when it is not in view.
  RecyclingCellView* GetCellViewAtDataIndex(int dataIndex) const;
  std::vector<RecyclingCellView*> ActiveCellViews() const;
  // First and last data index in view (-1 when none).
  int StartDataIndex() const { return first_; }
  int EndDataIndex() const { return last_; }
  ScrollRect* scrollRect() const;
  // Length of the view along the scroll direction.
  float ViewportSize() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Brings the cells in view up to date with the scroll position (LateUpdate does it every frame).
  void RefreshVisibleCells();

 private:
  void RecycleAll();
  void Recycle(RecyclingCellView* cell);
  void PlaceCell(RecyclingCellView* cell, int dataIndex);
  void SetContentSize();
  RectTransform* contentRect() const;

  Ref<Component> dataSource_;
  Ref<GameObject> dataSourceObject_;
  std::vector<float> sizes_;
  std::vector<float> offsets_;  // start of each cell along the content
  float contentLength_ = 0;
  std::vector<Ref<RecyclingCellView>> active_;
  std::vector<Ref<RecyclingCellView>> pool_;
  int first_ = -1, last_ = -1;
  bool loaded_ = false;
  bool refreshing_ = false;
};

}  // namespace engine

// The components of the UI demo scene (content/scenes/UiDemo.json): a popup opened and closed
// by buttons, a slider whose value a label shows, and a recycling list of numbered rows in
// English and Russian. With an ImGui host it also shows a small tools window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Demo code of the app, written against the engine as game code is.
namespace demo {

using namespace engine;

class UiDemoController : public Component {
 public:
  Ref<GameObject> popup;
  Ref<Button> openButton;
  Ref<Button> closeButton;
  Ref<Slider> slider;
  Ref<Text> sliderLabel;

  template <class V>
  void Fields(V& v) {
    v("popup", popup);
    v("openButton", openButton);
    v("closeButton", closeButton);
    v("slider", slider);
    v("sliderLabel", sliderLabel);
  }

  void Start() override;
  void Update() override;

 private:
  void ShowValue(float value);
};

class UiDemoCell : public RecyclingCellView {
 public:
  Ref<Text> label;
  Ref<Image> icon;
  int setUps = 0;

  template <class V>
  void Fields(V& v) {
    RecyclingCellView::Fields(v);
    v("label", label);
    v("icon", icon);
  }

  void SetUp(int index);
};

class UiDemoListSource : public Component, public IRecyclingListDataSource {
 public:
  Ref<RecyclingListView> list;
  Ref<UiDemoCell> cellTemplate;
  int count = 40;
  float cellSize = 120;

  template <class V>
  void Fields(V& v) {
    v("list", list);
    v("cellTemplate", cellTemplate);
    v("count", count);
    v("cellSize", cellSize);
  }

  void Start() override;
  int GetNumberOfCells(RecyclingListView&) override { return count; }
  float GetCellViewSize(RecyclingListView&, int) override { return cellSize; }
  RecyclingCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) override;
};

}  // namespace demo

// The world map: a strip of location cards (one per location, then a coming-soon card) in a
// recycling list moved by a scroller of its own (drag, wheel, inertia, snap to the nearest
// card). Completed locations can be viewed in the meta scene with every building at its
// maximum; the current one shows its progress; later ones are locked.
#pragma once

#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RecyclingListView.h"
#include "meta/WorldMapRules.h"
#include "shell/ScreenBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class VisitChangeCanvas;
class WorldMapScreen;

class WorldMapItem : public engine::RecyclingCellView {
 public:
  float offset = 3, deltaScale = 0.15f;
  engine::Ref<engine::GameObject> header, comingSoonText, overlay, lockIcon, completeImage;
  engine::Ref<engine::Image> frameImage, locationImage;
  engine::Ref<engine::Text> locationText, sliderText;
  engine::Ref<engine::Button> scrollerItemButton, viewButton;
  engine::Ref<engine::Slider> slider;
  // What grows at the centre: the card's body (about its middle), or the card itself.
  engine::Ref<engine::RectTransform> body;
  std::string goldFrame = "#E8B030", grayFrame = "#8A8A8A";

  template <class V>
  void Fields(V& v) {
    RecyclingCellView::Fields(v);
    v("offset", offset);
    v("deltaScale", deltaScale);
    v("header", header);
    v("comingSoonText", comingSoonText);
    v("overlay", overlay);
    v("lockIcon", lockIcon);
    v("completeImage", completeImage);
    v("frameImage", frameImage);
    v("locationImage", locationImage);
    v("locationText", locationText);
    v("sliderText", sliderText);
    v("scrollerItemButton", scrollerItemButton);
    v("viewButton", viewButton);
    v("slider", slider);
    v("body", body);
  }

  int metaLevel = 0;
  WorldMapCard card;
  int lockShakes = 0;

  engine::Transform* ScaledTransform() const;
  void SetView(int level, const std::string& sprite, WorldMapScreen* screen);
  void OnClick();
  void OnViewClick();
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<WorldMapScreen> screen_;
};

class WorldMapScreen : public ScreenBase, public engine::IRecyclingListDataSource {
 public:
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<engine::RectTransform> content, viewport;
  engine::Ref<WorldMapItem> cellView;
  engine::Ref<engine::GameObject> strip, metaViewControls;
  engine::Ref<engine::Button> hideMetaViewButton, closeButton;
  // The curtain that covers the scene while a viewed location loads (the visits' one).
  engine::Ref<VisitChangeCanvas> curtain;
  float cellViewSize = 400;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("scroller", scroller);
    v("content", content);
    v("viewport", viewport);
    v("cellView", cellView);
    v("strip", strip);
    v("metaViewControls", metaViewControls);
    v("hideMetaViewButton", hideMetaViewButton);
    v("closeButton", closeButton);
    v("curtain", curtain);
    v("cellViewSize", cellViewSize);
  }

  WorldMapScroller screenScroller;
  bool locationLoadingInProcess = false;
  bool showMeta = false;
  int shownLocation = 0;  // the location last drawn by a view (0: none)
  std::map<int, engine::Sprite> spritesCache;

  float CellViewSize() const { return cellViewSize; }
  int GetNumberOfCells(engine::RecyclingListView& list) override;
  float GetCellViewSize(engine::RecyclingListView&, int) override { return cellViewSize; }
  engine::RecyclingCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

  using ScreenBase::Show;
  void Show() override;
  void Hide() override;
  void Initiate();
  void ShowLocation(int metaLevel);
  void ShowMetaView();
  void HideMetaView();
  // The card's world x for its scaling: its centre's distance from the view's centre.
  float CardOffset(const WorldMapItem& item) const;

  void Awake() override;
  void Update() override;

 private:
  void OpenLoaderCanvas();
  void ApplyPosition();
  void ReadSizes();
  bool pressed_ = false;
  float pressX_ = 0, lastX_ = 0;
  int pendingView_ = 0;
};

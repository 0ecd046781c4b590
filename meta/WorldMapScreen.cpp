/*
 * Shows the strip of location cards and opens a completed location for viewing. The list asks for
 * cells, and each is filled from the player's profile. Every frame pointer input goes to the
 * scroller, whose position is then written to the content. A view tap first centres its card; when
 * that snap ends, a delayed call loads the location behind the curtain and swaps the strip for the
 * view controls. Sizes must be read before the scroller is placed, since its centring depends on
 * them.
 */
#include "meta/WorldMapScreen.h"

#include <cmath>

#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/MetaController.h"
#include "meta/MetaView.h"
#include "meta/VisitChangeCanvas.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/GameConfiguration.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(WorldMapItem, "WorldMapItem");
ENGINE_COMPONENT(WorldMapScreen, "WorldMapScreen");

namespace {
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.Get()) o->SetActive(on);
}
bool HasProfile() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile();
}
}  // namespace

// ---- card ----

void WorldMapItem::Awake() {
  if (engine::Button* b = scrollerItemButton.Get()) b->onClick.AddListener(this, [this] { OnClick(); });
  if (engine::Button* b = viewButton.Get()) b->onClick.AddListener(this, [this] { OnViewClick(); });
}

// Cells are reused for other levels, so each part is set both ways, on or off, and nothing of the
// previous card remains. Without a profile a default one is used.
void WorldMapItem::SetView(int level, const std::string& sprite, WorldMapScreen* screen) {
  screen_ = engine::Ref<WorldMapScreen>(screen);
  metaLevel = level;
  UserData profile = HasProfile() ? UserDataManager::UserData() : UserData{};
  card = GetWorldMapCard(level, ServerParametersLoader::MaxMetaLevel, profile);
  SetActive(header, card.header);
  SetActive(comingSoonText, card.comingSoon);
  if (engine::Image* f = frameImage.Get())
    engine::RichText::ParseColor(card.goldFrame ? goldFrame : grayFrame, f->color);
  SetActive(lockIcon, card.lockIcon);
  SetActive(overlay, card.overlay);
  SetActive(completeImage, card.complete);
  if (engine::Slider* s = slider.Get()) {
    s->gameObject()->SetActive(card.slider);
    if (card.slider) s->SetValueWithoutNotify(card.sliderValue);
  }
  if (engine::Text* t = sliderText.Get()) t->text = card.sliderText;
  if (engine::Text* t = locationText.Get()) t->text = std::to_string(level);
  if (engine::Image* i = locationImage.Get()) i->sprite = sprite;
  if (engine::Button* b = viewButton.Get()) b->gameObject()->SetActive(card.viewButton);
  engine::Ref<WorldMapItem> self(this);
  AssetBundlesLoader::LoadLocationWorldMapSprite(level, [self, level](int, std::optional<engine::Sprite> picture) {
    WorldMapItem* item = self.Get();
    // By the time the picture arrives the cell may be gone or show another level; the captured
    // level tells a late answer from a current one.
    if (!item || item->metaLevel != level) return;
    WorldMapScreen* s = item->screen_.Get();
    if (s) {
      // A picture already cached for the level wins over the loaded one and also stands in when
      // loading gave none. With neither, the default sprite set above stays.
      if (auto it = s->spritesCache.find(level); it != s->spritesCache.end()) picture = it->second;
      else if (picture) s->spritesCache[level] = *picture;
    }
    if (picture)
      if (engine::Image* i = item->locationImage.Get()) i->sprite = picture->name;
  });
}

void WorldMapItem::OnClick() {
  WorldMapScreen* s = screen_.Get();
  // A plain tap only centres the card, so a view request still pending is dropped first. During a
  // snap the tap does not move the strip, but a locked card still gives its sound.
  if (s && !s->screenScroller.Snapping()) {
    s->screenScroller.ForgetSelection();
    s->screenScroller.CorrectPosition(metaLevel);
  }
  if (engine::GameObject* lock = lockIcon.Get(); lock && lock->activeSelf()) {
    ++lockShakes;
    if (MetaController* c = MetaController::Instance()) c->PlayOneShot("m3_wrong_match_snd", 1);
  }
}

void WorldMapItem::OnViewClick() {
  WorldMapScreen* s = screen_.Get();
  if (!s) return;
  // Opens nothing itself: the request waits in the scroller until the card is centred, and is
  // refused while another snap runs.
  s->screenScroller.SetViewOnItem(metaLevel);
}

void WorldMapItem::Update() {
  WorldMapScreen* s = screen_.Get();
  if (!s) return;
  float x = std::fabs(s->CardOffset(*this));
  // Grows linearly toward the centre: with offset 2 and deltaScale 0.1, a card 0.5 away gets 1.075
  // and one 2 away gets 1. As x is never negative, an offset of 0 takes the second branch and is
  // never a divisor.
  float k = x < offset ? 1 + deltaScale * (offset - x) / offset : 1;
  ScaledTransform()->localScale = {k, k, k};
}

engine::Transform* WorldMapItem::ScaledTransform() const {
  if (engine::RectTransform* b = body.Get()) return b;
  return transform();
}

// ---- screen ----

void WorldMapScreen::Awake() {
  ScreenBase::Awake();
  gameObject()->SetActive(false);
  if (engine::RecyclingListView* list = scroller.Get()) list->SetDataSource(this);
  if (WorldMapItem* t = cellView.Get()) t->gameObject()->SetActive(false);
  if (engine::Button* b = hideMetaViewButton.Get()) b->onClick.AddListener(this, [this] { HideMetaView(); });
  if (engine::Button* b = closeButton.Get())
    b->onClick.AddListener(this, [] {
      if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::MainMeta, true);
    });
  // These names must match the strings given to Invoke. "ShowMetaView" runs the lambda that loads
  // the pending location, not the member function of the same name.
  RegisterMethod("OpenLoaderCanvas", &WorldMapScreen::OpenLoaderCanvas);
  RegisterMethod("ShowMetaView", [this] {
    if (pendingView_ > 0) ShowLocation(pendingView_);
  });
}

int WorldMapScreen::GetNumberOfCells(engine::RecyclingListView&) {
  return WorldMapCardCount(ServerParametersLoader::MaxMetaLevel);
}

engine::RecyclingCellView* WorldMapScreen::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
  WorldMapItem* item = list.GetCellView<WorldMapItem>(cellView.Get());
  std::string icon = AssetBundlesLoader::defaultWorldMapIcon;
  if (auto config = GameConfiguration::Get(); config && !config->worldMapIcon.empty()) icon = config->worldMapIcon;
  // List indexes start at 0 and locations at 1, so index 0 is location 1.
  if (item) item->SetView(dataIndex + 1, icon, this);
  return item;
}

void WorldMapScreen::ReadSizes() {
  screenScroller.c = cellViewSize;
  if (engine::RectTransform* v = viewport.Get()) screenScroller.w = v->rect().width;
  // The content width is worked out from the card count, not read from the content: 4 locations
  // and a cell size of 400 give 5 cards and 2000.
  screenScroller.W = cellViewSize * static_cast<float>(WorldMapCardCount(ServerParametersLoader::MaxMetaLevel));
}

void WorldMapScreen::Show() {
  ScreenBase::Show();
  showMeta = false;
  SetActive(strip, true);
  SetActive(metaViewControls, false);
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
  Initiate();
}

void WorldMapScreen::Initiate() {
  ReadSizes();
  // Places the strip at once, without a snap, on the player's current location, or on the first
  // card when there is no profile.
  screenScroller.Initiate(HasProfile() ? UserDataManager::UserData().MetaLevel : 1);
  ApplyPosition();
}

void WorldMapScreen::Hide() {
  // The player's own location is put back only if another was shown, so the check must come before
  // shownLocation is cleared.
  if (MetaView* view = MetaView::Instance(); view && shownLocation) view->LoadCurrentMetaView();
  shownLocation = 0;
  ScreenBase::Hide();
}

void WorldMapScreen::ApplyPosition() {
  if (engine::RectTransform* c = content.Get()) {
    // Only the horizontal position belongs to the scroller; the vertical one is kept.
    engine::Vector2 p = c->anchoredPosition();
    c->SetAnchoredPosition({screenScroller.x, p.y});
  }
}

float WorldMapScreen::CardOffset(const WorldMapItem& item) const {
  // Canvas units of the card's centre from the view's centre, as scene units (100 a unit).
  float centre = screenScroller.x + cellViewSize * (static_cast<float>(item.metaLevel) - 0.5f);
  return (centre - screenScroller.w / 2) / 100.0f;
}

void WorldMapScreen::ShowLocation(int metaLevel) {
  if (locationLoadingInProcess || !HasProfile()) return;
  // Blocks a second load until OpenLoaderCanvas clears it. Both outcomes of the load reach that
  // method, the failed one at once and the successful one after a delay.
  locationLoadingInProcess = true;
  VisitChangeCanvas* c = curtain.Get();
  if (c) {
    c->Show(MetaMode::Default);
    c->Pause();
  }
  engine::Ref<WorldMapScreen> self(this);
  // The screen is held through a reference and checked, as the load may finish after it is gone.
  VisitChangeCanvas::LoadLocation(c, metaLevel, [self, metaLevel](bool loaded) {
    WorldMapScreen* s = self.Get();
    if (!s) return;
    if (!loaded) {
      ServerServices::InfoWindow().Show(ServerServices::Localize("Error"),
                                        ServerServices::Localize("Resources loading error"), "", nullptr);
      s->OpenLoaderCanvas();
      return;
    }
    if (MetaView* view = MetaView::Instance())
      view->ShowOtherUserDataMeta(WorldMapLocationPreview(UserDataManager::UserData(), metaLevel), false);
    // Recorded only after a successful load, so that Hide knows the player's own view has to be
    // restored.
    s->shownLocation = metaLevel;
    s->ShowMetaView();
    // The curtain stays for another half second while the new location and its controls are
    // already in place beneath it.
    s->Invoke("OpenLoaderCanvas", 0.5f);
  });
}

void WorldMapScreen::OpenLoaderCanvas() {
  if (VisitChangeCanvas* c = curtain.Get()) c->Hide();
  locationLoadingInProcess = false;
}

// Only swaps the strip for the view controls. While showMeta is set, Update passes no pointer or
// wheel input to the scroller.
void WorldMapScreen::ShowMetaView() {
  showMeta = true;
  SetActive(strip, false);
  SetActive(metaViewControls, true);
}

void WorldMapScreen::HideMetaView() {
  showMeta = false;
  SetActive(strip, true);
  SetActive(metaViewControls, false);
}

void WorldMapScreen::Update() {
  // Sizes come first because the pointer scale below uses the width: 1080 canvas units on a screen
  // 540 pixels wide make 100 pixels count as 200.
  ReadSizes();
  // Pointer x in canvas units.
  const float toCanvas =
      engine::Screen::width() > 0 ? screenScroller.w / static_cast<float>(engine::Screen::width()) : 1;
  const float px = engine::Input::mousePosition().x * toCanvas;
  if (!showMeta) {
    if (engine::Input::GetMouseButtonDown(0)) {
      screenScroller.Press(px);
      pressed_ = true;
      pressX_ = lastX_ = px;
    } else if (pressed_ && engine::Input::GetMouseButton(0)) {
      // A press becomes a drag only after more than 12 canvas units, so a slightly unsteady tap
      // stays a tap. Once dragging, smaller movements count too.
      if (screenScroller.inDrag || std::fabs(px - pressX_) > 12) screenScroller.Drag(px, px - lastX_);
      lastX_ = px;
    }
    if (pressed_ && engine::Input::GetMouseButtonUp(0)) {
      pressed_ = false;
      // A press that never became a drag skips this, so a simple tap starts no snap from here.
      if (screenScroller.inDrag) screenScroller.EndDrag();
    }
    const engine::Vector2 wheel = engine::Input::mouseScrollDelta();
    if (wheel.y != 0) screenScroller.Wheel(wheel.y);
  }
  // True only for a snap that carried a view request; ordinary snaps after a drag or a card tap
  // end without opening anything. The target is stored because the delayed call takes no argument.
  if (screenScroller.Update(engine::Time::DeltaTime())) {
    pendingView_ = screenScroller.TargetLevel();
    Invoke("ShowMetaView", 0.1f);
  }
  // Written last, so the content shows this frame's input, inertia and snap together.
  ApplyPosition();
}

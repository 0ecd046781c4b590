/*
 * Draws the joined cover layers of the board and keeps their seams in step as pieces appear,
 * change and go. Plates, carpets and jelly describe the cells around them as an eight-character
 * string of 0s and 1s, and a border component turns that string into sprites. When one of them
 * changes, it asks its layer's controller to redraw the surrounding cells, since their strings
 * have changed too. Ground blocks move, so each border registers with the field's
 * GroundTilesController, measures the distance to the other borders and passes redraws on to its
 * neighbours directly. Animated steps hold weak references and check them on each call, because a
 * view can be destroyed while a tween is running.
 */
#include "match/views/LayerViews.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/live/LiveGravity.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(PlateLivesComponent, "PlateLivesComponent");
ENGINE_COMPONENT(PlateView, "PlateView");
ENGINE_COMPONENT(CarpetView, "CarpetView");
ENGINE_COMPONENT(JellyView, "JellyView");
ENGINE_COMPONENT(GroundView, "GroundView");
ENGINE_COMPONENT(GroundBorderComponent, "GroundBorderComponent");
ENGINE_COMPONENT(GroundTilesController, "GroundTilesController");
ENGINE_COMPONENT(GroundLivesComponent, "GroundLivesComponent");

namespace {
// Gives null for a missing record, a view that is gone or being destroyed, and a view of another
// type. Callers can therefore treat null as "no neighbour here".
template <class V>
V* AliveView(const ItemData* record) {
  ItemView* view = record ? record->itemView.Get() : nullptr;
  return view && view->IsAlive() && view->gameObject() && view->gameObject()->IsAlive() ? dynamic_cast<V*>(view)
                                                                                        : nullptr;
}

// Without a field, field data or a cell, the result is the string for "no neighbours", so the view
// draws as an isolated piece. The predicates passed in accept a null cell and answer false for it.
std::string CodeOf(const ItemView& view, const std::function<bool(const CellData*)>& present) {
  GameField* field = view.gameField();
  const CellData* cell = view.data ? view.data->cellData : nullptr;
  if (!field || !field->fieldData || !cell) return "00000000";
  return FieldQueries::AroundCellsCode(*field->fieldData, cell, present);
}

void Play(const std::string& name, float volume) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotWithDelay(name, 0, volume, false);
}

bool Alive(const engine::Component* c) { return c && c->IsAlive() && c->gameObject() && c->gameObject()->IsAlive(); }

// Calls and clears the one-shot death callback; false when the view is (or became) gone.
bool RunDeathCallback(ItemView& view) {
  if (!Alive(&view)) return false;
  if (view.onDie) {
    // The callback is moved to a local first: it stays alive while it runs even if it destroys the
    // view, and a nested call to Die finds nothing left to call a second time.
    auto callback = std::move(view.onDie);
    view.onDie = nullptr;
    callback();
  }
  return Alive(&view);
}
}  // namespace

// ---- Plate ----------------------------------------------------------------------------------

void PlateLivesComponent::SetLives(int v) {
  // The count is stored before the listener runs, because the listener starts redraws that read
  // the lives back.
  lives = v;
  if (OnLivesChanged) OnLivesChanged(v);
}

void PlateView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  // The listener is detached while the starting count is set, so initialisation neither redraws
  // the neighbours nor switches `view`. It also drops the listener of an earlier Init. The new one
  // holds a Ref and does nothing once the view is gone.
  if (auto* lives = GetComponent<PlateLivesComponent>()) {
    lives->OnLivesChanged = nullptr;
    lives->SetLives(itemData ? itemData->lives : 0);
    engine::Ref<PlateView> self(this);
    lives->OnLivesChanged = [self](int v) {
      if (PlateView* p = self.Get()) p->UpdateAroundViews(v);
    };
  }
}

// The component's count wins over the record's, so the drawing follows the lives shown on screen;
// the record is used when there is no component.
int PlateView::ShownLives() const {
  if (auto* lives = GetComponent<LivesComponent>()) return lives->Lives();
  return data ? data->lives : 0;
}

// A neighbour with 1 life gives '1' for livesAmount 1 and '0' for livesAmount 2, so the upper
// level joins only plates that have an upper level themselves. Plates marked killed are left out
// even while their view still exists.
std::string PlateView::GenerateCode(int livesAmount) const {
  return CodeOf(*this, [livesAmount](const CellData* n) {
    if (!n || !n->IsPlate() || n->plate->killed) return false;
    PlateView* v = AliveView<PlateView>(n->plate);
    return v && v->ShownLives() >= livesAmount;
  });
}

void PlateView::UpdateView() {
  if (!Alive(this)) return;
  if (PlateBorderComponent* first = firstLevelBorderComponent.Get()) first->SetPlateBgSprite(GenerateCode(1));
  // The second level is tied to exactly 2 lives. It is switched on before it is drawn, and its
  // code is not computed while it is hidden.
  bool two = ShownLives() == 2;
  if (PlateBorderComponent* second = secondLevelBorderComponent.Get()) {
    second->gameObject()->SetActive(two);
    if (two) second->SetPlateBgSprite(GenerateCode(2));
  }
}

// `lives` decides only whether `view` is visible; the redraw reads each plate's own count. Without
// a field or cell the redraw is skipped, but the visibility is still set.
void PlateView::UpdateAroundViews(int lives) {
  GameField* field = gameField();
  if (field && data && data->cellData) PlateController::Of(*field).UpdateViewsAroundCell(*data->cellData);
  if (engine::GameObject* v = view.Get()) v->SetActive(lives > 0);
}

void PlateView::SetFirstLevelSprites(const std::string& code) {
  if (PlateBorderComponent* c = firstLevelBorderComponent.Get()) c->SetPlateBgSprite(code);
}

void PlateView::SetSecondLevelSprites(const std::string& code) {
  if (PlateBorderComponent* c = secondLevelBorderComponent.Get()) c->SetPlateBgSprite(code);
}

// ---- Carpet ---------------------------------------------------------------------------------

void CarpetView::Init(ItemData* itemData) { Init(itemData, Side::None); }

void CarpetView::Init(ItemData* itemData, Side side) {
  ItemView::Init(itemData);
  InitView(side);
}

// Before the field is generated, or without a field, the tiles are drawn at once. Afterwards they
// start hidden and StartAnimation reveals them part way through the spread.
void CarpetView::InitView(Side side) {
  engine::GameObject* spread = spineAnimationContainer.Get();
  // A spread without direction is turned by 90 degrees about half the time. Directed spreads are
  // left alone here because StartAnimation sets their angle.
  if (side == Side::None && engine::Random::EffectRange(0.0f, 1.0f) > 0.5f && spread)
    spread->transform()->localRotation = engine::Quaternion::AngleZ(90);
  GameField* field = gameField();
  bool generated = field && field->fieldGenerated;
  if (engine::GameObject* tiles = tilesContainer.Get()) tiles->SetActive(!generated);
  if (!generated) {
    drawn = true;
    UpdateView();
    UpdateAroundViews();
    return;
  }
  StartAnimation(side);
  // The container is switched on only after StartAnimation has placed and turned it, so it does
  // not show at its old position.
  if (spread) spread->SetActive(true);
}

// Runs the spread on a linear tween and swaps in the tiles at the threshold. With no side that is
// 0.44 of 0.887, about 0.39 into the tween; with a side it is 0.35 of 0.667, about 0.23. The tiles
// appear on this schedule even when there is no spread container.
void CarpetView::StartAnimation(Side side) {
  engine::GameObject* spread = spineAnimationContainer.Get();
  float duration = kNoneDuration, threshold = kNoneThreshold;
  if (side != Side::None) {
    duration = kSideDuration;
    threshold = kSideThreshold;
    float angle = 0;
    engine::Vector3 back{};
    // `back` points from the new cell to the one it spreads from. For Side::Right the container
    // moves one unit left and keeps angle 0; for Side::Up it moves one unit down and turns by 90
    // degrees. The offset is added to the current position, so a second call would shift it again.
    switch (side) {
      case Side::Up: angle = 90, back = {0, -1, 0}; break;
      case Side::Right: angle = 0, back = {-1, 0, 0}; break;
      case Side::Down: angle = -90, back = {0, 1, 0}; break;
      default: angle = 180, back = {1, 0, 0}; break;
    }
    if (spread) {
      spread->transform()->localRotation = engine::Quaternion::AngleZ(angle);
      spread->transform()->SetPosition(spread->transform()->position() + back);
    }
  }
  engine::Ref<CarpetView> self(this);
  // A directed spread stays visible over the new tiles until the tween completes. An undirected
  // one is hidden at the moment the tiles appear.
  bool hides = side != Side::None;
  engine::Tweens::To(0.0f, 1.0f, duration,
                     [self, threshold, hides](float progress) {
                       CarpetView* c = self.Get();
                       // The tween calls this on every step; `drawn` makes the swap and the redraw
                       // of the neighbours happen once.
                       if (!c || c->drawn || progress <= threshold) return;
                       c->drawn = true;
                       if (!hides)
                         if (engine::GameObject* s = c->spineAnimationContainer.Get()) s->SetActive(false);
                       if (engine::GameObject* t = c->tilesContainer.Get()) t->SetActive(true);
                       c->UpdateView();
                       c->UpdateAroundViews();
                     })
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, hides] {
        if (CarpetView* c = self.Get(); c && hides)
          if (engine::GameObject* s = c->spineAnimationContainer.Get()) s->SetActive(false);
      })
      .SetLink(gameObject());
}

// `drawn` is not consulted, so a carpet that is still spreading already counts as a neighbour in
// any redraw around it.
std::string CarpetView::GenerateCode() const {
  return CodeOf(
      *this, [](const CellData* n) { return n && n->carpet && !n->carpet->killed && AliveView<ItemView>(n->carpet); });
}

void CarpetView::UpdateView() {
  if (!Alive(this)) return;
  if (PlateBorderComponent* b = borderComponent.Get()) b->SetPlateBgSprite(GenerateCode());
}

void CarpetView::UpdateView(const std::string& code) {
  if (PlateBorderComponent* b = borderComponent.Get()) b->SetPlateBgSprite(code);
}

void CarpetView::UpdateAroundViews() {
  GameField* field = gameField();
  if (field && data && data->cellData) CarpetController::Of(*field).UpdateViewsAroundCell(*data->cellData);
}

// ---- Jelly ----------------------------------------------------------------------------------

void JellyView::Awake() {
  ItemView::Awake();
  if (JellyBorderComponent* b = jellyBorderComponent.Get()) b->jellyView = this;
}

void JellyView::Start() {
  ItemView::Start();
  // A jelly that has no field is shown half transparent.
  if (!gameField()) SetAlpha(0.5f);
}

// The neighbours were drawn joined to this jelly, so they must redraw once it goes, whatever
// removed it.
void JellyView::OnDestroy() {
  ItemView::OnDestroy();
  UpdateAroundViews();
}

void JellyView::Die() {
  if (!RunDeathCallback(*this)) return;
  // Set before the destroy request, so a redraw that comes before the object is really gone
  // already leaves this jelly out of its code.
  jellyKilled = true;
  Play("m3_obstacle_jelly_dead_snd", 0.5f);
  engine::Destroy(gameObject());
}

std::string JellyView::GenerateCode() const {
  return CodeOf(*this, [](const CellData* n) {
    JellyView* v = n && n->IsJelly() ? AliveView<JellyView>(n->jelly) : nullptr;
    return v && !v->jellyKilled;
  });
}

void JellyView::UpdateView() {
  if (!Alive(this)) return;
  if (JellyBorderComponent* b = jellyBorderComponent.Get()) b->SetJellyBgSprite(GenerateCode());
}

// The choice looks at the cells' data, not at their views, and corner neighbours do not count.
// `fromCell` has no say in it; it only sets the direction of the growth.
void JellyView::Grow(CellData* fromCell) {
  GameField* field = gameField();
  const CellData* cell = data ? data->cellData : nullptr;
  bool joined = false;
  if (field && cell) {
    const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
      const CellData* n = field->GetCellByCoord(cell->x + dx[i], cell->y + dy[i]);
      joined = joined || (n && n->exist && n->IsJelly());
    }
  }
  if (joined) CreateGrowAnimation(fromCell);
  else UpdateAroundViews();
}

// Hides the jelly by scaling it to zero and hands the growth to the animator. UpdateAroundViews is
// what restores the scale, so every way out of here has to lead to it: through the animator's
// callback, or directly when there is no animator.
void JellyView::CreateGrowAnimation(CellData* fromCell) {
  if (engine::Transform* t = jellyView.Get()) t->localScale = {0, 0, 1};
  std::string grown = GenerateCode();
  const CellData* cell = data ? data->cellData : nullptr;
  JellyGrowDirection direction = JellyGrowDirection::Up;
  if (fromCell && cell) {
    // Rows count downwards: growing from (3,2) to (3,3) gives Down, and from (2,3) to (3,3) gives
    // Right. When the columns differ the rows are ignored. Without a source cell the direction
    // stays Up.
    if (fromCell->x == cell->x) direction = fromCell->y < cell->y ? JellyGrowDirection::Down : JellyGrowDirection::Up;
    else direction = fromCell->x < cell->x ? JellyGrowDirection::Right : JellyGrowDirection::Left;
  }
  engine::Ref<JellyView> self(this);
  auto joined = [self] {
    if (JellyView* j = self.Get()) j->UpdateAroundViews();
  };
  if (!jellyGrowAnimator) jellyGrowAnimator = GetComponent<JellyGrowAnimationController>();
  if (JellyGrowAnimationController* animator = jellyGrowAnimator.Get()) {
    animator->CreateGrowAnimation(grown, direction, joined);
  } else {
    engine::Log("No animation for grow code: " + grown);
    joined();
  }
}

// Also serves as the reset: it removes a running growth and restores full size before the redraw,
// so calling it early cuts the animation short.
void JellyView::UpdateAroundViews() {
  if (JellyGrowAnimationController* animator = jellyGrowAnimator.Get()) animator->RemoveAnimation();
  if (engine::Transform* t = jellyView.Get()) t->localScale = {1, 1, 1};
  GameField* field = gameField();
  // This also runs from OnDestroy, when the field itself may be going down, hence the IsAlive
  // check. The controller is looked up but not created when it is absent.
  if (field && data && data->cellData && field->IsAlive())
    if (auto* c = field->GetComponent<JellyController>()) c->UpdateViewsAroundCell(*data->cellData);
}

void JellyView::SetBgSprites(const std::string& c) {
  // Kept so that UpdateSprite and ClearCode know which table entry they work on. Codes computed
  // during play do not change it.
  code = c;
  if (JellyBorderComponent* b = jellyBorderComponent.Get()) b->SetJellyBgSprite(c);
}

void JellyView::UpdateSprite() {
  if (JellyBorderComponent* b = jellyBorderComponent.Get()) LayerTiles::Record(jellyTiles, code, b->Sprites());
}

// ---- Ground ---------------------------------------------------------------------------------

GroundTilesController& GroundTilesController::Of(GameField& field) {
  // The controller is added on first use, so a ground border can register without any setup on the
  // field.
  if (auto* c = field.GetComponent<GroundTilesController>()) return *c;
  return *field.gameObject()->AddComponent<GroundTilesController>();
}

void GroundTilesController::Add(GroundBorderComponent* border) {
  // Removing first keeps one entry per border; a border added again moves to the end.
  Remove(border);
  ground.emplace_back(border);
}

// Besides the given border, this clears out references whose object no longer exists.
void GroundTilesController::Remove(GroundBorderComponent* border) {
  ground.erase(
      std::remove_if(ground.begin(), ground.end(),
                     [border](const engine::Ref<GroundBorderComponent>& r) { return !r || r.Get() == border; }),
      ground.end());
}

// Returns raw pointers to the borders alive right now. Use them immediately and do not store them,
// as nothing keeps them valid later.
std::vector<GroundBorderComponent*> GroundTilesController::All() const {
  std::vector<GroundBorderComponent*> out;
  for (const auto& r : ground)
    if (GroundBorderComponent* b = r.Get(); b && Alive(b)) out.push_back(b);
  return out;
}

// Takes the first match in cellsData, so "topmost" relies on the upper cells of a column coming
// earlier in that list.
ItemView* GroundTilesController::GetTopGround(const GameField& field, int x) {
  if (!field.fieldData) return nullptr;
  for (const CellData& cell : field.fieldData->cellsData)
    if (cell.x == x && cell.IsGround()) return cell.itemData->itemView.Get();
  return nullptr;
}

GameField* GroundBorderComponent::Field() const {
  GroundView* v = groundView.Get();
  return v ? v->gameField() : nullptr;
}

// GroundView::Init normally sets the owner; the parent lookup covers a border that starts without
// it. With no field the border stays unregistered, so other blocks do not see it.
void GroundBorderComponent::Start() {
  if (!groundView) groundView = GetComponentInParent<GroundView>();
  if (GameField* f = Field()) {
    GroundTilesController::Of(*f).Add(this);
    registered_ = true;
    UpdateViews(false);
  }
}

// The starting lastPosition lies far off, so a block normally counts as moved on its first frame.
// Neighbours read `moved` to skip blocks that redraw themselves here anyway.
void GroundBorderComponent::Update() {
  engine::Vector3 p = transform()->position();
  moved = (p - lastPosition).Magnitude() > 1e-5f;
  lastPosition = p;
  if (moved) UpdateViews(false);
}

void GroundBorderComponent::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  GameField* f = Field();
  if (!f || !f->IsAlive()) return;
  // Unregistering comes before the redraw; the neighbours search the controller again and must not
  // find this block. A field that is no longer alive is left untouched, since Of could add a
  // component to it.
  GroundTilesController::Of(*f).Remove(this);
  UpdateViews(false);
}

namespace {
// `changed` is only ever raised, so one flag can gather the result of several calls. Missing
// objects are ignored.
void Show(const engine::Ref<engine::GameObject>& ref, bool value, bool& changed) {
  if (engine::GameObject* g = ref.Get(); g && g->activeSelf() != value) {
    g->SetActive(value);
    changed = true;
  }
}
}  // namespace

// Rebuilds the neighbour list from world positions, sets the joints on both sides, passes the
// redraw on and finally picks the sprites. `fromNearCell` marks a call that came from a neighbour
// and limits how far it travels.
void GroundBorderComponent::UpdateViews(bool fromNearCell) {
  GroundView* view = groundView.Get();
  GameField* field = Field();
  if (!view || !field) return;
  engine::Vector3 p = transform()->position();
  // Points 0 to 7 run clockwise from the top left. 8 and 9 are the upper and lower half-steps on
  // the left, 10 and 11 those on the right.
  const engine::Vector3 at[12] = {{p.x - 1, p.y + 1, 0},    {p.x, p.y + 1, 0},        {p.x + 1, p.y + 1, 0},
                                  {p.x + 1, p.y, 0},        {p.x + 1, p.y - 1, 0},    {p.x, p.y - 1, 0},
                                  {p.x - 1, p.y - 1, 0},    {p.x - 1, p.y, 0},        {p.x - 1, p.y + 0.5f, 0},
                                  {p.x - 1, p.y - 0.5f, 0}, {p.x + 1, p.y + 0.5f, 0}, {p.x + 1, p.y - 0.5f, 0}};
  // The side middles take the references of tl, lb, tr and br.
  const int middleRef[4] = {0, 6, 2, 4};
  for (auto& r : near) r = nullptr;
  for (bool& f : flags) f = false;
  for (GroundBorderComponent* other : GroundTilesController::Of(*field).All()) {
    if (other == this) continue;
    engine::Vector3 q = other->transform()->position();
    q.z = 0;
    for (int i = 0; i < 12; ++i) {
      // A level neighbour at (x-1, y) is 0.5 from both left half-steps, just outside 0.48, so it
      // sets only flag 7. In a column standing half a cell off, the blocks at y+0.5 and y-0.5 hit
      // points 8 and 9 exactly but miss the corners, which lie 0.5 away with a limit of 0.25.
      float limit = i < 8 ? minDistance : minMiddleDistance;
      if ((q - at[i]).Magnitude() >= limit) continue;
      flags[i] = true;
      near[i < 8 ? i : middleRef[i - 8]] = other;
    }
  }
  // A block falling diagonally, or dependent with a diagonal fall, is drawn as a single cube. This
  // comes after the search because UpdateNearViews needs the fresh `near` list.
  auto* gravity = dynamic_cast<LiveGravity*>(view->gravityComponent.Get());
  if (gravity && (gravity->currentItemState == LiveGravity::ItemState::Fall || gravity->isDependent) &&
      gravity->diagonalFall) {
    SetSingleCube();
    UpdateNearViews(false, false, fromNearCell);
    return;
  }
  bool T = flags[1], B = flags[5];
  // Sets the joint on one side. With both vertical neighbours present, the simple piece appears
  // only if one of them shows a joint on the same side; otherwise the end pieces are used. With a
  // block above and none below, objs[0] and objs[3] are on. When a joint shows, the background
  // goes with exactly one of the four masks.
  auto side = [&](bool mid, bool& mask, bool& simple, bool leftSide, const engine::Ref<engine::GameObject>* objs) {
    auto shows = [leftSide](const GroundBorderComponent* b) {
      return b && (leftSide ? b->LeftMaskEnabled() : b->RightMaskEnabled());
    };
    mask = mid && !(T && B);
    simple = mid && T && B && (shows(near[1].Get()) || shows(near[5].Get()));
    bool changed = false;
    Show(objs[0], mask || simple, changed);
    Show(objs[1], mid && !T && !B, changed);
    Show(objs[2], mid && !T && B, changed);
    Show(objs[3], mid && T && !B, changed);
    Show(objs[4], simple, changed);
    return changed;
  };
  const engine::Ref<engine::GameObject> left[5] = {additionalBgLeft, additionalMaskLeftMiddle, additionalMaskLeftTop,
                                                   additionalMaskLeftBottom, additionalMaskLeftSimple};
  const engine::Ref<engine::GameObject> right[5] = {additionalBgRight, additionalMaskRightMiddle,
                                                    additionalMaskRightTop, additionalMaskRightBottom,
                                                    additionalMaskRightSimple};
  // Both half-steps must be occupied, so a single block beside the gap does not bring up a joint.
  bool leftChanged = side(flags[8] && flags[9], showLeftMask, showLSimple, true, left);
  bool rightChanged = side(flags[10] && flags[11], showRightMask, showRSimple, false, right);
  UpdateNearViews(rightChanged, leftChanged, fromNearCell);
  std::string c;
  // Only the eight full neighbours enter the code; the half-steps affect just the joints. Blocks
  // directly above and below and nowhere else give "01000100".
  for (int i = 0; i < 8; ++i) c.push_back(flags[i] ? '1' : '0');
  SetGroundBgSprite(c);
}

void GroundBorderComponent::UpdateNearViews(bool rightChanged, bool leftChanged, bool fromNearCell) {
  GroundView* view = groundView.Get();
  bool generating = view && view->generatorTransform && view->Alpha() < 0.5f;
  auto redraw = [](const engine::Ref<GroundBorderComponent>& ref, bool when) {
    if (GroundBorderComponent* b = ref.Get(); b && Alive(b) && when) b->UpdateViews(true);
  };
  // The block above is redrawn even on a call from a neighbour, which lets a joint change climb
  // the column. Such a call goes nowhere else, so the chain ends at the top instead of bouncing
  // between blocks. It is held back while a view with a generator transform is less than half
  // opaque.
  if (!generating) redraw(near[1], near[1] && !near[1]->moved);
  if (fromNearCell) return;
  // Moving neighbours redraw themselves in Update and are normally skipped. If the joint on this
  // side changed, they are redrawn regardless.
  for (int i : {2, 3, 4}) redraw(near[i], near[i] && (rightChanged || !near[i]->moved));
  redraw(near[5], near[5] && !near[5]->moved);
  for (int i : {6, 7, 0}) redraw(near[i], near[i] && (leftChanged || !near[i]->moved));
}

void GroundBorderComponent::SetGroundBgSprite(const std::string& c) {
  if (c == currentCode) return;
  currentCode = c;
  GroundView* view = groundView.Get();
  // Without a view, four empty names are passed, one for each piece of the block.
  SetSprites(view ? view->GetGroundNewTileDataForCode(c) : std::vector<std::string>(4));
}

void GroundBorderComponent::SetSprites(const std::vector<std::string>& sprites) {
  LayerTiles::Apply(spriteRenderers, {}, {}, sprites);
}

void GroundView::Init(ItemData* itemData) {
  if (!groundBorder) groundBorder = GetComponentInChildren<GroundBorderComponent>(true);
  // Linked before the base Init, so the border can reach the view and its field from then on.
  if (GroundBorderComponent* b = groundBorder.Get()) b->groundView = this;
  ItemView::Init(itemData);
  // The hidden prill sits in the block (the field is known once the view is under its cell).
  if (itemData && itemData->prill && !prill)
    if (GameField* field = gameField())
      if (ItemView* shown = field->InstantiateItemView(GameItem::Prill, transform())) {
        shown->transform()->localPosition = {0, 0, 0};
        prill = shown;
        // Writing the same count back runs GroundLivesComponent::SetLives again, now that the
        // prill exists: at 3 lives it is hidden, at 2 it is shown.
        if (LivesComponent* lives = livesComponent.Get()) lives->SetLives(lives->Lives());
      }
}

// With a lives component the block is not destroyed here; the end of the crack does that, and a
// crack already running is left to finish. Without the component nothing else would remove the
// block, so it goes at once.
void GroundView::Die() {
  if (!RunDeathCallback(*this)) return;
  auto* lives = GetComponent<GroundLivesComponent>();
  if (lives && !lives->cracking) lives->InitBrokenEffect(0, 0);
  else if (!lives) engine::Destroy(gameObject());
}

void GroundView::SetBgSprite(const std::vector<std::string>& sprites) {
  if (GroundBorderComponent* b = groundBorder.Get()) b->SetSprites(sprites);
}

void GroundView::UpdateSprite() {
  if (GroundBorderComponent* b = groundBorder.Get()) LayerTiles::Record(groundTiles, code, b->Sprites());
}

void GroundLivesComponent::SetLives(int v) {
  LivesComponent::SetLives(v);
  if (ItemView* view = itemView())
    if (ItemView* p = view->prill.Get()) p->gameObject()->SetActive(v < 3);
}

// Index 0 is the final crack and is handled here; other indices use the base effect.
void GroundLivesComponent::InitBrokenEffect(int effectIndex, float delay) {
  if (effectIndex != 0) {
    LivesComponent::InitBrokenEffect(effectIndex, delay);
    return;
  }
  // Both the last hit and GroundView::Die can ask for the crack; the first request wins and later
  // ones are dropped.
  if (cracking) return;
  cracking = true;
  engine::GameObject* made = nullptr;
  if (!crackPrefab.empty()) {
    try {
      made = engine::Instantiate(crackPrefab, transform());
    } catch (const std::exception& e) {
      engine::Log(std::string("Ground crack: ") + e.what());
    }
  }
  // If the prefab is not set or fails to load, a plain object takes its place. The tween must run
  // either way, because its completion removes the block.
  if (!made) made = engine::GameObject::Create("Crack", transform());
  made->transform()->localPosition = {0, 0, 0};
  crack = made;
  engine::SpriteRenderer* crackRenderer = made->GetComponent<engine::SpriteRenderer>();
  ItemView* view = itemView();
  if (crackRenderer && view) {
    ItemView* p = view->prill.Get();
    auto* pr = p ? p->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
    // The crack goes just beneath the prill, so at prill order 10 it gets 9. Without a prill it
    // sits two above the block's first sprite, so 5 gives 7.
    if (pr) crackRenderer->sortingOrder = pr->sortingOrder - 1;
    else if (!view->spriteRenderers().empty() && view->spriteRenderers().front())
      crackRenderer->sortingOrder = view->spriteRenderers().front()->sortingOrder + 2;
  }
  engine::Ref<GroundLivesComponent> self(this);
  engine::Ref<engine::SpriteRenderer> renderer(crackRenderer);
  engine::Tweens::To(0.0f, 0.7f, GameParameters::Instance().groundBrokeTime,
                     [renderer](float a) {
                       if (engine::SpriteRenderer* r = renderer.Get()) r->color.a = a;
                     })
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay > 0 ? delay : 0)
      .OnStart([] { Play("m3_ground_02_snd", 1); })
      .OnComplete([self] {
        GroundLivesComponent* c = self.Get();
        if (!c) return;
        // The call names the base class explicitly; a virtual call would come back to this
        // override and return at the `cracking` check.
        c->LivesComponent::InitBrokenEffect(0, 0);
        ItemView* v = c->itemView();
        if (v)
          if (ItemView* p = v->prill.Get()) p->Die();
        // The prill hangs under the block's transform, so its Die is called before the block is
        // destroyed.
        engine::Destroy(c->gameObject());
      })
      .SetLink(gameObject());
}

/*
 * Gives the single-cell obstacles their per-frame sorting, tap effects, death handling and break
 * visuals. A blocker's Update runs BlockerUpdate, which turns the item's cell or world position
 * into a sprite order and hands it to the virtual SetSpritesOrder. Taps enter through Select and
 * end in the sound and effect helpers at the top, while several kinds of death end in DieAtOnce.
 * Logs also look at their neighbours on the field, so one log's Init or Die can change the
 * connectors of others. Ice and chain looks depend on the lives their display currently holds.
 */
#include "match/views/BlockerViews.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/GravityComponent.h"
#include "field/ItemData.h"
#include "match/live/GameField.h"
#include "match/views/ItemBrokenEffect.h"
#include "match/views/LivesComponent.h"
#include "match/views/WallView.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(BlockerView, "BlockerView");
ENGINE_COMPONENT(BoxView, "BoxView");
ENGINE_COMPONENT(DishView, "DishView");
ENGINE_COMPONENT(StoneView, "StoneView");
ENGINE_COMPONENT(LogTransition, "LogTransition");
ENGINE_COMPONENT(LogView, "LogView");
ENGINE_COMPONENT(TapAnimatedView, "TapAnimatedView");
ENGINE_COMPONENT(CookieView, "CookieView");
ENGINE_COMPONENT(CoconutView, "CoconutView");
ENGINE_COMPONENT(CoinView, "CoinView");
ENGINE_COMPONENT(ChainView, "ChainView");
ENGINE_COMPONENT(IceView, "IceView");
ENGINE_COMPONENT(PortalInView, "PortalInView");
ENGINE_COMPONENT(PrillView, "PrillView");
ENGINE_COMPONENT(IdolMaskSorter, "IdolMaskSorter");

namespace {
void Sound(const std::string& name, float volume) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}
// "stem" followed by a random whole number 1 to `n`.
std::string Numbered(const std::string& stem, int n = 3) {
  // The upper bound passed on is exclusive, hence n + 1. The stems end in "0", so "m3_tap_plate_0"
  // gives "m3_tap_plate_01" to "m3_tap_plate_03"; an n above 9 would yield names such as
  // "..._010".
  return stem + std::to_string(engine::Random::EffectRange(1, n + 1));
}

// A select effect at the view, gone after 3 s.
void SelectEffect(const std::string& name, engine::Transform* at) {
  if (name.empty()) return;
  // A template that fails to load costs only the effect: the error is logged and the tap goes on
  // to its sound.
  try {
    engine::GameObject* go = engine::Instantiate(name);
    go->transform()->SetPosition(at->position());
    engine::Destroy(go, 3);
  } catch (const std::exception& e) {
    engine::Log("Select effect " + name + ": " + e.what());
  }
}

// The base death, then the object goes in the same frame.
void DieAtOnce(ItemView& view) {
  // The qualified name bypasses virtual dispatch. A plain view.Die() would land in the override
  // that called this helper and recurse without end.
  view.ItemView::Die();
  if (view.IsAlive() && view.gameObject()) engine::Destroy(view.gameObject());
}

void SetActive(const engine::Ref<engine::GameObject>& ref, bool value) {
  if (engine::GameObject* g = ref.Get()) g->SetActive(value);
}
}  // namespace

// ---- Blockers -------------------------------------------------------------------------------

int BlockerView::SortingOrder(int cellX, int cellY, engine::Vector3 world, bool inverse) {
  // The casts come before the subtraction: world (3.7, -2.4) gives 3 - (-2) = 5. Without the
  // inverse, cell (4, 2) gives 2, its right neighbour 3 and the cell one row down 1.
  if (inverse) return static_cast<int>(world.x) - static_cast<int>(world.y);
  return cellX - cellY;
}

// The order of the checks matters: the base update runs even without an item, and the dish's flag
// is set before the gravity and ground exits, so it does not depend on whether sorting takes
// place.
bool BlockerView::BlockerUpdate() {
  BaseUpdate();
  if (!data || !data->cellData) return false;
  // An armed dish takes no more hits and cannot be swiped.
  if (data->gameItem == GameItem::Dish)
    if (LivesComponent* l = livesComponent.Get(); l && l->Lives() <= 1) damageReceived = true;
  // With its gravity component switched off a blocker keeps the order it last had; one without the
  // component is sorted on every update.
  if (GravityComponent* g = gravityComponent.Get(); g && !g->enabled()) return false;
  if (data->gameItem == GameItem::Ground) return false;  // the ground view keeps its own order
  SetSpritesOrder(SortingOrder(data->cellData->x, data->cellData->y, transform()->position(), inverseSorting));
  return true;
}

void BlockerView::Update() { BlockerUpdate(); }

// Ground gets the base death alone, with no destroy call here; the other blockers lose their
// object at once.
void BlockerView::Die() {
  // Ground breaks with its own crack.
  if (data && data->gameItem == GameItem::Ground) ItemView::Die();
  else DieAtOnce(*this);
}

// The value is stored because Alpha() answers from it; a negative one reads back as 1, fully
// visible.
void BoxView::SetAlpha(float v) {
  alpha = v;
  SkeletalLook::SetAlpha(skeletonAnimation.Get(), meshRenderer.Get(), v);
}

void BoxView::SetSpritesOrder(int order) {
  currentSpritesOrder = order;
  SkeletalLook::SetOrder(meshRenderer.Get(), order);
}

void BoxView::Select() {
  ItemView::Select();
  Sound("m3_obstacle_box_tap_snd", 1);
  if (engine::SkeletonAnimation* s = skeletonAnimation.Get()) s->SetAnimation(0, "Variant_1", false);
}

void DishView::Update() {
  BlockerUpdate();
  // The first particle object speaks for the whole list, so a null first entry leaves the others
  // untouched. They are switched only when the alpha crosses 0.9: going from 0.95 to 0.85 turns
  // them off once, and later frames change nothing.
  if (particles.empty() || !particles[0].Get()) return;
  bool shown = particles[0]->activeSelf();
  float a = Alpha();
  if (a < 0.9f && shown)
    for (auto& p : particles) SetActive(p, false);
  else if (a >= 0.9f && !shown)
    for (auto& p : particles) SetActive(p, true);
}

void DishView::Select() {
  ItemView::Select();
  SelectEffect(selectEffectPrefab, transform());
  Sound(Numbered("m3_tap_plate_0"), 1);
}

void StoneView::Select() {
  ItemView::Select();
  SelectEffect(selectEffectPrefab, transform());
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlaySound(Numbered("m3_tap_stone_0"), 1, false, false, false);
}

// ---- Logs -----------------------------------------------------------------------------------

void LogTransition::SetTransitionVisible(bool visible) { SetActive(logTransition, visible); }

bool LogTransition::TransitionVisible() const {
  const engine::GameObject* g = logTransition.Get();
  return g && g->activeSelf();
}

void LogView::Init(ItemData* itemData) {
  BlockerView::Init(itemData);
  UpdateLogTransition();
}

// The connectors are updated while this log is still on its cell. If its item is already marked
// killed, the next log finds no partner and drops its connector.
void LogView::Die() {
  UpdateLogTransition();
  BlockerView::Die();
}

void LogView::UpdateLogTransition() {
  GameField* field = gameField();
  if (!field || !data || !data->cellData) return;
  ItemData* current = data;
  // A row is at most as long as the field; the bound keeps a bad board from looping.
  for (size_t guard = 0; current && current->cellData && guard < 4096; ++guard) {
    bool horizontal = current->gameItem == GameItem::LogHorizontal;
    // y grows downward on the field. A horizontal log at (3, 5) looks back to (2, 5) and on to (4,
    // 5); a vertical one looks back to (3, 6) and on to (3, 4).
    int bx = horizontal ? -1 : 0, by = horizontal ? 0 : 1;  // the cell to the left, or below
    const CellData* at = current->cellData;
    const CellData* before = field->GetCellByCoord(at->x + bx, at->y + by);
    // The previous log needs no view to count as joined, so the order in which the views of a row
    // are built does not affect this test.
    bool joined =
        before && before->IsLog() && before->itemData->gameItem == current->gameItem && !before->itemData->killed;
    if (auto* view = dynamic_cast<LogView*>(current->itemView.Get()))
      if (LogTransition* t = view->logTransition.Get()) t->SetTransitionVisible(joined);
    CellData* after = field->GetCellByCoord(at->x - bx, at->y - by);
    // A log whose view is not there yet ends the walk; its own Init sets its connector later.
    // Meeting the same item again also ends it.
    if (!after || !after->IsLog() || !after->itemData->itemView.Get() || after->itemData == current) break;
    current = after->itemData;
  }
}

// ---- Cookie, coconut, coin ------------------------------------------------------------------

void TapAnimatedView::Die() { DieAtOnce(*this); }

void TapAnimatedView::Select() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Tap");
}

void CookieView::Select() {
  Sound("m3_obstacle_cookie_tap_snd", 1);
  TapAnimatedView::Select();
}

void CoinView::Die() {
  Sound(Numbered("map_reward_appear_0"), 1);
  ItemView::Die();
}

// ---- Chain and ice --------------------------------------------------------------------------

void ChainView::Init(ItemData* itemData) {
  inversed = itemData && itemData->spriteVariant != 0;
  // The display must know its direction before the base Init hands it the lives.
  if (auto* l = GetComponent<ChainLivesComponent>()) l->inversed = inversed;
  ItemView::Init(itemData);  // the display takes the record's lives
}

void ChainView::Die() { DieAtOnce(*this); }

void ChainView::Select() {
  for (engine::SkeletonAnimation* s : GetComponentsInChildren<engine::SkeletonAnimation>(true))
    s->SetAnimation(0, "Chain_activ", false);
  Sound(Numbered("m3_tap_chain_0"), 1);
}

void ChainView::CreateBrokenEffect(float delay) {
  if (!chainBrokenEfect.empty()) {
    try {
      engine::GameObject* go = engine::Instantiate(chainBrokenEfect);
      go->transform()->SetPosition(transform()->position());
      int shown = livesComponent.Get() ? livesComponent->Lives() : 0;
      // Mirrors the effect to fit the chain shown at the moment of the call: with 2 lives in
      // either case, with 1 life only when inversed, otherwise not. Lowering the display before
      // this call would therefore change the side.
      if (shown == 2 || (shown == 1 && inversed)) go->transform()->localScale = {-1, 1, 1};
      // Only an ItemBrokenEffect takes the delay; a template without one is removed 2 s after its
      // creation.
      if (auto* effect = go->GetComponent<ItemBrokenEffect>()) effect->Init(delay);
      else engine::Destroy(go, 2);
    } catch (const std::exception& e) {
      engine::Log("Chain broken effect " + chainBrokenEfect + ": " + e.what());
    }
  }
  // Outside the try block, so the break is heard even when the effect is unset or fails, and
  // without waiting for the delay.
  Sound("m3_obstacle_chain_snd", 1);
}

void IceView::Die() { DieAtOnce(*this); }

void IceView::Select() {
  SelectEffect(selectEffectPrefab, transform());
  Sound(Numbered("m3_tap_ice_0"), 1);
}

void IceView::SetSpritesLayer(const std::string& layer, int order) {
  const auto& rs = spriteRenderers();
  for (size_t i = 0; i < rs.size(); ++i)
    if (engine::SpriteRenderer* r = rs[i].Get()) {
      r->sortingLayerName = layer;
      // The first renderer is the base and the rest lie 30 above it: order 10 gives 10, 40, 40. A
      // null first entry still uses up index 0.
      r->sortingOrder = i == 0 ? order : order + 30;
    }
}

void IceView::Update() {
  BaseUpdate();
  bool underShutter = data && data->cellData && data->cellData->IsShutter();
  if (!blicks.empty() && blicks[0].Get()) {
    // The first emitter stands for the whole list, so SetEnabled is called only when the wanted
    // state changes.
    bool on = blicks[0]->enabled();
    bool want = Alpha() >= 0.9f && !underShutter;
    if (on != want)
      for (auto& b : blicks)
        if (BlicksEffect* e = b.Get()) e->SetEnabled(want);
  }
  if (shineParticles.size() < 2) return;
  int shown = livesComponent.Get() ? livesComponent->Lives() : 0;
  engine::GameObject* one = shineParticles[0].Get();
  engine::GameObject* two = shineParticles[1].Get();
  // Life 1 shows the first object and life 2 the second, switching only if the wanted one is not
  // yet active. Any other count leaves both as they are.
  if (shown == 1 && one && !one->activeSelf()) {
    one->SetActive(true);
    if (two) two->SetActive(false);
  } else if (shown == 2 && two && !two->activeSelf()) {
    if (one) one->SetActive(false);
    two->SetActive(true);
  }
}

// ---- Wall ---------------------------------------------------------------------------------

void WallView::Die() {
  // A repeated call on a wall that is already gone stops here, before a second death or crash
  // sound.
  if (!IsAlive() || !gameObject()) return;
  ItemView::Die();
  if (!IsAlive()) return;
  Sound(Numbered("m3_wall_crash_0", 4), 1);
  engine::Destroy(gameObject());
}

// ---- Portal ---------------------------------------------------------------------------------

void PortalInView::EnablePraticles() {
  if (emissionEnabled) return;
  SetActive(particles, true);
  emissionEnabled = true;
}

void PortalInView::DisablePraticles() {
  if (!emissionEnabled) return;
  emissionEnabled = false;
  if (engine::GameObject* g = particles.Get())
    for (engine::ParticleSystem* p : g->GetComponentsInChildren<engine::ParticleSystem>(true)) p->Stop();
}

void PortalInView::ShowLine(bool visible) {
  const auto& rs = spriteRenderers();
  // Only the child that carries the first renderer stays when the line is hidden. If that renderer
  // is missing or not on a direct child, nothing matches and every direct child is hidden.
  engine::Transform* keep = rs.empty() || !rs.front().Get() ? nullptr : rs.front()->transform();
  for (const auto& child : gameObject()->children()) child->SetActive(visible || child->transform() == keep);
}

// ---- Idol masks -----------------------------------------------------------------------------

void IdolMaskSorter::Update() {
  engine::SpriteRenderer* main = mainSprite.Get();
  // lastOrder starts at the lowest int, so the first update normally copies the order. After that,
  // a mask order changed elsewhere stays until the main sprite's order changes again.
  if (!main || main->sortingOrder == lastOrder) return;
  lastOrder = main->sortingOrder;
  // The masks are drawn as sprite renderers here: their range starts at the main sprite.
  for (engine::SpriteRenderer* m : {mask1.Get(), mask2.Get()})
    if (m) m->sortingOrder = lastOrder;
}

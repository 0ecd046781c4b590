/*
 * Ties an item's record to what is seen on the board. Init links the view to its data, its cell
 * and its sibling components; Start chooses the sprite and notes the sorting; Update scales and
 * fades the piece beside portals and generators; Die ends it with a goal flight or a death
 * deformation and then destroys the object. Gravity, lives and deformation may be missing, so each
 * use checks the reference first.
 */
#include "match/views/ItemView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/GameParameters.h"
#include "field/GravityComponent.h"
#include "field/ItemData.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/views/GoalFlights.h"
#include "match/views/LivesComponent.h"
#include "match/views/ShadowView.h"
#include "match/views/ViewDeformationController.h"
#include "shell/GameConfiguration.h"
#include "shell/GameItemsLoader.h"
#include "shell/SoundSheduler.h"
#include "shell/SpineMaterialsFixer.h"
#include "shell/Utils.h"

ENGINE_COMPONENT(ItemView, "ItemView");

namespace {
// Shared by all item views. While it is false, BaseUpdate does not raise alpha at a generator or
// at rest; the portal fade takes no notice of it.
bool appearanceComplete = true;
double levelLoadTime = 0;

void PlaySound(const char* name, float volume) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}
}  // namespace

bool ItemView::FieldAppearanceComplete() { return appearanceComplete; }
void ItemView::SetFieldAppearanceComplete(bool value) { appearanceComplete = value; }
void ItemView::SetLevelLoadTime(double seconds) { levelLoadTime = seconds; }

ItemView::ItemView() {
  // Die has an overload that takes a delay, so its bare address would be ambiguous; the lambda
  // picks the one without arguments.
  RegisterMethod("Die", [this] { Die(); });
  RegisterMethod("EnableGravity", &ItemView::EnableGravity);
  RegisterMethod("ResetMatchFinding", [this] { ResetMatchFinding(); });
}

// Caches the field once a parent search finds it and searches again while there is none.
// BaseUpdate reads the cache directly, so it does no work until a call such as the one in Start
// has filled it.
GameField* ItemView::gameField() const {
  if (GameField* f = gameField_.Get()) return f;
  gameField_ = GetComponentInParent<GameField>();
  return gameField_.Get();
}

const std::vector<engine::Ref<engine::SpriteRenderer>>& ItemView::spriteRenderers() const {
  // An empty list is not taken as final: the search repeats on each call until a renderer turns
  // up. After that, renderers added later go unnoticed unless the cache flag is cleared.
  if (!renderersCached_ || spriteRenderers_.empty()) {
    spriteRenderers_.clear();
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true))
      spriteRenderers_.push_back(r);
    renderersCached_ = true;
  }
  return spriteRenderers_;
}

CellData* ItemView::TargetCellDataForDamage() { return data ? data->cellData : nullptr; }

// Reads the colour actually on the first renderer, not the `alpha` field, and answers 0 when there
// is no renderer.
float ItemView::Alpha() const {
  const auto& rs = spriteRenderers();
  if (rs.empty()) return 0;
  engine::SpriteRenderer* r = rs.front().Get();
  return r ? r->color.a : 0;
}

void ItemView::SetAlpha(float v) {
  // Remembers the requested value, which BaseUpdate compares with 1 to decide whether the piece
  // still has to be made opaque.
  alpha = v;
  float shadowAlpha = GameParameters::Instance().shadowAlpha;
  for (const auto& ref : spriteRenderers()) {
    engine::SpriteRenderer* r = ref.Get();
    if (!r) continue;
    // Shadows stay black and scale their own strength: shadowAlpha 0.4 and v 0.5 give 0.2. The
    // colour is replaced as a whole, so any tint on a renderer is lost here.
    if (r->gameObject()->tag == "Shadow") r->color = {0, 0, 0, shadowAlpha * v};
    else r->color = {1, 1, 1, v};
  }
}

void ItemView::SetSpritesLayer(const std::string& layer, int order) {
  const auto& rs = spriteRenderers();
  for (size_t i = 0; i < rs.size(); ++i) {
    engine::SpriteRenderer* r = rs[i].Get();
    if (!r) continue;
    // A shadow goes just below the order and the others rise with their index: order 23 with the
    // shadow at index 0 gives 22, 24, 25.
    r->sortingOrder = r->gameObject()->tag == "Shadow" ? order - 1 : order + static_cast<int>(i);
    r->sortingLayerName = layer;
  }
}

void ItemView::SetSpritesOrder(int order) {
  // SetSpritesLayer does not record its order, so this field tells only of calls made here.
  currentSpritesOrder = order;
  const auto& rs = spriteRenderers();
  for (size_t i = 0; i < rs.size(); ++i) {
    engine::SpriteRenderer* r = rs[i].Get();
    if (!r) continue;
    r->sortingOrder = r->gameObject()->tag == "Shadow" ? order - 1 : order + static_cast<int>(i);
  }
}

void ItemView::Init(ItemData* itemData) {
  data = itemData;
  // Without data, a cell or a cell view, the item keeps its present position and parent.
  CellView* cellView = itemData && itemData->cellData ? itemData->cellData->cellView.Get() : nullptr;
  if (cellView) transform()->SetPosition(cellView->transform()->position());
  gravityComponent = GetComponent<GravityComponent>();
  if (cellView) transform()->SetParent(cellView->transform(), true);
  deformation = GetComponent<ViewDeformationController>();
  livesComponent = GetComponent<LivesComponent>();
  if (LivesComponent* lives = livesComponent.Get(); lives && itemData) lives->SetLives(itemData->lives);
}

void ItemView::Start() {
  initializationTime = static_cast<float>(engine::Time::GameTime() - levelLoadTime);
  GameField* field = gameField();
  // Outside a game field the animator is switched off and the size set to normal; a flower is
  // exempt from both.
  if (!field && !(data && data->gameItem == GameItem::Flower)) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    transform()->localScale = {1, 1, 1};
  }
  if (data && data->gameItem == GameItem::ColorChip) {
    if (auto config = GameConfiguration::Get()) {
      std::string sprite = data->itemColor == ItemColor::None ? config->randomChipSprite
                                                              : config->GetSprite(GameItem::ColorChip, data->itemColor);
      if (!spriteRenderers().empty())
        if (engine::SpriteRenderer* r = spriteRenderers().front().Get()) r->sprite = sprite;
    }
  } else if (data && data->gameItem == GameItem::ColorChipPattern) {
    if (auto config = GameConfiguration::Get())
      if (!spriteRenderers().empty())
        if (engine::SpriteRenderer* r = spriteRenderers().front().Get())
          r->sprite = config->GetSprite(GameItem::ColorChipPattern, ItemColor::None);
  }
  // On the field a piece starts invisible. BaseUpdate brings it to full alpha once the field's
  // appearance is complete, or by degrees as it comes out of a generator.
  if (field) SetAlpha(0);
  if (!spriteRenderers().empty())
    if (engine::SpriteRenderer* r = spriteRenderers().front().Get()) {
      // EndSwipe restores these two values, and the other sprites get their orders from them by
      // index.
      renderOrder = r->sortingOrder;
      renderLayer = r->sortingLayerName;
    }
  shadowView = GetComponentInChildren<ShadowView>(true);
  if (!GetComponent<SpineMaterialsFixer>()) gameObject()->AddComponent<SpineMaterialsFixer>();
}

void ItemView::OnDestroy() {
  // Uses the cached field rather than gameField(), so no parent search runs during destruction.
  if (GameField* f = gameField_.Get()) f->CheckWithDelay();
}

float ItemView::LifeTime() const {
  // Both times count from the level load: loaded at 100, started at 102 and asked at 107 gives 7 -
  // 2 = 5. A new load time set in between would shift the result for existing views.
  return static_cast<float>(engine::Time::GameTime() - levelLoadTime) - initializationTime;
}

void ItemView::SetScale(float v) {
  scale = v;
  transform()->localScale = {v, v, v};
}

// Without gravity a piece cannot fall and counts as long idle, while IsCalm answers false for the
// same piece. With gravity switched off both are false.
bool ItemView::LongIdle() const {
  GravityComponent* g = gravityComponent.Get();
  if (!g) return true;
  return g->enabled() && g->LongIdle();
}

bool ItemView::IsCalm() const {
  GravityComponent* g = gravityComponent.Get();
  return g && g->enabled() && g->IsCalm();
}

void ItemView::Update() { BaseUpdate(); }

// Returns true only for a piece in its normal state on the field. False means that it has no
// field, is passing a portal or generator, or is being removed.
bool ItemView::BaseUpdate() {
  if (!gameField_.Get()) return false;
  CheckIdleAnimation();
  float dt = engine::Time::DeltaTime();
  if (damageReceived) {
    damageReceivedTimer += dt;
    if (damageReceivedTimer >= GameParameters::Instance().damageRecievedTime) {
      damageReceived = false;
      damageReceivedTimer = 0;
    }
  }
  // The world height matters only beside a portal or a generator: the rest skip working it out.
  if (engine::Transform* portal = portalInTransform.Get()) {
    float y = transform()->position().y;
    float p = portal->position().y;
    float t = p - 0.5f;
    if (y > t) {
      // k falls from 1 at the portal's height to 0 half a unit below it. With the portal at 5 and
      // the piece at 4.75, k is 0.5 and the scale 0.65.
      float k = 1 - (p - y) / (p - t);
      // Taking the smaller value lets the piece fade out but never brighten again on its way in.
      SetAlpha(std::min(Alpha(), k));
      SetScale(std::min(1.0f, 0.7f * k + 0.3f));
      return false;
    }
    // Past the fade range the object is destroyed directly, not through Die, so no onDie call or
    // goal flight happens. Ice first takes itself out of its cell, which would otherwise still
    // refer to it.
    if (data && data->gameItem == GameItem::Ice && data->cellData) data->cellData->ice = nullptr;
    engine::Destroy(gameObject());
    return false;
  }
  const bool leaving = willRemoved || (data && data->killed);
  // A generator the piece has already left is skipped, which saves the position lookup each frame.
  // A piece being removed is still checked against it.
  if (engine::Transform* gen = generatorTransform.Get(); gen && !generatedAlpha && (gen != generatorLeft || leaving)) {
    float y = transform()->position().y;
    float g = gen->position().y;
    if (y > g) {
      float top = g + 0.9f;
      // k rises from 0 at 0.9 above the generator to 1 at its height. With the generator at 5 and
      // the piece at 5.45, k is 0.5 and the scale 0.65.
      float k = (top - y) / (top - g);
      SetScale(0.7f * k + 0.3f);
      if (FieldAppearanceComplete()) SetAlpha(k);
      return false;
    }
    // Two cells down a piece in play never rises above its generator again (a swap lifts it one).
    if (!leaving && y < g - 1.5f) generatorLeft = gen;
  }
  // A piece on its way out stops here; the resets below would undo the fading or shrinking of its
  // death.
  if (leaving) return false;
  // The comparisons avoid writing the transform and each sprite on every frame when nothing has
  // changed.
  if (scale != 1) SetScale(1);
  if (alpha != 1 && FieldAppearanceComplete()) SetAlpha(1);
  return true;
}

void ItemView::CheckIdleAnimation() {
  if (!data) return;
  switch (data->gameItem) {
    case GameItem::Chain:
    case GameItem::Ice:
    case GameItem::ArtefactOut:
    case GameItem::Flower:
    case GameItem::Wall:
    case GameItem::Prill:
    case GameItem::Jelly:
    case GameItem::Plaid: return;
    default: break;
  }
  // An item without a cell counts as unblocked. The animators are walked only when the blocked
  // state and the flag disagree, not on each frame.
  bool blocked = data->cellData && data->cellData->Blocked();
  if (idleAnimationEnabled && blocked) SetIdleAnimationActive(false);
  else if (!idleAnimationEnabled && !blocked) SetIdleAnimationActive(true);
}

void ItemView::SetIdleAnimationActive(bool value) {
  idleAnimationEnabled = value;
  for (engine::Animator* a : GetComponentsInChildren<engine::Animator>(true)) a->SetEnabled(value);
}

// Marks the item as leaving and frees the views waiting for it at once; only the death itself
// waits for the delay.
void ItemView::Die(float delay) {
  if (!IsAlive() || !gameObject() || !gameObject()->IsAlive()) return;
  willRemoved = true;
  ResetDoneWaiters();
  Invoke("Die", delay);
}

void ItemView::ResetDoneWaiters() {
  // The list is moved out first, so a waiter that signs up again during the loop cannot change the
  // vector being walked. The clear gives the moved-from vector a known empty state.
  auto waiters = std::move(moveDoneWaiters);
  moveDoneWaiters.clear();
  for (auto& w : waiters)
    if (ItemView* v = w.Get()) v->ResetMatchFinding();
}

void ItemView::Die() {
  if (!IsAlive() || !gameObject() || !gameObject()->IsAlive()) return;
  willRemoved = true;  // listeners told below must not take it for a live piece
  if (onDie) {
    // Moved out and cleared before the call, so the listener runs once even if it leads back into
    // Die.
    auto callback = std::move(onDie);
    onDie = nullptr;
    callback();
    if (!IsAlive()) return;  // the listener destroyed the view
  }
  GameItem kind = data ? data->gameItem : GameItem::None;
  bool flies = false;
  // The kinds listed here fly when flyToGoal is set; any other kind, or no data, takes the death
  // deformation instead.
  switch (kind) {
    case GameItem::ColorChip:
    case GameItem::Artefact:
    case GameItem::Stone:
    case GameItem::Prill:
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical:
    case GameItem::IdolBig:
    case GameItem::Flask:
    case GameItem::Coin:
    case GameItem::Compass: flies = flyToGoal; break;
    default: break;
  }
  if (flies) CreateFlyToGoalEffect(transform()->position(), false, 0);
  else if (ViewDeformationController* d = deformation.Get()) d->Die();
  if (!IsAlive()) return;
  // A coin goes at once. The others keep half a second, longer than DieDeformation's default
  // dieTime of 0.4.
  engine::Destroy(gameObject(), kind == GameItem::Coin ? 0.0f : 0.5f);
}

void ItemView::CreateFlyToGoalEffect(engine::Vector3 startPosition, bool copySprite, float flyDelay) {
  GoalFlights::Create(*this, startPosition, copySprite, flyDelay);
}

// Gravity is off during the swipe so that it cannot move the piece at the same time; EndSwipe must
// follow to turn it on again. The top chip's order of 23 puts it above its partner, which starts
// at 1.
void ItemView::StartSwipe(bool topChip) {
  if (GravityComponent* g = gravityComponent.Get()) g->SetEnabled(false);
  SetSpritesLayer("Swipe", 1);
  if (topChip) SetSpritesOrder(23);
}

void ItemView::EndSwipe() {
  SetSpritesLayer(renderLayer, renderOrder);
  // Gravity is looked up afresh here instead of relying on the reference stored by Init.
  gravityComponent = GetComponent<GravityComponent>();
  if (GravityComponent* g = gravityComponent.Get()) g->SetEnabled(true);
  else engine::Log("End Swipe. Gravity component is null. GO: " + gameObject()->name);
}

void ItemView::ExplosionWave(float force, float rotateAngle, engine::Vector3 direction, float delay) {
  if (!IsAlive()) return;
  if (ViewDeformationController* d = deformation.Get()) d->ExplosionWave(force, rotateAngle, direction, delay);
}

void ItemView::Select() {
  if (ViewDeformationController* d = deformation.Get()) d->Select();
}

void ItemView::Unselect() {
  if (ViewDeformationController* d = deformation.Get()) d->Unselect();
}

void ItemView::Hit() {
  if (ViewDeformationController* d = deformation.Get()) d->Hit();
}

// Holds the piece still until EnableGravity runs by name. Without a gravity component nothing is
// scheduled.
void ItemView::FallAfterDelay(float delay) {
  if (GravityComponent* g = gravityComponent.Get()) {
    g->SetEnabled(false);
    Invoke("EnableGravity", delay);
  }
}

void ItemView::EnableGravity() {
  if (GravityComponent* g = gravityComponent.Get()) {
    g->SetEnabled(true);
    g->Fall();
  }
}

void ItemView::DisableGravity() {
  // A pending FallAfterDelay would otherwise switch gravity back on later.
  CancelInvoke("EnableGravity");
  if (GravityComponent* g = gravityComponent.Get()) g->SetEnabled(false);
}

void ItemView::ResetMatchFinding() {
  if (GravityComponent* g = gravityComponent.Get()) g->ResetMatchFinding();
}

void ItemView::ItemIsWaiting() {
  if (GravityComponent* g = gravityComponent.Get()) g->ItemIsWaiting();
}

void ItemView::AddFallWaitingTime() {
  if (GravityComponent* g = gravityComponent.Get()) g->AddWaitingTime();
}

void ItemView::DisableDeformation() {
  if (auto* fall = GetComponent<FallDeformation>()) fall->SetEnabled(false);
}

// Collects an artefact that has reached an exit cell which is not blocked. The kill goes through
// the field, and the answer is true once the conditions hold, even if no field was found.
bool ItemView::CheckArtefactOut() {
  if (!data || data->gameItem != GameItem::Artefact || !data->cellData) return false;
  CellData* cell = data->cellData;
  if (!cell->artefactOut || cell->Blocked()) return false;
  if (GameField* f = gameField()) f->KillItem(data, 0, 0, true);
  PlaySound("m3_chest_key_snd", 1);
  return true;
}

// Gives null when the template is missing, cannot be instantiated or has no ItemView, so callers
// must check the result.
ItemView* ItemView::CreateGameItemForUI(GameItem gameItem, engine::Transform* parent) {
  auto t = GameItemsLoader::LoadItem(gameItem);
  if (!t) return nullptr;
  engine::GameObject* go = nullptr;
  try {
    // A template that fails to build is logged and costs one picture; the exception does not reach
    // the caller.
    go = engine::Instantiate(*t, parent);
  } catch (const std::exception& e) {
    engine::Log("CreateGameItemForUI: " + std::string(e.what()));
    return nullptr;
  }
  go->transform()->localPosition = {0, 0, 0};
  Utils::MoveToLayer(go, "UI");
  auto* view = go->GetComponent<ItemView>();
  if (!view) {
    engine::Log("CreateGameItemForUI: the template of " + std::string(BoardEnum::Name(gameItem)) + " has no ItemView");
    return nullptr;
  }
  view->SetUILayer();
  // Disabled because a picture in the interface needs none of the board's per-frame work.
  view->SetEnabled(false);
  view->SetScale(100);
  return view;
}

/*
 * Drives obstacles that show their state through skeleton clips, particles and scale curves. Views
 * take taps, falls and delayed calls and pass them to a lives display, a skeleton or a small
 * helper component. A one-shot clip usually goes with a completion handler that brings the idle
 * back, and SkeletonIdleHandlers keeps such handlers from piling up for the bush and the mushroom.
 * Delayed steps run through Invoke, by the names registered in the constructors.
 */
#include "match/views/ObstacleViews.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/GameParameters.h"
#include "field/GravityComponent.h"
#include "field/ItemData.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/views/GoalFlights.h"
#include "shell/GameConfiguration.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(BushLivesComponent, "BushLivesComponent");
ENGINE_COMPONENT(BushView, "BushView");
ENGINE_COMPONENT(SkeletalLivesComponent, "SkeletalLivesComponent");
ENGINE_COMPONENT(FlowerLiveComponent, "FlowerLiveComponent");
ENGINE_COMPONENT(FlowerView, "FlowerView");
ENGINE_COMPONENT(FlaskSpineView, "FlaskSpineView");
ENGINE_COMPONENT(FlaskLivesComponent, "FlaskLivesComponent");
ENGINE_COMPONENT(FlaskView, "FlaskView");
ENGINE_COMPONENT(PolaroidView, "PolaroidView");
ENGINE_COMPONENT(CloudLivesComponent, "CloudLivesComponent");
ENGINE_COMPONENT(CloudBounceComponent, "CloudBounceComponent");
ENGINE_COMPONENT(CloudView, "CloudView");
ENGINE_COMPONENT(BarrelOfHoneyView, "BarrelOfHoneyView");
ENGINE_COMPONENT(BarrelOfHoneyStartAnimation, "BarrelOfHoneyStartAnimation");
ENGINE_COMPONENT(BarrelOfHoneyAnimation, "BarrelOfHoneyAnimation");
ENGINE_COMPONENT(BarrelOfHoneyAnimationProxy, "BarrelOfHoneyAnimationProxy");
ENGINE_COMPONENT(TreeController, "TreeController");

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void Sound(const std::string& name, float volume) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}

// Clips go on track 0, so a new one takes over from the one running. The result is null without a
// skeleton or when SetAnimation gives no entry.
std::shared_ptr<engine::TrackEntry> PlayOn(engine::SkeletonAnimation* s, std::string_view name, bool loop,
                                           float timeScale = 1) {
  if (!s) return nullptr;
  auto entry = s->SetAnimation(0, name, loop);
  if (entry) entry->timeScale = timeScale;
  return entry;
}
}  // namespace

// ---- Skeletal views -------------------------------------------------------------------------

void SkeletalLook::SetAlpha(engine::SkeletonAnimation* skeleton, engine::SpriteRenderer* renderer, float v) {
  float a = Clamp01(v);
  if (skeleton) skeleton->SetAlpha(a);
  if (renderer) renderer->color.a = a;
}

void SkeletalLook::SetOrder(engine::SpriteRenderer* renderer, int order) {
  if (renderer) renderer->sortingOrder = order;
}

// The requested value is stored as given, while the skeleton and renderer get it clamped: 1.5 is
// kept in alpha but drawn as 1.
void SkeletalItemView::SetAlpha(float v) {
  alpha = v;
  SkeletalLook::SetAlpha(Skeleton(), meshRenderer.Get(), v);
}

void SkeletalItemView::SetSpritesOrder(int order) {
  currentSpritesOrder = order;
  SkeletalLook::SetOrder(meshRenderer.Get(), order);
}

std::shared_ptr<engine::TrackEntry> SkeletalItemView::Play(std::string_view name, bool loop, float timeScale) {
  return PlayOn(Skeleton(), name, loop, timeScale);
}

// A key that is already waiting keeps its first handler and the new one is dropped, so repeated
// taps do not stack up. One instance serves one skeleton, since skeletonOf_ remembers a single one
// for the later removal.
void SkeletonIdleHandlers::Add(engine::SkeletonAnimation* skeleton, int key, std::function<void()> handler) {
  if (!skeleton || Waiting(key)) return;
  uint64_t id = skeleton->onComplete.Add([this, key, handler = std::move(handler)](engine::TrackEntry&) {
    // Runs once: off the list before it plays what follows.
    auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
    if (it == entries_.end()) return;
    uint64_t mine = it->id;
    // With the entry gone before the handler runs, the handler may add a new one under the same
    // key; otherwise Waiting would turn it away.
    entries_.erase(it);
    std::function<void()> run = handler;  // the signal drops this closure on Remove
    if (engine::SkeletonAnimation* s = skeletonOf_.Get()) s->onComplete.Remove(mine);
    run();
  });
  skeletonOf_ = skeleton;
  entries_.push_back({key, id});
}

// The entry is erased even when the skeleton is null, which frees the key for a later Add.
void SkeletonIdleHandlers::Remove(engine::SkeletonAnimation* skeleton, int key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
  if (it == entries_.end()) return;
  if (skeleton) skeleton->onComplete.Remove(it->id);
  entries_.erase(it);
}

// The closures hold a raw pointer to this object, so the owner has to call this before it goes
// away, as SkeletalLivesComponent does in OnDestroy.
void SkeletonIdleHandlers::RemoveAll(engine::SkeletonAnimation* skeleton) {
  if (skeleton)
    for (const Entry& e : entries_) skeleton->onComplete.Remove(e.id);
  entries_.clear();
}

bool SkeletonIdleHandlers::Waiting(int key) const {
  return std::any_of(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
}

// ---- Bush -----------------------------------------------------------------------------------

void BushLivesComponent::AddHandler(Handler h) {
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  engine::Ref<engine::SkeletonAnimation> ref(s);
  const char* idle = h == WithFlower ? "Idle2" : "Idle";
  handlers_.Add(s, h, [ref, idle] { PlayOn(ref.Get(), idle, true); });
}

// The clip depends on the step from the old count to the new one, not on the new count alone. From
// 2 to 1 the flowers open and Idle2 follows; from 1 to 2 they drop and Idle follows; from 0 to 1
// Idle2 starts directly. An unchanged count plays nothing, except that 0 plays the end clip each
// time.
void BushLivesComponent::SetLives(int v) {
  int c = lives;
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  if (v == 0) {
    // A WithFlower handler still waiting would answer the completion of End_all by starting Idle2.
    handlers_.Remove(s, WithFlower);
    PlayOn(s, "End_all", false);
    // The end animation outlives the view: its skeleton moves to an object of its own.
    if (s) {
      engine::GameObject* holder = engine::GameObject::Create("BushEnd");
      holder->transform()->SetPosition(transform()->position());
      s->transform()->SetParent(holder->transform(), true);
      engine::Destroy(holder, 1);
    }
  } else if (v == 2 && c <= 1) {
    AddHandler(WithoutFlower);
    PlayOn(s, "End_only_flowers", false);
    // A display that was at 0 has no flowers to drop, so it goes straight to the idle and
    // withdraws the handler added just above.
    if (c == 0) {
      PlayOn(s, "Idle", true);
      handlers_.Remove(s, WithoutFlower);
    }
  } else if (v == 1 && c >= 2) {
    AddHandler(WithFlower);
    PlayOn(s, "Start_flowers", false);
  } else if (v == 1 && c == 0) {
    PlayOn(s, "Idle2", true);
  }
  // The placeholder art shows the count too.
  LivesComponent::SetLives(v);
}

// A tap replaces the looping idle, so a handler is queued to bring back the idle that fits the
// count. Counts other than 1 and 2 ignore the tap.
void BushLivesComponent::Select() {
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  if (lives == 2) {
    AddHandler(WithoutFlower);
    PlayOn(s, "Tap_without_fower2", false);
  } else if (lives == 1) {
    AddHandler(WithFlower);
    PlayOn(s, "Tap_with_fower", false);
  }
}

void BushView::Init(ItemData* itemData) {
  ItemView::Init(itemData);  // the display takes the record's lives
}

void BushView::SetAlpha(float v) {
  if (LivesComponent* l = livesComponent.Get(); l && l->Lives() <= 0) return;
  SkeletalItemView::SetAlpha(v);
}

void BushView::Select() {
  if (auto* l = dynamic_cast<BushLivesComponent*>(livesComponent.Get())) l->Select();
}

// ---- Mushroom -------------------------------------------------------------------------------

void FlowerLiveComponent::SetLives(int v) {
  LivesComponent::SetLives(v);
  lives = v;
  // Only the step to one life has a clip here; the handler queued before it starts Flower_idle
  // when it completes.
  if (v == 1) {
    SetIdleAnimationAfter();
    PlayOn(skeletonAnimation.Get(), "Flower_Tap_2", false);
  }
}

// The count is tested when the clip completes, not when the handler is queued, so a mushroom that
// has lost its last life meanwhile does not return to its idle.
void FlowerLiveComponent::SetIdleAnimationAfter() {
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  engine::Ref<engine::SkeletonAnimation> ref(s);
  engine::Ref<FlowerLiveComponent> self(this);
  handlers_.Add(s, 0, [ref, self] {
    FlowerLiveComponent* me = self.Get();
    if (me && me->Lives() == 1) PlayOn(ref.Get(), "Flower_idle", true);
  });
}

void FlowerView::Init(ItemData* itemData) { ItemView::Init(itemData); }

void FlowerView::Update() {
  BaseUpdate();
  if (!data || !data->cellData) return;
  GravityComponent* g = gravityComponent.Get();
  // The draw order follows the cell: x = 3 and y = -4 give 3 + 4 = 7. While the gravity component
  // is disabled the order is left alone, so one set elsewhere holds.
  if (!g || g->enabled()) SetSpritesOrder(data->cellData->x + std::abs(data->cellData->y));
}

// With more than one life the tap has one fixed clip; at one life or fewer, or without a display,
// one of two is picked at random. The queued handler starts the idle only at one life.
void FlowerView::Select() {
  auto* l = dynamic_cast<FlowerLiveComponent*>(livesComponent.Get());
  std::string name = "Flower_Tap_1";
  if (!l || l->Lives() <= 1) name = engine::Random::EffectRange(0.0f, 1.0f) > 0.5f ? "Flower_Tap_3" : "Flower_Tap_3_1";
  if (l) l->SetIdleAnimationAfter();
  Play(name, false);
}

// ---- Flask ----------------------------------------------------------------------------------

std::string FlaskSpineView::ColorName(ItemColor color) {
  switch (color) {
    case ItemColor::None: return "empty";
    case ItemColor::Violet: return "purpur";
    case ItemColor::Blue: return "blue";
    case ItemColor::Green: return "green";
    case ItemColor::Red: return "red";
    case ItemColor::Yellow: return "yellow";
    case ItemColor::Orange: return "orange";
  }
  return "empty";
}

std::string FlaskSpineView::GetColorName() const { return ColorName(data ? data->itemColor : ItemColor::None); }

void FlaskSpineView::Tint() {
  engine::SpriteRenderer* r = tint.Get();
  if (!r) return;
  // The colour's enum value is the index, so the rows must stay in the order of ItemColor. No
  // record, or a value outside 0 to 5, gives white.
  static const engine::Color colours[] = {{0.45f, 0.65f, 1, 1}, {0.5f, 0.95f, 0.5f, 1}, {1, 0.45f, 0.45f, 1},
                                          {0.8f, 0.5f, 1, 1},   {1, 0.95f, 0.45f, 1},   {1, 0.7f, 0.4f, 1}};
  int i = data ? static_cast<int>(data->itemColor) : -1;
  engine::Color c = i >= 0 && i < 6 ? colours[i] : engine::Color::white();
  // The renderer's own alpha is carried over, so tinting does not undo a fade.
  c.a = r->color.a;
  r->color = c;
}

// A coloured idle loops, while the empty one plays through once.
void FlaskSpineView::SetIdle() {
  Tint();
  bool coloured = data && data->itemColor != ItemColor::None;
  PlayOn(Skeleton(), "Idle/Idle_" + GetColorName(), coloured);
}

// The callback hangs on this one track entry, so the completion of a different clip does not
// trigger it. SetIdle reads the colour when it runs, so a colour changed during the clip is picked
// up.
void FlaskSpineView::PlayThenIdle(const std::string& name) {
  engine::SkeletonAnimation* s = Skeleton();
  if (!s) return;
  auto entry = s->SetAnimation(0, name, false);
  if (!entry) return;
  engine::Ref<FlaskSpineView> self(this);
  entry->onComplete.Add([self](engine::TrackEntry&) {
    if (FlaskSpineView* me = self.Get()) me->SetIdle();
  });
}

// A flask without a colour goes straight to its idle, with no filling clip or sound. For a
// coloured one, the tint and the sound come even without a skeleton.
void FlaskSpineView::SetColor() {
  if (!data || data->itemColor == ItemColor::None) {
    SetIdle();
    return;
  }
  PlayThenIdle("Start/Start_" + GetColorName());
  Tint();
  Sound("m3_obstacle_bottle_filling_snd", 0.8f);
}

// An empty flask answers a tap with a clip and sound of its own, whereas SwapAnimation ignores it.
void FlaskSpineView::TapAnimation() {
  bool empty = !data || data->itemColor == ItemColor::None;
  PlayThenIdle("Tap/Tap_" + GetColorName());
  Sound(empty ? "m3_obstacle_bottle_snd" : "m3_obstacle_bottle_fill_snd", 1);
}

void FlaskSpineView::SwapAnimation() {
  if (!data || data->itemColor == ItemColor::None) return;
  PlayThenIdle("Swap/Swap_" + GetColorName());
}

// The count is written back to the record, so the display and ItemData.lives stay equal.
void FlaskLivesComponent::SetLives(int v) {
  lives = v;
  if (auto* view = GetComponent<ItemView>(); view && view->data) view->data->lives = v;
}

FlaskView::FlaskView() {
  RegisterMethod("SetColorCoroutine", [this] { SetColor(); });
}

void FlaskView::Init(ItemData* itemData) {
  // The lives must be set before ItemView::Init, where the display reads them. initiated keeps a
  // later Init from refilling a flask that is down to 1. For a teleported record the flag stays as
  // it was and the lives it arrives with are kept.
  if (!initiated && itemData && !itemData->teleported) {
    initiated = true;
    itemData->lives = 2;
  }
  ItemView::Init(itemData);  // the display takes the record's lives
  if (FlaskSpineView* s = spineView.Get()) {
    s->Init(itemData);
    s->SetColor();
  }
}

void FlaskView::SetSpritesLayer(const std::string& layer, int order) {
  if (engine::SpriteRenderer* r = meshRenderer.Get()) {
    r->sortingLayerName = layer;
    r->sortingOrder = order;
  }
  ItemView::SetSpritesLayer(layer, order);
}

void FlaskView::StartSwipe(bool topChip) {
  ItemView::StartSwipe(topChip);
  if (FlaskSpineView* s = spineView.Get()) s->SwapAnimation();
}

void FlaskView::Select() {
  if (FlaskSpineView* s = spineView.Get()) s->TapAnimation();
}

void FlaskView::SetColor() {
  if (FlaskSpineView* s = spineView.Get()) s->SetColor();
}

void FlaskView::SetColorWithDelay(float delay) {
  if (delay == 0) SetColor();
  else Invoke("SetColorCoroutine", delay);
}

void FlaskView::SetColorImmediately() {
  if (FlaskSpineView* s = spineView.Get()) s->SetIdle();
}

// ---- Polaroid -------------------------------------------------------------------------------

PolaroidView::PolaroidView() {
  // SetView has two overloads, so a lambda picks the one without arguments.
  RegisterMethod("SetView", [this] { SetView(); });
  RegisterMethod("SetIdleAnimation", &PolaroidView::SetIdleAnimation);
  RegisterMethod("StartPhotoCreating", &PolaroidView::StartPhotoCreating);
  RegisterMethod("CreateFlyEffect", &PolaroidView::CreateFlyEffect);
}

// The level's goals decide once the field has a LiveBoard with hooks. Until then the record's
// lives stand in, which is why Start asks a second time.
bool PolaroidView::GoalOpen() const {
  GameField* f = gameField();
  auto* live = f ? dynamic_cast<LiveBoard*>(f->liveBoard) : nullptr;
  if (live && live->hitHooks) return live->hitHooks->ContainsGoal(GameItem::Polaroid, ItemColor::None);
  return data && data->lives > 0;
}

void PolaroidView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  // Cells with a higher index draw further back: index 12 gets 500 - 12 = 488.
  if (engine::SpriteRenderer* r = meshRenderer.Get(); r && itemData && itemData->cellData)
    r->sortingOrder = 500 - itemData->cellData->index;
  SetView();
}

void PolaroidView::Start() {
  ItemView::Start();
  // A polaroid that is closed or in the middle of a photo is left alone, so its clip is not cut
  // short.
  if (!closed && !photoCreating) SetView();
}

void PolaroidView::SetView() {
  if (GoalOpen()) {
    SetIdleAnimation();
  } else {
    // An idle still due from a photo is cancelled before closing.
    CancelInvoke("SetIdleAnimation");
    SetCloseAnimation();
  }
}

// The flight time is taken off the delay: with a flight of 0.6, a delay of 1 waits 0.4.
void PolaroidView::SetView(float delay) {
  // A delay at or below zero runs on the next frame.
  Invoke("SetView", std::max(0.0f, delay - GameParameters::Instance().chipFlyToGoalTime));
}

void PolaroidView::SetIdleAnimation() {
  photoCreating = false;
  if (closed) return;  // a photo's idle due in the frame it closed does not reopen it
  // A time scale of 0 freezes the clip at its start; SetShineView plays the same clip at normal
  // speed.
  Play("2_idle", false, 0);
}

void PolaroidView::SetCloseAnimation() {
  photoCreating = false;
  closed = true;
  Play("4_diafragma_close", false, 1);
}

void PolaroidView::Select() {
  if (closed || photoCreating) return;
  Play("1_tap", false, 1);
}

void PolaroidView::CreateFlyToGaolEffect(float appearanceDelay, bool last) {
  // Invoke passes no arguments, so the flag waits in a field until StartPhotoCreating picks the
  // sound.
  lastPhoto = last;
  Invoke("StartPhotoCreating", appearanceDelay);
}

void PolaroidView::StartPhotoCreating() {
  // While this is set, taps and the shine are ignored. SetIdleAnimation clears it after 0.3, the
  // same delay at which the picture flies off.
  photoCreating = true;
  Play("3_start_foto_1", false, 1);
  Invoke("CreateFlyEffect", 0.3f);
  Invoke("SetIdleAnimation", 0.3f);
  Sound(lastPhoto ? "m3_polaroid_finalShot_snd" : "m3_polaroid_shot_snd", 0.3f);
}

void PolaroidView::CreateFlyEffect() {
  IGoalFlights* flights = IGoalFlights::Instance();
  auto config = GameConfiguration::Get();
  if (!flights || !config) return;
  engine::Vector3 p = transform()->position();
  GoalFlight f;
  f.pictureTemplate = config->shadowPolaroidGoal;
  f.item = data;
  f.start = {p.x - 0.014f, p.y - 0.332f, p.z};
  f.goal = flights->GetGoalPosition(GameItem::Polaroid, data ? data->itemColor : ItemColor::None);
  f.flyToGoalTime = GameParameters::Instance().chipFlyToGoalTime;
  // This is the address of a curve inside the configuration, not a copy, so it is valid only as
  // long as that configuration lives.
  f.heightCurve = &config->flyToGoalZAnimationCurve;
  flights->Fly(f);
}

void PolaroidView::SetShineView() {
  if (photoCreating || closed) return;
  Play("2_idle", false, 1);
}

// ---- Cloud ----------------------------------------------------------------------------------

void CloudLivesComponent::SetLives(int v) {
  LivesComponent::SetLives(v);  // the placeholder art shows the count beside the idle effects
  // The base leaves only effect v - 1 active, so this loop has to come after it to switch the
  // lower ones back on: at 2 lives, effects 0 and 1 both show. At 0 the base returns early and the
  // loop turns them all off.
  for (size_t i = 0; i < idleEffects.size(); ++i)
    if (engine::GameObject* g = idleEffects[i].Get()) g->SetActive(v - 1 >= static_cast<int>(i));
}

// Resetting the timer lets a piece that lands during a bounce start it again from the beginning.
void CloudBounceComponent::StartAnimation() {
  timer = 0;
  progress = 0;
  animated = true;
  transform()->localScale = {1, 1, 1};
}

void CloudBounceComponent::StopAnimation() {
  animated = false;
  transform()->localScale = {1, 1, 1};
}

void CloudBounceComponent::Update() {
  if (!animated) return;
  auto config = GameConfiguration::Get();
  timer += engine::Time::DeltaTime();
  float time = config ? config->SelectScaleTime : 0.3f;
  // Progress is the elapsed share of the bounce: 0.15 of 0.3 gives 0.5. A duration of zero or less
  // counts as finished, so the bounce ends in its first frame.
  progress = time > 0 ? timer / time : 1;
  float k = config ? config->BounceCloudScaleCurve.Evaluate(progress) : 1;
  localScale = {k, k, k};
  transform()->localScale = localScale;
  // The last frame may overshoot 1, so StopAnimation puts the scale back to exactly 1 whatever the
  // curve returned.
  if (progress >= 1) StopAnimation();
}

void CloudView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  if (CellView* cv = itemData && itemData->cellData ? itemData->cellData->cellView.Get() : nullptr) {
    engine::Ref<CloudView> self(this);
    // The cell has a single slot for this callback, so assigning replaces what was there. The cell
    // is remembered so that OnDestroy can empty the slot again.
    cv->onItemStartFalling = [self] {
      if (CloudView* me = self.Get()) me->Fall();
    };
    subscribed_ = cv;
  }
}

void CloudView::OnDestroy() {
  ItemView::OnDestroy();
  if (CellView* cv = subscribed_.Get()) cv->onItemStartFalling = nullptr;
}

void CloudView::SetAlpha(float v) {
  alpha = v;
  LivesComponent* l = livesComponent.Get();
  // The cap applies only above 0.8: at one life, 1 is drawn as 0.8 while 0.5 stays 0.5. alpha
  // keeps the requested value either way.
  float shown = v > 0.8f && l && l->Lives() == 1 ? 0.8f : v;
  for (const auto& ref : spriteRenderers())
    if (engine::SpriteRenderer* r = ref.Get(); r && r->gameObject()->tag != "Shadow") r->color = {1, 1, 1, shown};
  if (engine::ParticleSystem* fall = fallAnimation.Get(); fall && v >= 1) fall->gameObject()->SetActive(true);
  // The main particles follow the fade only in its lower half, and only if the gradient has a
  // second key to change.
  if (engine::ParticleSystem* main = mainParticles.Get(); main && v <= 0.5f && main->colorOverLifetime.size() > 1)
    main->colorOverLifetime[1].color.a = v;
}

void CloudView::Fall() {
  // A cloud with no lives left does not bounce when a piece falls.
  if (!data || data->lives <= 0) return;
  if (engine::ParticleSystem* p = fallAnimation.Get()) p->Play();
  if (CloudBounceComponent* b = bounce.Get()) b->StartAnimation();
}

void CloudView::Select() {
  Sound("m3_obstacles_cloud_tap", 0.4f);
  if (engine::ParticleSystem* p = selectParticles.Get()) p->Play();
}

void CloudView::SetTransparentView() {
  if (engine::ParticleSystem* main = mainParticles.Get()) main->gameObject()->SetActive(false);
  int lives = data ? data->lives : 0;
  // Sprite i shows while lives - 1 >= i, so 2 lives show sprites 0 and 1, and without a record
  // none show.
  for (size_t i = 0; i < sprites.size(); ++i)
    if (engine::SpriteRenderer* r = sprites[i].Get()) {
      r->gameObject()->SetActive(lives - 1 >= static_cast<int>(i));
      r->color = {1, 1, 1, 0.6f};
    }
}

// ---- Honey barrel ---------------------------------------------------------------------------

void BarrelOfHoneyStartAnimation::OnEnable() {
  if (engine::Animator* a = animator.Get(); a && !triggerName.empty()) a->SetTrigger(triggerName);
}

BarrelOfHoneyAnimation::BarrelOfHoneyAnimation() {
  RegisterMethod("EndAnimation", &BarrelOfHoneyAnimation::EndAnimation);
  // The clip's event and the delayed call from Init lead to the same method, and whichever comes
  // first ends the burst.
  RegisterAnimationEvent("EndAnimation", [this] { EndAnimation(); });
}

void BarrelOfHoneyAnimation::Init(std::function<void()> action) {
  endAction = std::move(action);
  // The reveal must not hang on a clip that never raises its event.
  Invoke("EndAnimation", fallbackTime);
}

// animated lets only the first ending through, and the pending fallback is cancelled with it. The
// flag is not cleared here, so one burst ends once.
void BarrelOfHoneyAnimation::EndAnimation() {
  if (animated) return;
  animated = true;
  CancelInvoke("EndAnimation");
  if (endAction) {
    // The action is moved to a local and the field cleared before the call, so it stays alive
    // while it runs even if it destroys this burst or sets a new endAction.
    auto action = std::move(endAction);
    endAction = nullptr;
    action();
  }
}

// Receives the clip's event on the proxy's own component and forwards it to the burst it refers
// to.
BarrelOfHoneyAnimationProxy::BarrelOfHoneyAnimationProxy() {
  RegisterAnimationEvent("EndAnimation", [this] { EndAnimation(); });
}

void BarrelOfHoneyAnimationProxy::EndAnimation() {
  if (BarrelOfHoneyAnimation* a = barrelOfHoneyAnimation.Get()) a->EndAnimation();
}

// ---- Tree -----------------------------------------------------------------------------------

void TreeController::Start() {
  // A random speed for each tree keeps trees that share a clip from moving in step.
  if (auto* s = GetComponent<engine::SkeletonAnimation>()) s->timeScale = engine::Random::EffectRange(1.0f, 1.45f);
}

/*
 * Shows how many lives an obstacle has left and, when one is lost, spawns its debris and plays its
 * hit sound. SetLives stores the count and picks the matching look, while CreateBrokenEffect reads
 * that stored count, so it has to run before SetLives lowers it. Subclasses replace or extend the
 * look with animator states, skins or toggled objects. The dish and the idol also start a tween on
 * a hit, which later calls back into the GameField.
 */
#include "match/views/LivesComponent.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "field/ItemData.h"
#include "match/live/GameField.h"
#include "match/views/ItemBrokenEffect.h"
#include "match/views/ItemView.h"
#include "shell/SoundSheduler.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(LivesComponent, "LivesComponent");
ENGINE_COMPONENT(LivesAnimatedComponent, "LivesAnimatedComponent");
ENGINE_COMPONENT(BoxLivesComponent, "BoxLivesComponent");
ENGINE_COMPONENT(CoconutLivesComponent, "CoconutLivesComponent");
ENGINE_COMPONENT(IceLivesComponent, "IceLivesComponent");
ENGINE_COMPONENT(ChainLivesComponent, "ChainLivesComponent");
ENGINE_COMPONENT(DishLivesComponent, "DishLivesComponent");
ENGINE_COMPONENT(IdolLivesComponent, "IdolLivesComponent");

namespace {
void SetActive(const engine::Ref<engine::GameObject>& ref, bool value) {
  if (engine::GameObject* g = ref.Get()) g->SetActive(value);
}
std::string Numbered(const char* stem) { return stem + std::to_string(engine::Random::EffectRange(1, 4)); }
}  // namespace

ItemView* LivesComponent::itemView() const { return GetComponent<ItemView>(); }

// The count is stored even when no sprite matches it, so 0 leaves the last sprite and idle effects
// as they were while lives reads 0. With three sprites, 2 shows sprites[1] and keeps
// idleEffects[1] as the one active effect.
void LivesComponent::SetLives(int v) {
  lives = v;
  if (v < 1 || v > static_cast<int>(sprites.size())) return;
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = sprites[static_cast<size_t>(v - 1)];
  for (size_t i = 0; i < idleEffects.size(); ++i) SetActive(idleEffects[i], static_cast<int>(i) == v - 1);
}

// L is the count before the hit. Where a case splits on L >= 2, the first sound belongs to a hit
// that leaves a life and the second to the last life.
LivesComponent::HitSound LivesComponent::HitSoundFor(int kindNumber, int L) {
  auto kind = static_cast<GameItem>(kindNumber);
  switch (kind) {
    case GameItem::BlockerStatic: return {"m3_obstacle_box_snd", 1};
    case GameItem::BlockerDynamic:
    case GameItem::Compass: return {"m3_obstacle_cookie_snd", 1};
    case GameItem::Plate: return {L >= 2 ? "m3_obstacle_grass_02_snd" : "m3_obstacle_grass_01_snd", 1};
    case GameItem::Ice: return {L >= 2 ? "m3_obstacle_ice_02_snd" : "m3_obstacle_ice_01_snd", 1};
    // On its last life the ground returns an empty name, which CreateBrokenEffect takes as
    // silence.
    case GameItem::Ground: return {L >= 2 ? "m3_ground_01_snd" : "", 1};
    case GameItem::Stone: return {Numbered("m3_stone_crash_0"), 1};
    case GameItem::Flower: return {L == 2 ? Numbered("m3_flower_grow_0") : "m3_flower_hide", 1};
    case GameItem::LogHorizontal:
    case GameItem::LogVertical: return {"m3_wood_snd", 1};
    case GameItem::Dish: return {"m3_plate_damage_snd", 1};
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical:
    case GameItem::IdolBig: return {L >= 4 ? "m3_obstacle_idol_snd" : "m3_obstacle_idol_crash_snd", 1};
    case GameItem::Bush: return {L >= 2 ? "m3_obstacle_bush_hide_snd" : "m3_obstacle_bush_dead_snd", 0.2f};
    case GameItem::Cloud: return {"m3_obstacles_cloud_end", 0.8f};
    case GameItem::BarrelOfHoney: return {"m3_obstacle_honeyBarrel_dead_snd", 1};
    case GameItem::Coconut: return {L >= 2 ? "m3_obstacle_nut_hit_snd" : "m3_obstacle_nut_dead_snd", 1};
    default: return {"", 1};
  }
}

void LivesComponent::CreateBrokenEffect(float delay) {
  int L = lives;
  ItemView* view = itemView();
  GameItem kind = view && view->data ? view->data->gameItem : GameItem::None;
  // The last life of a stone gives neither debris nor sound from here.
  if (kind == GameItem::Stone && L == 1) return;
  // The entry is the count before the hit minus one: a hit at 3 lives uses effects[2]. A count of
  // 0 is lifted to entry 0, and an entry past the list skips the debris but not the sound.
  int effectIndex = L - 1 > 0 ? L - 1 : 0;
  if (effectIndex < static_cast<int>(effects.size())) InitBrokenEffect(effectIndex, delay);
  HitSound sound = HitSoundFor(static_cast<int>(kind), L);
  if (!sound.name.empty())
    if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotWithDelay(sound.name, delay, sound.volume, false);
}

void LivesComponent::InitBrokenEffect(int effectIndex, float delay) {
  if (effectIndex < 0 || effectIndex >= static_cast<int>(effects.size())) return;
  engine::GameObject* go = nullptr;
  // A template that cannot be instantiated is logged and dropped here, so the caller still goes on
  // to the hit sound.
  try {
    go = engine::Instantiate(effects[static_cast<size_t>(effectIndex)]);
  } catch (const std::exception& e) {
    engine::Log("Broken effect " + effects[static_cast<size_t>(effectIndex)] + ": " + e.what());
    return;
  }
  go->transform()->SetPosition(transform()->position());
  go->transform()->SetRotation(transform()->rotation());
  // Debris without an ItemBrokenEffect has nothing to time its end, so it is destroyed after a
  // fixed delay.
  if (auto* effect = go->GetComponent<ItemBrokenEffect>()) effect->Init(delay);
  else engine::Destroy(go, 2);
}

// The base is not called, so sprites and idle effects play no part. There is no range check
// either: 3 lives set State to 2, and 0 lives set it to -1.
void LivesAnimatedComponent::SetLives(int v) {
  lives = v;
  if (auto* a = dynamic_cast<engine::Animator*>(animator.Get())) a->SetInteger("State", v - 1);
}

void BoxLivesComponent::SetLives(int v) {
  LivesComponent::SetLives(v);  // the placeholder art shows the count beside the skin
  // Outside 1 to 3 the box keeps the skin it had.
  if (v < 1 || v > 3) return;
  if (auto* s = dynamic_cast<engine::SkeletonAnimation*>(skeletonAnimation.Get()))
    s->SetSkin("Box_" + std::to_string(v));
}

void CoconutLivesComponent::SetLives(int v) {
  // The base must run first, because the shadow copies the sprite it has just chosen.
  LivesComponent::SetLives(v);
  if (engine::SpriteRenderer* s = shadow.Get())
    if (engine::SpriteRenderer* main = spriteRenderer.Get()) s->sprite = main->sprite;
}

void IceLivesComponent::SetLives(int v) {
  LivesComponent::SetLives(v);
  if (v != 1 && v != 2) return;
  SetActive(spriteBig, v == 2);
  SetActive(spriteSmall1, v == 1);
  SetActive(spriteSmall2, v == 1);
}

void ChainLivesComponent::SetLives(int v) {
  LivesComponent::SetLives(v);  // the placeholder art shows the count beside the pieces
  // At 2 both pieces show. At 1 a single piece stays, chains[0] normally or chains[1] when
  // inversed, and any other count hides both.
  bool first = v == 2 || (v == 1 && !inversed);
  bool second = v == 2 || (v == 1 && inversed);
  if (!chains.empty()) SetActive(chains[0], first);
  if (chains.size() > 1) SetActive(chains[1], second);
}

void DishLivesComponent::CreateBrokenEffect(float delay) {
  int L = lives;
  LivesComponent::CreateBrokenEffect(delay);
  // L was read before the base call and is the count before the hit, so the bomb starts on the hit
  // that takes the dish from 2 lives to 1.
  if (L != 2) return;
  ItemView* view = itemView();
  if (!view) return;
  view->willRemoved = true;
  // The callbacks hold Refs instead of raw pointers, because the dish may be destroyed before the
  // tween reaches them.
  engine::Ref<DishLivesComponent> self(this);
  engine::Ref<ItemView> dish(view);
  TweenUtil::CreateTween(
      gameObject(), 1, delay, nullptr,
      [dish] {
        ItemView* v = dish.Get();
        if (!v) return;
        if (GameField* f = v->gameField()) f->ActivateDish(*v);
      },
      [self] {
        DishLivesComponent* me = self.Get();
        if (!me) return;
        engine::GameObject* bomb = me->bombSprite.Get();
        if (bomb) bomb->SetActive(false);
        // An effect that fails to load is only logged, so the wick sound still plays. Without a
        // bomb sprite the effect stays at the place its template gives it under this object.
        if (!me->bombEffect.empty()) {
          try {
            engine::GameObject* effect = engine::Instantiate(me->bombEffect, me->transform());
            if (bomb) effect->transform()->SetPosition(bomb->transform()->position());
          } catch (const std::exception& e) {
            engine::Log("Dish bomb effect " + me->bombEffect + ": " + e.what());
          }
        }
        if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("m3_plateBomb_wick_snd", 1);
      },
      engine::Ease::Linear);
}

void IdolLivesComponent::CreateBrokenEffect(float delay) {
  int L = lives;
  LivesComponent::CreateBrokenEffect(delay);
  ItemView* view = itemView();
  // willRemoved also stops a second countdown: a hit at 3 lives starts the tween, and a further
  // hit at 2 throws its debris but returns here.
  if (L > 3 || !view || view->willRemoved) return;
  view->willRemoved = true;
  engine::Ref<IdolLivesComponent> self(this);
  engine::Ref<ItemView> idol(view);
  TweenUtil::CreateTween(
      gameObject(), 1, delay, nullptr,
      [idol] {
        ItemView* v = idol.Get();
        if (!v) return;
        if (GameField* f = v->gameField()) {
          f->CheckWithDelay();
          f->KillItem(v->data, 0, 0, true);
        }
      },
      [self] {
        if (IdolLivesComponent* me = self.Get()) {
          SetActive(me->maskEffect, true);
          SetActive(me->idolColorSprite, true);
        }
      },
      engine::Ease::Linear);
}

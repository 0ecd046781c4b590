/*
 * Builds a roller blind with one tile per life and rolls it up as lives are lost. Init decides the
 * number of tiles and GenerateParts makes the objects. Each frame Update passes the current lives
 * to RollTo, which animates the cord while ScaleThenMove squashes the container and then raises
 * it; at zero lives that chain ends in DropTop. The methods share shownLives, the number last
 * rolled to, and the masks, which stay behind when tiles rise so that ApplyTileAlpha can fade each
 * tile by how far it has left its place.
 */
#include "match/views/ShutterView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "field/FieldData.h"
#include "field/ItemData.h"
#include "field/SpecialItemData.h"
#include "match/live/GameField.h"
#include "match/views/LivesComponent.h"
#include "match/views/ViewSprites.h"
#include "shell/SoundSheduler.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(ShutterView, "ShutterView");

namespace {
constexpr float kBottomY = -0.55f;  // the bar's place below the lowest tile's centre
const engine::Vector3 kShadowOffset{0.1f, -0.068f, 0};

// Gives null both for a missing object and for one without a sprite renderer, so callers have one
// test to make.
engine::SpriteRenderer* RendererOf(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* go = ref.Get();
  return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void SetAlphaOf(const engine::Ref<engine::GameObject>& ref, float a) {
  if (engine::SpriteRenderer* r = RendererOf(ref)) r->color = {1, 1, 1, a};
}

void Sound(const std::string& name) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlaySound(name, 1, false, false, false);
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

// A dip and a small kick back, as the cord is pulled and let go.
float ShutterView::SwitchCurve(float f) {
  f = std::clamp(f, 0.0f, 1.0f);
  // The three pieces meet at their ends, so the cord never jumps: the offset is -0.12 at f = 0.3,
  // 0.04 at f = 0.65 and 0 at f = 1.
  if (f < 0.3f) return -0.12f * (f / 0.3f);
  if (f < 0.65f) return -0.12f + 0.16f * ((f - 0.3f) / 0.35f);
  return 0.04f * (1 - (f - 0.65f) / 0.35f);
}

// The blind squashes a little before it rolls.
float ShutterView::ScaleCurve(float f) { return 1 - 0.08f * std::sin(std::clamp(f, 0.0f, 1.0f) * 3.14159265f); }

// Starts fast and settles softly: halfway through the time, three quarters of the way is done.
float ShutterView::MoveCurve(float f) {
  f = std::clamp(f, 0.0f, 1.0f);
  return 1 - (1 - f) * (1 - f);
}

void ShutterView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  if (auto* shutter = dynamic_cast<ShutterData*>(itemData)) shutter->shutterView = this;
  // The template's sprite is the lives display's; the tiles show the blind.
  for (const auto& ref : spriteRenderers())
    if (engine::SpriteRenderer* r = ref.Get()) r->SetEnabled(false);
  // One tile per life, no more than the cells it covers.
  startingLives = itemData ? std::clamp(itemData->lives, 0, 64) : 0;
  // With a field and a cell, the covered cells cap the tiles: 5 lives over 3 cells make 3 tiles.
  // Otherwise the lives alone decide, up to 64.
  GameField* field = gameField();
  if (field && field->fieldData && itemData && itemData->cellData)
    startingLives = std::min(startingLives, CoveredCells(*field->fieldData, itemData->cellData));
  GenerateParts(startingLives);
  // The level editor shows the blind without its shadow.
  if (!field)
    for (auto* s : {&shadowTop, &shadowMiddle, &shadowBottom})
      if (engine::SpriteRenderer* r = RendererOf(*s)) r->SetEnabled(false);
}

// Can be called again to rebuild the blind. The tweens are killed first because they animate the
// objects about to be destroyed.
void ShutterView::GenerateParts(int lives) {
  switchTween.Kill();
  scaleTween.Kill();
  moveTween.Kill();
  for (auto* ref : {&container, &top, &shadowTop, &shadowMiddle, &shadowBottom})
    if (engine::GameObject* go = ref->Get()) engine::Destroy(go);
  // Masks are destroyed one by one because ScaleThenMove may have moved some out of the container
  // to the view.
  for (auto& mask : masks)
    if (engine::GameObject* go = mask.Get()) engine::Destroy(go);
  shutterParts.clear();
  masks.clear();
  partAlpha.assign(static_cast<size_t>(std::max(lives, 0)), 1.0f);
  // Layers from back to front: shadows at o, tile back +1, texture +2, bar +4, switch shadow +5,
  // switch +6, roller +7. SetShutterOrder repeats these offsets, so the two must change together.
  int o = shutterOrder;

  engine::GameObject* box = engine::GameObject::Create("Parts", transform());
  box->transform()->localPosition = {0, kRestY, 0};
  container = box;
  for (int i = 0; i < lives; ++i) {
    engine::GameObject* tile = engine::GameObject::Create("Tile" + std::to_string(i), box->transform());
    // Tile 0 is the top one and each further tile hangs one unit lower.
    tile->transform()->localPosition = {0, -0.5f - static_cast<float>(i), 0};
    AddViewSprite(tile, "ShutterBack", "Chips", o + 1);
    engine::GameObject* tex = engine::GameObject::Create("Texture", tile->transform());
    AddViewSprite(tex, "ShutterTexture" + std::to_string(TextureIndex(i)), "Chips", o + 2);
    // The mask has no sprite. It marks the place where its tile hung, which ApplyTileAlpha
    // measures against.
    engine::GameObject* mask = engine::GameObject::Create("Mask", tile->transform());
    shutterParts.emplace_back(tile);
    masks.emplace_back(mask);
  }
  // The bar is built under the view, then moved into the container as its last child.
  engine::GameObject* bar = engine::GameObject::Create("Bottom", transform());
  // Three lives put the bar at -2.55. With no lives it stays where it would be for one, not a row
  // higher.
  bar->transform()->localPosition = {0, kBottomY - static_cast<float>(std::max(lives, 1) - 1), 0};
  AddViewSprite(bar, "ShutterBottom", "Chips", o + 4);
  engine::GameObject* sw = engine::GameObject::Create("Switch", bar->transform());
  sw->transform()->localPosition = {0.28f, -0.2f, 0};
  AddViewSprite(sw, "ShutterSwitch", "Chips", o + 6);
  engine::GameObject* sws = engine::GameObject::Create("SwitchShadow", sw->transform());
  sws->transform()->localPosition = {0.05f, -0.04f, 0};
  AddViewSprite(sws, "ShutterSwitchShadow", "Chips", o + 5)->color = {1, 1, 1, 0.25f};
  bar->transform()->SetParent(box->transform(), true);
  bottom = bar;
  shutterSwitch = sw;
  switchShadow = sws;

  engine::GameObject* roller = engine::GameObject::Create("Top", transform());
  roller->transform()->localPosition = {0, 0.42f, 0};
  AddViewSprite(roller, "ShutterTop", "Chips", o + 7);
  top = roller;

  engine::GameObject* st = engine::GameObject::Create("ShadowTop", transform());
  st->transform()->localPosition = engine::Vector3{0, kRestY - 0.1f, 0} + kShadowOffset;
  AddViewSprite(st, "ShutterShadowTop", "Chips", o);
  engine::GameObject* sm = engine::GameObject::Create("ShadowMiddle", transform());
  AddViewSprite(sm, "ShutterShadowMiddle", "Chips", o);
  engine::GameObject* sb = engine::GameObject::Create("ShadowBottom", transform());
  AddViewSprite(sb, "ShutterShadowBottom", "Chips", o);
  shadowTop = st;
  shadowMiddle = sm;
  shadowBottom = sb;
  // Matching the tile count here means Update starts a roll only when the lives component reports
  // a different number.
  shownLives = lives;
  dropped = false;
  // Comes last because PlaceShadow does nothing until the bar and all three shadow pieces exist
  // and `dropped` is false.
  PlaceShadow();
  spriteRenderersChanged();
}

int ShutterView::TextureIndex() const { return TextureIndex(0); }

// Picks from a 4 x 4 pattern by grid distance from textureOrigin, so the picture runs on from tile
// to tile and between blinds sharing an origin. A view 5 columns and 2 rows away gives row 1 the
// index (3 % 4) * 4 + 5 % 4 = 13. The absolute values keep the index within 0 to 15 on every side
// of the origin.
int ShutterView::TextureIndex(int row) const {
  engine::Vector3 p = transform()->position();
  int c = std::abs(static_cast<int>(std::lround(p.x - textureOrigin.x)));
  int r = std::abs(static_cast<int>(std::lround(textureOrigin.y - p.y))) + row;
  return (r % 4) * 4 + (c % 4);
}

void ShutterView::UpdateTextureSprite(engine::Vector3 origin) {
  textureOrigin = origin;
  // Textures are recognised by their sprite name, so the tile's back keeps its picture.
  for (size_t i = 0; i < shutterParts.size(); ++i)
    if (engine::GameObject* tile = shutterParts[i].Get())
      for (engine::SpriteRenderer* r : tile->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (r->sprite.rfind("ShutterTexture", 0) == 0)
          r->sprite = "ShutterTexture" + std::to_string(TextureIndex(static_cast<int>(i)));
}

void ShutterView::SetShutterOrder(int order) {
  shutterOrder = order;
  // The offsets below are written after this call so that they stand whatever order it sets.
  SetSpritesOrder(order);
  for (auto* s : {&shadowTop, &shadowMiddle, &shadowBottom})
    if (engine::SpriteRenderer* r = RendererOf(*s)) r->sortingOrder = order;
  // Parts are told apart by sprite name. A sprite renamed in GenerateParts alone would fall into
  // the last case here and change its layer.
  for (auto& part : shutterParts)
    if (engine::GameObject* tile = part.Get())
      for (engine::SpriteRenderer* r : tile->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->sortingOrder = r->sprite == "ShutterBack" ? order + 1 : order + 2;
  if (engine::GameObject* bar = bottom.Get())
    for (engine::SpriteRenderer* r : bar->GetComponentsInChildren<engine::SpriteRenderer>(true))
      r->sortingOrder = r->sprite == "ShutterBottom"         ? order + 4
                        : r->sprite == "ShutterSwitchShadow" ? order + 5
                                                             : order + 6;
  if (engine::SpriteRenderer* r = RendererOf(top)) r->sortingOrder = order + 7;
}

// The cord's own tween is not counted, so a blind whose cord is still moving can accept a tap.
bool ShutterView::Animating() const { return scaleTween.IsActive() || moveTween.IsActive(); }

void ShutterView::RollTo(int lives) {
  lives = std::clamp(lives, 0, static_cast<int>(shutterParts.size()));
  // Update calls this every frame, so an unchanged number must return here or the animation would
  // restart endlessly. After the drop there is nothing left to roll.
  if (lives == shownLives || dropped) return;
  shownLives = lives;
  // A change during a roll replaces the running tweens; the new move continues from wherever the
  // container then stands.
  switchTween.Kill();
  scaleTween.Kill();
  moveTween.Kill();
  SwitchAnimation(lives <= 0);
  ScaleThenMove();
  Sound(lives <= 0 ? "m3_obstacle_curtain_dead_snd" : "m3_obstacle_curtain_snd");
}

void ShutterView::SwitchAnimation(bool fold) {
  engine::GameObject* sw = shutterSwitch.Get();
  if (!sw) return;
  engine::Ref<engine::GameObject> ref(sw);
  float x = sw->transform()->localPosition.x;
  // Repeats the switch height set in GenerateParts. Measuring from this constant, not from the
  // current position, keeps interrupted pulls from shifting the cord bit by bit.
  float baseY = -0.2f;
  switchTween = TweenUtil::CreateTween(
      gameObject(), fold ? kSwitchFoldTime : kSwitchTime, 0,
      [ref, x, baseY, fold](float f) {
        engine::GameObject* s = ref.Get();
        if (!s) return;
        // Folding shrinks the switch's height to nothing and keeps its width; an ordinary pull
        // moves it along SwitchCurve.
        if (fold) s->transform()->localScale = {s->transform()->localScale.x, 1 - f, 1};
        else s->transform()->localPosition = {x, baseY + SwitchCurve(f), 0};
      },
      nullptr, nullptr, engine::Ease::Linear);
}

// The move is created when the squash completes. ScaleCurve is back at 1 by then, after a low of
// 0.92 halfway, so the container rises at full height.
void ShutterView::ScaleThenMove() {
  engine::GameObject* box = container.Get();
  if (!box) return;
  engine::Ref<ShutterView> self(this);
  scaleTween = TweenUtil::CreateTween(
      gameObject(), kScaleTime, 0,
      [self](float f) {
        if (ShutterView* v = self.Get())
          if (engine::GameObject* c = v->container.Get()) c->transform()->localScale = {1, ScaleCurve(f), 1};
      },
      [self] {
        ShutterView* v = self.Get();
        engine::GameObject* c = v ? v->container.Get() : nullptr;
        if (!c) return;
        // Read after the squash, not when the roll was requested, so the move begins at the
        // container's real height without a jump.
        float startY = c->transform()->localPosition.y;
        // Tiles are one unit high, so each rolled-up tile raises the container by one: an UpIndex
        // of 2 gives 2 + kRestY.
        float targetY = static_cast<float>(v->UpIndex()) + kRestY;
        // The rolled-up tiles leave their masks where they were.
        for (int i = 0; i < v->UpIndex() && i < static_cast<int>(v->masks.size()); ++i)
          if (engine::GameObject* m = v->masks[static_cast<size_t>(i)].Get())
            if (m->transform()->parent() != v->transform()) m->transform()->SetParent(v->transform(), true);
        v->moveTween = TweenUtil::CreateTween(
            v->gameObject(), kMoveTime, 0,
            [self, startY, targetY](float f) {
              if (ShutterView* w = self.Get())
                if (engine::GameObject* cc = w->container.Get())
                  cc->transform()->localPosition = {0, startY + (targetY - startY) * MoveCurve(f), 0};
            },
            [self] {
              // The drop waits for the end of the move, so the tiles have finished rising before
              // the roller and bar leave.
              if (ShutterView* w = self.Get())
                if (w->shownLives <= 0) w->DropTop();
            },
            nullptr, engine::Ease::Linear);
      },
      nullptr, engine::Ease::Linear);
}

// The roller and the bar fall away from the board and fade; the copy goes after 2 s.
void ShutterView::DropTop() {
  if (dropped) return;
  dropped = true;
  // The falling parts get an object of their own outside the view, because Die destroys the view
  // after 0.5 s while the fall takes 0.6 s.
  engine::GameObject* drop = engine::GameObject::Create("ShutterDrop", nullptr);
  drop->transform()->SetPosition(transform()->position());
  for (auto* ref : {&top, &bottom})
    if (engine::GameObject* go = ref->Get()) go->transform()->SetParent(drop->transform(), true);
  std::vector<engine::SpriteRenderer*> renderers = drop->GetComponentsInChildren<engine::SpriteRenderer>(true);
  std::vector<float> alphas;
  // Starting alphas are kept so that each sprite fades from its own value; the switch shadow, for
  // one, is built at 0.25, not 1.
  for (engine::SpriteRenderer* r : renderers) alphas.push_back(r->color.a);
  engine::Ref<engine::GameObject> ref(drop);
  engine::Vector3 start = drop->transform()->position();
  TweenUtil::CreateTween(
      drop, 0.6f, 0,
      [ref, start, alphas](float f) {
        engine::GameObject* d = ref.Get();
        if (!d) return;
        // Squaring f makes the fall speed up: 0.4 units down at half time, 1.6 at the end.
        d->transform()->SetPosition({start.x, start.y - 1.6f * f * f, start.z});
        d->transform()->localScale = {1 - 0.25f * f, 1 - 0.25f * f, 1};
        auto rs = d->GetComponentsInChildren<engine::SpriteRenderer>(true);
        for (size_t i = 0; i < rs.size() && i < alphas.size(); ++i) rs[i]->color.a = alphas[i] * (1 - f);
      },
      nullptr, nullptr, engine::Ease::Linear);
  engine::Destroy(drop, 2.0f);
  spriteRenderersChanged();
}

void ShutterView::Die() {
  // The blind rolls up and drops by itself; the view goes as every view does, after 0.5 s.
  if (!IsAlive() || !gameObject() || !gameObject()->IsAlive()) return;
  willRemoved = true;
  if (onDie) {
    // The callback is moved out and cleared before it runs, so it fires once even if it leads back
    // into Die. It may also destroy the view, hence the check after it.
    auto callback = std::move(onDie);
    onDie = nullptr;
    callback();
    if (!IsAlive()) return;
  }
  engine::Destroy(gameObject(), 0.5f);
}

// A tap replays the cord pull and the squash without changing shownLives, so the move that follows
// ends where it began. Taps during a roll or after the last life are ignored.
void ShutterView::Select() {
  if (Animating() || shownLives <= 0) return;
  Sound("m3_tap_curtain_0" + std::to_string(engine::Random::EffectRange(1, 4)));
  switchTween.Kill();
  SwitchAnimation(false);
  ScaleThenMove();
}

// partIndex counts the tiles still hanging, from the top. The roller and switch follow part 0, and
// the bar follows the last part.
void ShutterView::SetAlphaForPart(int partIndex, float alpha, bool appearance) {
  if (partIndex < 0) return;
  if (partIndex == 0) {
    SetAlphaOf(top, alpha);
    SetAlphaOf(shutterSwitch, alpha);
  }
  if (partIndex == shownLives - 1)
    if (engine::GameObject* bar = bottom.Get())
      if (auto* r = bar->GetComponentInChildren<engine::SpriteRenderer>(true)) r->color = {1, 1, 1, alpha};
  // Skips the rolled-up tiles: with 5 tiles and 3 shown, part 0 is tile 2 and part 2 is tile 4.
  int tile = static_cast<int>(shutterParts.size()) + partIndex - shownLives;
  if (tile >= 0 && tile < static_cast<int>(partAlpha.size())) {
    partAlpha[static_cast<size_t>(tile)] = alpha;
    ApplyTileAlpha(static_cast<size_t>(tile));
  }
  // Lerp clamps its factor, so the shadow fades by a third per call at 60 frames a second and
  // fully once a frame takes 0.05 s.
  if (alpha < 0.8f && !appearance) shadowAlpha = Lerp(shadowAlpha, 0, engine::Time::DeltaTime() * 20);
}

// A tile whose mask stayed behind shows only as far as it still overlaps it.
float ShutterView::ApplyTileAlpha(size_t i) {
  engine::GameObject* tile = i < shutterParts.size() ? shutterParts[i].Get() : nullptr;
  if (!tile) return 0;
  engine::GameObject* mask = i < masks.size() ? masks[i].Get() : nullptr;
  float cover = 1;
  // A tile that has risen 0.25 from its mask keeps three quarters of its alpha; one full unit away
  // it is invisible. While the mask is still its child, nothing is hidden.
  if (mask && mask->transform()->parent() != tile->transform())
    cover = std::clamp(1 - std::abs(tile->transform()->position().y - mask->transform()->position().y), 0.0f, 1.0f);
  float a = (i < partAlpha.size() ? partAlpha[i] : 1) * cover;
  for (engine::SpriteRenderer* r : tile->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->color = {1, 1, 1, a};
  return a;
}

void ShutterView::PlaceShadow() {
  engine::GameObject* bar = bottom.Get();
  engine::GameObject* sb = shadowBottom.Get();
  engine::GameObject* st = shadowTop.Get();
  engine::GameObject* sm = shadowMiddle.Get();
  if (!bar || !sb || !st || !sm || dropped) return;
  // Following the bar in world space makes the shadow shorten as the blind rolls up.
  sb->transform()->SetPosition(bar->transform()->position() + kShadowOffset);
  // The middle stretches from the lower edge of the top piece to the upper edge of the bottom one
  // (both 0.2 high).
  engine::Vector3 a = st->transform()->position() + engine::Vector3{0, -0.1f, 0};
  engine::Vector3 b = sb->transform()->position() + engine::Vector3{0, 0.1f, 0};
  sm->transform()->SetPosition((a + b) * 0.5f);
  // The distance is used directly as the scale: edges at 2 and -1 stretch the piece to 3, centred
  // at 0.5.
  sm->transform()->localScale = {st->transform()->localScale.x, std::abs(a.y - b.y), 1};
}

void ShutterView::Update() {
  ItemView::Update();
  if (LivesComponent* lives = livesComponent.Get()) RollTo(lives->Lives());
  PlaceShadow();
  float dt = engine::Time::DeltaTime();
  bool allVisible = true;
  // Runs every frame because the overlap with the masks changes as the container moves. Only tiles
  // still hanging decide whether the shadow may return, and each must have reached an alpha of
  // 0.2.
  for (size_t i = 0; i < shutterParts.size(); ++i) {
    float a = ApplyTileAlpha(i);
    if (static_cast<int>(i) >= UpIndex() && a < 0.2f) allVisible = false;
  }
  // With no lives left the shadow fades out whatever the tiles show.
  if (shownLives <= 0) shadowAlpha = Lerp(shadowAlpha, 0, dt * 20);
  else if (allVisible && shadowAlpha < 1) shadowAlpha = Lerp(shadowAlpha, 1, dt * 20);
  for (auto* s : {&shadowTop, &shadowMiddle, &shadowBottom}) SetAlphaOf(*s, shadowAlpha);
}

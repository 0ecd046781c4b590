/*
 * Builds the cloth, chain, badge and count digits of a plaid as child objects and animates them
 * with delayed tweens. Init supplies the data and the count, after which CreateChainAndCenterGoal
 * makes the objects that the count, the swing and the badge fade act on. An arriving chip passes
 * through UpdateForceDirectionBalance and ApplyForce, which add to shared totals; Push turns these
 * into one impulse, ResetForce clears them, and Update moves the chain each frame. The delayed
 * callbacks look the view up through a Ref again, because it may be gone before the delay ends.
 */
#include "match/views/PlaidView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/GameParameters.h"
#include "field/SpecialItemData.h"
#include "match/live/CellView.h"
#include "match/views/ViewSprites.h"
#include "shell/GameConfiguration.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(PlaidView, "PlaidView");

namespace {
constexpr int kPlaidOrder = 30;

engine::SpriteRenderer* AddSprite(engine::GameObject* go, const std::string& sprite, int order) {
  return AddViewSprite(go, sprite, "Chips", order);
}
}  // namespace

// Runs before CreateChainAndCenterGoal, which picks the badge sprite from plaid->goalColor and
// draws the count. Null data leaves the count as it was.
void PlaidView::Init(PlaidData* plaidData) {
  plaid = plaidData;
  data = plaidData;
  if (plaidData) count = plaidData->count;
}

void PlaidView::CreatePlaidPart(int i, int j, int width, int height, CellData* cell) {
  engine::GameObject* part =
      engine::GameObject::Create("Part" + std::to_string(i) + "_" + std::to_string(j), transform());
  part->transform()->localPosition = {static_cast<float>(i), -static_cast<float>(j), 0};
  // A cell that already has a view overrides the grid position just set, so the part lies exactly
  // over that view in world space.
  if (cell)
    if (CellView* cv = cell->cellView.Get()) part->transform()->SetPosition(cv->transform()->position());
  // The top row is tested first, so a plaid one row high uses the "top" sprites.
  const char* code = j == 0 ? "top" : (j == height - 1 ? "bottom" : "center");
  // Left is 0, inner columns 1 and right 2: a width of 4 gives 0, 1, 1, 2. A single column counts
  // as left.
  int side = i == 0 ? 0 : (i == width - 1 ? 2 : 1);
  auto config = GameConfiguration::Get();
  const std::vector<std::string>* sprites = config ? config->GetPlaidSpritesForCode(code) : nullptr;
  std::string sprite = "Plaid";
  // A list with fewer than three sprites reuses its last one: with two names, side 2 takes index
  // 1.
  if (sprites && !sprites->empty()) sprite = (*sprites)[std::min<size_t>(side, sprites->size() - 1)];
  AddSprite(part, sprite, kPlaidOrder);
  // partObjects and partCells grow together, since SetAlphaForPart pairs them by index.
  partObjects.emplace_back(part);
  partCells.push_back(cell);
  ++partCount;
  spriteRenderersChanged();
}

void PlaidView::UpdateGridLayoutGroup(int width, float pivot) {
  gridWidth = width;
  gridPivot = pivot;
}

void PlaidView::CreateChainAndCenterGoal(float x, float height) {
  const GameParameters& p = GameParameters::Instance();
  chainX = x;
  chainHeight = height;
  engine::GameObject* holder = engine::GameObject::Create("ChainAndGoal", transform());
  holder->transform()->localPosition = {x, 0, 0};
  chainAndGoal = holder;
  // The small subtraction stops float noise from adding a link: a ratio of 4.00001 still gives 4
  // links, while 4.3 gives 5. Zero height gives none, and a spacing of zero or less skips the
  // division.
  linkCount = p.plaidChainSpacing > 0 ? static_cast<int>(std::ceil(height / p.plaidChainSpacing - 1e-4f)) : 0;
  for (int i = 0; i < linkCount; ++i) {
    engine::GameObject* link = engine::GameObject::Create("Link" + std::to_string(i), holder->transform());
    link->transform()->localPosition = {0, -p.plaidChainSpacing * static_cast<float>(i) + p.plaidChainOffset - 0.2f, 0};
    link->transform()->localScale = {0.16f, 0.3f, 1};
    AddSprite(link, "PlaidChainLink", kPlaidOrder + 1);
    links.emplace_back(link);
  }
  // Without links the badge hangs straight from the hanging point (a one-row plaid).
  engine::GameObject* b = engine::GameObject::Create("Badge", holder->transform());
  b->transform()->localPosition = {0, -height - p.plaidGoalVisualOffset, 0};
  b->transform()->localScale = {0.75f, 0.75f, 1};
  auto config = GameConfiguration::Get();
  AddSprite(b, config && plaid ? config->GetPlaidGoalSprite(plaid->goalColor) : std::string("PlaidGoal"),
            kPlaidOrder + 2);
  badge = b;
  engine::GameObject* label = engine::GameObject::Create("Count", b->transform());
  label->transform()->localPosition = {0, -0.62f, 0};
  label->transform()->localScale = {0.5f, 0.5f, 1};
  countLabel = label;
  ShowCount();
  spriteRenderersChanged();
}

namespace {
// With `white` the tint is reset as well; without it the sprite keeps its own colour and just the
// alpha changes.
void SetObjectAlpha(engine::GameObject* go, float alpha, bool white) {
  if (!go) return;
  if (auto* r = go->GetComponent<engine::SpriteRenderer>()) {
    if (white) r->color = {1, 1, 1, alpha};
    else r->color.a = alpha;
  }
}
}  // namespace

void PlaidView::SetAlphaForPart(const CellData* cell, float alpha) {
  if (!cell) return;
  for (size_t i = 0; i < partCells.size() && i < partObjects.size(); ++i)
    if (partCells[i] == cell) SetObjectAlpha(partObjects[i].Get(), alpha, true);
  if (!plaid || !plaid->IsCenterX(cell->x)) return;
  const int row = cell->y - plaid->y1;
  // Row 0 fades links 0 and 1, row 2 fades links 4 and 5. The range check covers rows that reach
  // past the end of the chain.
  for (int i : {2 * row, 2 * row + 1})
    if (i >= 0 && i < static_cast<int>(links.size())) SetObjectAlpha(links[static_cast<size_t>(i)].Get(), alpha, true);
  if (!plaid->IsCenterY(cell->y)) return;
  SetObjectAlpha(badge.Get(), alpha, false);
  for (const engine::Ref<engine::GameObject>& digit : digits) SetObjectAlpha(digit.Get(), alpha, false);
}

// The count as digit sprites ("PlaidDigit0".."PlaidDigit9") side by side, centred on the label;
// digits left over from a longer count show nothing.
void PlaidView::ShowCount() {
  engine::GameObject* label = countLabel.Get();
  if (!label) return;
  // A negative count is shown as 0, but the field keeps its real value, so later deltas still add
  // up correctly.
  const std::string text = std::to_string(std::max(count, 0));
  constexpr float kAdvance = 0.56f;  // label units between digit centres
  bool made = false;
  // Digit objects are added when the text gets longer and are not removed when it gets shorter.
  while (digits.size() < text.size()) {
    engine::GameObject* d = engine::GameObject::Create("Digit" + std::to_string(digits.size()), label->transform());
    AddSprite(d, "", kPlaidOrder + 3);
    digits.emplace_back(d);
    made = true;
  }
  for (size_t i = 0; i < digits.size(); ++i) {
    engine::GameObject* d = digits[i].Get();
    if (!d) continue;
    // Two digits land at -0.28 and 0.28, three at -0.56, 0 and 0.56. The text length is used, not
    // the number of digit objects, so leftover blanks don't shift the number.
    d->transform()->localPosition = {(static_cast<float>(i) - (static_cast<float>(text.size()) - 1) / 2) * kAdvance, 0,
                                     0};
    if (auto* r = d->GetComponent<engine::SpriteRenderer>())
      r->sprite = i < text.size() ? "PlaidDigit" + std::string(1, text[i]) : std::string();
  }
  if (made) spriteRenderersChanged();
}

// Without a delay the change shows at once. Each delayed call adds its own delta when its time
// comes, so overlapping calls sum instead of overwriting one another.
void PlaidView::UpdateCount(float delay, int delta) {
  if (delay <= 0) {
    count += delta;
    ShowCount();
    return;
  }
  engine::Ref<PlaidView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, delay, nullptr, [self, delta] {
    if (PlaidView* me = self.Get()) {
      me->count += delta;
      me->ShowCount();
    }
  });
}

void PlaidView::UpdateForceDirectionBalance(float balance, float delay) {
  engine::Ref<PlaidView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, std::max(delay, 0.0f), nullptr, [self, balance] {
    if (PlaidView* me = self.Get()) me->directionBalance += balance;
  });
}

// Waits twice: first until the chip arrives and its force is added, then a further
// chipAddForceToPlaidGoalDelay before Push. Chips arriving in that gap join the same push.
void PlaidView::ApplyForce(float delay) {
  engine::Ref<PlaidView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, std::max(delay, 0.0f), nullptr, [self] {
    PlaidView* me = self.Get();
    if (!me) return;
    me->totalForce += GameParameters::Instance().plaidGoalForce;
    TweenUtil::CreateTween(me->gameObject(), 0, GameParameters::Instance().chipAddForceToPlaidGoalDelay, nullptr,
                           [self] {
                             if (PlaidView* v = self.Get()) v->Push();
                           });
  });
}

void PlaidView::Push() {
  // Each gathered chip schedules its own Push. The first one swings the badge and the rest return
  // here until ResetForce lowers the flag.
  if (forceApplied) return;
  const GameParameters& p = GameParameters::Instance();
  float force = std::clamp(totalForce, p.plaidGoalMinForce, p.plaidGoalMaxForce);
  // The balance gives just the sign, not the strength; a balance of exactly 0 pushes left.
  lastImpulse = directionBalance > 0 ? force : -force;
  swingSpeed += lastImpulse * 6.0f;  // degrees per second per unit of force
  forceApplied = true;
  ++pushes;
  engine::Ref<PlaidView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, p.chipAddForceToPlaidGoalDelay, nullptr, [self] {
    if (PlaidView* v = self.Get()) v->ResetForce();
  });
}

void PlaidView::ResetForce() {
  forceApplied = false;
  directionBalance = 0;
  totalForce = 0;
}

// Returns the length of the shrink animation. The object itself lives on for destroyPlaidDelay
// seconds more.
float PlaidView::PlaidDieAnimation() {
  const GameParameters& p = GameParameters::Instance();
  // Stops Update from turning the chain during the death.
  dying = true;
  const float duration = p.plaidScaleAnimTime;
  std::vector<engine::Ref<engine::GameObject>> parts = partObjects;
  engine::Ref<engine::GameObject> holder = chainAndGoal;
  engine::Ref<engine::GameObject> b = badge;
  TweenUtil::CreateTween(
      gameObject(), duration, 0,
      [parts, holder, b](float f) {
        for (const auto& ref : parts)
          if (engine::GameObject* go = ref.Get()) go->transform()->localScale = {1, 1 - f, 1};
        if (engine::GameObject* badgeObject = b.Get()) badgeObject->transform()->localPosition.y += 0.15f;
        if (engine::GameObject* h = holder.Get())
          for (int i = 0; i < h->transform()->childCount(); ++i)
            if (auto* r = h->transform()->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>())
              r->color.a = 1 - f;
      },
      nullptr, nullptr, engine::Ease::Linear);
  engine::Ref<PlaidView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, duration + p.destroyPlaidDelay, nullptr, [self] {
    if (PlaidView* me = self.Get()) engine::Destroy(me->gameObject());
  });
  return duration;
}

// Falls back to the view's own position while there is no badge.
engine::Vector3 PlaidView::GetGoalPosition() const {
  engine::GameObject* b = badge.Get();
  return b ? b->transform()->position() : transform()->position();
}

void PlaidView::Update() {
  ItemView::Update();
  // The swing: a damped pendulum about the hanging point.
  float dt = engine::Time::DeltaTime();
  if (dt <= 0 || dying) return;
  // The speed is updated before the angle that uses it, which keeps the spring stable at ordinary
  // frame times. With stiffness 40 and damping 3 the chain swings about once a second and dies
  // away gradually.
  swingSpeed += (-40.0f * swingAngle - 3.0f * swingSpeed) * dt;
  // The clamp limits the angle but not the speed, so the chain rests at 35 degrees until the
  // spring has reversed it.
  swingAngle = std::clamp(swingAngle + swingSpeed * dt, -35.0f, 35.0f);
  if (engine::GameObject* h = chainAndGoal.Get())
    h->transform()->localRotation = engine::Quaternion::AngleZ(swingAngle);
}

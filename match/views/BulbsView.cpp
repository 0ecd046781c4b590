/*
 * Builds the bulb shelf and runs its idle, hit and burst animations. Init seeds the shelf's own
 * random source and SetView creates the slots, then starts a timer for the first idle turn; from
 * there each turn's completion callback starts the next. A hit goes through
 * ShowHitAnimationWithDelay to the crack, which stops the idle turn on that slot and passes it on.
 * Damage aiming is a pair of calls sharing damageIndex: TargetForDamage picks the slot, then
 * TargetCellDataForDamage turns it into a cell and clears it.
 */
#include "match/views/BulbsView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "field/BulbData.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "match/live/GameField.h"
#include "match/views/ViewSprites.h"
#include "shell/GameConfiguration.h"
#include "shell/SoundSheduler.h"
#include "shell/TweenUtil.h"

namespace {
void OneShot(const std::string& name) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, 1);
}
}  // namespace

ENGINE_COMPONENT(BulbsView, "BulbsView");

// Slots run clockwise from the top left: 0 is (0, 0), 1 is (1, 0), 2 is (1, 1) and 3 is (0, 1).
// Any other number, such as the unset -1, gives (0, 0).
void BulbsView::SlotOffset(int slot, int& dx, int& dy) {
  dx = slot == 1 || slot == 2 ? 1 : 0;
  dy = slot == 2 || slot == 3 ? 1 : 0;
}

void BulbsView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  // Null for a missing item or one of another type; the slots then count as unlit and no idle turn
  // starts.
  bulbData = dynamic_cast<BulbData*>(itemData);
  CellData* cell = itemData ? itemData->cellData : nullptr;
  // The seed depends only on the cell, so a shelf on the same cell repeats the same sequence of
  // looks.
  looks_.Seed(0xB0B5ull ^
              (cell ? static_cast<uint64_t>(cell->x) * 73856093ull ^ static_cast<uint64_t>(cell->y) * 19349663ull : 0));
  SetView();
}

void BulbsView::SetView() {
  engine::GameObject* box = content.Get();
  if (!box) {
    box = engine::GameObject::Create("Content", transform());
    content = box;
  }
  auto config = GameConfiguration::Get();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* slot = slots[i].Get();
    // Slots that exist are reused, and a repeated call only refreshes their sprites.
    if (!slot) {
      slot = engine::GameObject::Create("Bulb" + std::to_string(i), box->transform());
      int dx = 0, dy = 0;
      SlotOffset(i, dx, dy);
      // Cell rows grow downward while local y grows upward, hence the minus sign.
      slot->transform()->localPosition = {static_cast<float>(dx), -static_cast<float>(dy), 0};
      slot->transform()->localScale = {0.62f, 0.62f, 1};
      AddViewSprite(slot, "BulbOff", "Chips", 14 + i);
      slots[i] = slot;
    }
    ItemColor c = bulbData ? bulbData->colors[i] : ItemColor::None;
    if (auto* r = slot->GetComponent<engine::SpriteRenderer>())
      r->sprite =
          c == ItemColor::None || !config ? std::string("BulbOff") : "Bulb" + config->GetSprite(GameItem::ColorChip, c);
  }
  spriteRenderersChanged();
  engine::Ref<BulbsView> self(this);
  // A tween of zero length serves as a timer here. Its callback holds a Ref and tests it, because
  // the view may be gone when the delay ends.
  TweenUtil::CreateTween(gameObject(), 0, kFirstIdleDelay, nullptr, [self] {
    if (BulbsView* v = self.Get()) v->SetIdleAnimation();
  });
}

void BulbsView::SetIdleAnimation() {
  std::vector<int> lit;
  for (int i = 0; i < 4; ++i)
    if (bulbData && bulbData->colors[i] != ItemColor::None) lit.push_back(i);
  if (lit.empty()) return;
  // With lit slots 0, 2, 3 and a last turn on 2, the draw is between 0 and 3. At most one entry is
  // removed from two or more, so the list cannot become empty.
  if (lit.size() > 1) lit.erase(std::remove(lit.begin(), lit.end(), lastIdleAnimationIndex), lit.end());
  int slot = lit[static_cast<size_t>(LooksRange(0, static_cast<int>(lit.size())))];
  // The first turn needs no pause of its own, as kFirstIdleDelay has already passed.
  float delay = lastIdleAnimationIndex < 0 ? 0 : LooksValue(kIdlePauseMin, kIdlePauseMax);
  lastIdleAnimationIndex = slot;
  ++idleTurns;
  // A turn may still be waiting when a crack calls this; killing it keeps a single chain of turns
  // running.
  idleTween.Kill();
  engine::GameObject* s = slots[slot].Get();
  if (!s) return;
  engine::Ref<engine::GameObject> ref(s);
  engine::Ref<BulbsView> self(this);
  // A sway and a swell, then the next turn.
  idleTween = TweenUtil::CreateTween(
      gameObject(), kIdleTime, delay,
      [ref](float f) {
        engine::GameObject* g = ref.Get();
        if (!g) return;
        // w is 0 at both ends and 1 in the middle, so the bulb returns to scale 0.62 and angle 0.
        // Halfway through, the scale is 0.62 * 1.12 = 0.694 and the angle -14 degrees.
        float w = std::sin(f * 3.14159265f);
        g->transform()->localScale = {0.62f * (1 + 0.12f * w), 0.62f * (1 + 0.12f * w), 1};
        g->transform()->SetLocalEulerAngles({0, 0, 14 * w * std::sin(f * 3.14159265f * 3)});
      },
      [self] {
        if (BulbsView* v = self.Get()) v->SetIdleAnimation();
      },
      nullptr, engine::Ease::Linear);
}

void BulbsView::ShowHitAnimationWithDelay(int slot, ItemColor formerColor, float delay) {
  if (slot < 0 || slot > 3) return;
  engine::Ref<BulbsView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, delay, nullptr, [self, slot, formerColor] {
    BulbsView* me = self.Get();
    if (!me) return;
    me->SetCrackAnimation(slot, formerColor);
    // The lives are read when the delay ends, not when the hit was requested. The contents vanish
    // 0.2 s later, halfway through the 0.4 s crack; the shards are not among them and fly on.
    if (me->bulbData && me->bulbData->lives <= 0)
      TweenUtil::CreateTween(me->gameObject(), 0, 0.2f, nullptr, [self] {
        BulbsView* v = self.Get();
        if (!v) return;
        OneShot("m3_bulbShelf_crash_snd");
        v->idleTween.Kill();
        if (engine::GameObject* c = v->content.Get()) c->SetActive(false);
      });
  });
}

// The bulb cracks (one of two shakes), bursts in its colour and goes dark.
void BulbsView::SetCrackAnimation(int slot, ItemColor color) {
  ++cracks;
  bool second = LooksValue(0, 1) > 0.5f;
  engine::GameObject* s = slots[slot].Get();
  auto config = GameConfiguration::Get();
  if (s) {
    // Both animations write the slot's scale and angle, so the idle one has to stop before the
    // crack starts.
    if (lastIdleAnimationIndex == slot) idleTween.Kill();
    if (auto* r = s->GetComponent<engine::SpriteRenderer>())
      r->sprite = color == ItemColor::None || !config
                      ? std::string("BulbOff")
                      : "Bulb" + config->GetSprite(GameItem::ColorChip, color) + "_Broken";
    engine::Ref<engine::GameObject> ref(s);
    float side = second ? -1.0f : 1.0f;
    TweenUtil::CreateTween(
        gameObject(), 0.4f, 0,
        [ref, side](float f) {
          engine::GameObject* g = ref.Get();
          if (!g) return;
          // The swell shrinks from 1.25 to 1 while the shake dies out: at f = 0.125 the angle is
          // 20 * 0.875 = 17.5 degrees, at f = 1 it is 0.
          float k = 1 + 0.25f * (1 - f);
          g->transform()->localScale = {0.62f * k, 0.62f * k, 1};
          g->transform()->SetLocalEulerAngles({0, 0, side * 20 * (1 - f) * std::sin(f * 3.14159265f * 4)});
        },
        [ref] {
          if (engine::GameObject* g = ref.Get())
            if (auto* r = g->GetComponent<engine::SpriteRenderer>()) r->sprite = "BulbOff";
        },
        nullptr, engine::Ease::Linear);
    Shards(s->transform(), color);
  }
  // The turn of a broken bulb passes on at once; the next one waits as usual.
  if (lastIdleAnimationIndex == slot) SetIdleAnimation();
  // The upper bound is exclusive, so the sounds run from 01 to 04.
  OneShot("m3_bulbCrash_0" + std::to_string(LooksRange(1, 5)));
}

int BulbsView::LooksRange(int minInclusive, int maxExclusive) {
  // An empty range returns its lower bound, which also keeps the modulo below from dividing by
  // zero.
  if (maxExclusive <= minInclusive) return minInclusive;
  return minInclusive + static_cast<int>(looks_.Next() % static_cast<uint64_t>(maxExclusive - minInclusive));
}

float BulbsView::LooksValue(float min, float max) {
  // The shift keeps the top 24 bits, which a float holds exactly, and the division makes them a
  // fraction from 0 to just under 1. For 3 to 5, a fraction of one half gives 4.
  return min + (max - min) * static_cast<float>(looks_.Next() >> 40) / static_cast<float>(1ull << 24);
}

void BulbsView::Shards(engine::Transform* at, ItemColor color) {
  if (!at || color == ItemColor::None) return;
  static const engine::Color kTint[] = {{0.24f, 0.55f, 1, 1},   {0.24f, 0.8f, 0.3f, 1}, {0.94f, 0.27f, 0.23f, 1},
                                        {0.69f, 0.3f, 0.9f, 1}, {1, 0.82f, 0.23f, 1},   {1, 0.55f, 0.16f, 1}};
  int c = static_cast<int>(color);
  // The colour's number indexes the tint table, so the six entries must stay in the order of the
  // enum.
  if (c < 0 || c > 5) return;
  // Created without a parent, so hiding the shelf's contents does not hide the burst.
  engine::GameObject* burst = engine::GameObject::Create("BulbShards", nullptr);
  burst->transform()->SetPosition(at->position());
  constexpr int kBits = 7;
  for (int i = 0; i < kBits; ++i) {
    engine::GameObject* bit = engine::GameObject::Create("Bit", burst->transform());
    AddViewSprite(bit, "Spark", "Effects", 5)->color = kTint[c];
    // Odd bits are turned 0.3 of a step further, which makes the spread uneven: bit 1 flies at
    // about 67 degrees, bit 2 at about 103.
    float a = 6.2831853f * (static_cast<float>(i) + 0.3f * static_cast<float>(i % 2)) / kBits;
    engine::Ref<engine::GameObject> ref(bit);
    TweenUtil::CreateTween(
        bit, 0.45f, 0.2f,
        [ref, a](float f) {
          engine::GameObject* g = ref.Get();
          if (!g) return;
          float d = 0.55f * f;
          // Each bit moves 0.55 outward and, by the end, drops 0.5 from that path as it shrinks to
          // nothing.
          g->transform()->localPosition = {std::cos(a) * d, std::sin(a) * d - 0.5f * f * f, 0};
          float k = 2.2f * (1 - f);
          g->transform()->localScale = {k, k, 1};
        },
        nullptr, nullptr, engine::Ease::OutQuad);
  }
  // The bits finish after 0.2 + 0.45 = 0.65 s, before their parent is removed.
  engine::Destroy(burst, 1);
}

engine::Transform* BulbsView::TargetForDamage() {
  // A slot already drawn is kept, so repeated calls aim at the same bulb until the cell is read.
  if (damageIndex < 0) {
    std::vector<int> lit;
    for (int i = 0; i < 4; ++i)
      if (bulbData && bulbData->colors[i] != ItemColor::None) lit.push_back(i);
    damageIndex =
        lit.empty() ? 0 : lit[engine::Random::Range(0, static_cast<int>(lit.size()))];  // play: which bulb breaks
  }
  engine::GameObject* s = slots[damageIndex].Get();
  return s ? s->transform() : transform();
}

CellData* BulbsView::TargetCellDataForDamage() {
  CellData* origin = data ? data->cellData : nullptr;
  int slot = damageIndex;
  // Cleared before the early returns, so the next shot draws anew even when no cell is found.
  damageIndex = -1;
  if (!origin) return nullptr;
  GameField* field = gameField();
  if (!field || !field->fieldData) return origin;
  int dx = 0, dy = 0;
  SlotOffset(slot, dx, dy);
  // For a shelf at (4, 2), slot 2 gives cell (5, 3). Without a prior draw the offset is (0, 0),
  // and a cell missing from the field falls back to the shelf's own.
  CellData* cell = field->fieldData->GetCellByCoords(origin->x + dx, origin->y + dy);
  return cell ? cell : origin;
}

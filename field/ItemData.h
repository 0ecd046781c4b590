// One board item or cover layer as plain data: kind, colour, lives and the flags the rules set.
// Records live in their field's arena (FieldData::Make), so their addresses stay valid while
// cells, views and pending rules still point at them after they left `itemsData`.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "field/BoardEnums.h"

class CellData;
class ItemView;

// Kind tables as bit masks over (kind + 1); kinds run from -1 to 50.
constexpr uint64_t KindBit(GameItem kind) { return uint64_t{1} << (static_cast<int>(kind) + 1); }
// The range test must come before the shift, which is undefined for a count below 0 or above 63.
// Kind -1 uses bit 0 and kind 50 uses bit 51, so 12 of the 64 bits are still free; a kind of 63 or
// more gives false here.
constexpr bool KindInMask(GameItem kind, uint64_t mask) {
  int k = static_cast<int>(kind) + 1;
  return k >= 0 && k < 64 && ((mask >> k) & 1u) != 0;
}
// The one list behind IsBonus() and IsBonusKind(); a new bonus kind counts as one only after its
// bit is added.
inline constexpr uint64_t kBonusKindMask =
    KindBit(GameItem::LineHorizontal) | KindBit(GameItem::LineVertical) | KindBit(GameItem::LineBoth) |
    KindBit(GameItem::SmallBomb) | KindBit(GameItem::Bomb) | KindBit(GameItem::BigBomb) | KindBit(GameItem::MegaBomb) |
    KindBit(GameItem::Rainbow) | KindBit(GameItem::ColorBomb) | KindBit(GameItem::Airplane);
// Narrower than Movable(): ground, stone and flower cannot move either but are not in this mask,
// so the two tests are not interchangeable.
inline constexpr uint64_t kStaticBlockerKindMask =
    KindBit(GameItem::BlockerStatic) | KindBit(GameItem::LogHorizontal) | KindBit(GameItem::LogVertical) |
    KindBit(GameItem::Dish) | KindBit(GameItem::IdolHorizontal) | KindBit(GameItem::IdolVertical) |
    KindBit(GameItem::IdolBig) | KindBit(GameItem::Bush) | KindBit(GameItem::Bulbs) | KindBit(GameItem::Polaroid) |
    KindBit(GameItem::Column) | KindBit(GameItem::Snail);

class ItemData {
 public:
  ItemData() = default;
  // Sets just kind, colour and lives; the item belongs to no cell and has no view until a caller
  // fills in cellData and itemView.
  ItemData(GameItem kind, ItemColor color, int itemLives = 1) : itemColor(color), gameItem(kind), lives(itemLives) {}
  // Derived records (snail, bulbs, ...) are freed through the arena by this base.
  virtual ~ItemData() = default;
  // Declaring the copies leaves the class without implicit moves, so std::move on a record copies
  // it. A copy holds the same cellData and generatorCell addresses, not new cells, and copying a
  // derived record into a plain ItemData drops the derived part.
  ItemData(const ItemData&) = default;
  ItemData& operator=(const ItemData&) = default;

  // A plain pointer: the item does not own the cell, and whoever moves the item must update it.
  CellData* cellData = nullptr;
  ItemColor itemColor = ItemColor::None;
  GameItem gameItem = GameItem::EmptyCell;
  // AllowAroundHit() reads this for two kinds: at the default of 1 a stone accepts the hit and a
  // flask refuses it.
  int lives = 1;
  int groupId = -1;
  int spriteVariant = 0;
  bool prill = false;
  engine::Ref<ItemView> itemView;
  CellData* generatorCell = nullptr;
  bool colorBombTarget = false;
  bool activateOnMatchFind = false;
  bool placeholder = false;
  bool teleported = false;
  bool activateOnCarpet = false;
  int xCarpetIndexes[2] = {-20, 20};
  int yCarpetIndexes[2] = {-20, 20};
  bool killed = false;
  bool activated = false;

  bool IsJustPiece() const { return gameItem == GameItem::ColorChip; }
  bool IsBonus() const { return IsBonusKind(gameItem); }
  bool IsStaticBlocker() const { return IsStaticBlockerKind(gameItem); }
  bool Movable() const;
  bool AllowAroundHit() const;
  bool IsIdol() const {
    return gameItem == GameItem::IdolHorizontal || gameItem == GameItem::IdolVertical || gameItem == GameItem::IdolBig;
  }
  bool IsLog() const { return gameItem == GameItem::LogHorizontal || gameItem == GameItem::LogVertical; }
  bool IsDynamicBlocker() const { return gameItem == GameItem::BlockerDynamic; }
  bool IsStone() const { return gameItem == GameItem::Stone; }
  bool IsFlower() const { return gameItem == GameItem::Flower; }
  bool IsGround() const { return gameItem == GameItem::Ground; }
  bool IsJelly() const { return gameItem == GameItem::Jelly; }
  bool IsFlask() const { return gameItem == GameItem::Flask; }
  bool IsArtefact() const { return gameItem == GameItem::Artefact; }
  bool IsBarrelOfHoney() const { return gameItem == GameItem::BarrelOfHoney; }
  bool IsPolaroid() const { return gameItem == GameItem::Polaroid; }
  bool IsDish() const { return gameItem == GameItem::Dish; }
  bool IsBush() const { return gameItem == GameItem::Bush; }
  bool IsCoconut() const { return gameItem == GameItem::Coconut; }
  bool IsCompass() const { return gameItem == GameItem::Compass; }
  bool IsColorBomb() const { return gameItem == GameItem::ColorBomb; }
  bool IsCoin() const { return gameItem == GameItem::Coin; }
  bool IsBulbs() const { return gameItem == GameItem::Bulbs; }
  bool IsColumn() const { return gameItem == GameItem::Column; }
  bool IsCloud() const { return gameItem == GameItem::Cloud; }
  bool IsSnail() const { return gameItem == GameItem::Snail; }
  bool IsShutter() const { return gameItem == GameItem::Shutter; }
  bool IsCarpet() const { return gameItem == GameItem::Carpet; }

  // Works on a bare kind, for callers that have no item at hand.
  static bool IsBonusKind(GameItem kind) { return KindInMask(kind, kBonusKindMask); }
  static bool IsStaticBlockerKind(GameItem kind) { return KindInMask(kind, kStaticBlockerKindMask); }
};

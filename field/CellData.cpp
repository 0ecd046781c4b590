/*
 * Decides whether a cell's main item may take part in a shuffle; a missing cell, an empty one or a
 * blocked one is refused before the item is looked at.
 */
#include "field/CellData.h"

bool CellData::CellIsValidForShuffle(const CellData* cell) {
  if (cell == nullptr || !cell->exist || cell->itemData == nullptr || cell->Blocked()) return false;
  const ItemData& item = *cell->itemData;
  switch (item.gameItem) {
    case GameItem::BlockerDynamic:
    case GameItem::Coconut:
    case GameItem::Compass:
    case GameItem::BarrelOfHoney:
    case GameItem::Stone:
    case GameItem::Flower:
    case GameItem::Ground:
    case GameItem::Artefact:
    case GameItem::Coin: return false;
    // A flask without a colour stays where it is.
    case GameItem::Flask: return item.itemColor != ItemColor::None;
    default: return !item.IsStaticBlocker() && !item.IsBonus();
  }
}

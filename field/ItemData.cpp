/*
 * Sorts item kinds by two rules: whether an item can move, and whether it accepts a hit from
 * around it. A kind missing from the switches counts as movable and refuses such hits, so a new
 * kind needs a decision in both.
 */
#include "field/ItemData.h"

bool ItemData::Movable() const {
  switch (gameItem) {
    case GameItem::BlockerStatic:
    case GameItem::Ground:
    case GameItem::Stone:
    case GameItem::Flower:
    case GameItem::LogHorizontal:
    case GameItem::LogVertical:
    case GameItem::Dish:
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical:
    case GameItem::IdolBig:
    case GameItem::Bush:
    case GameItem::Bulbs:
    case GameItem::Polaroid:
    case GameItem::Column:
    case GameItem::Snail: return false;
    default: return true;
  }
}

bool ItemData::AllowAroundHit() const {
  switch (gameItem) {
    case GameItem::BlockerStatic:
    case GameItem::BlockerDynamic:
    case GameItem::Ground:
    case GameItem::Flower:
    case GameItem::LogHorizontal:
    case GameItem::LogVertical:
    case GameItem::Dish:
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical:
    case GameItem::IdolBig:
    case GameItem::Bush:
    case GameItem::Bulbs:
    case GameItem::Column:
    case GameItem::Cloud:
    case GameItem::Compass:
    case GameItem::BarrelOfHoney:
    case GameItem::Polaroid:
    case GameItem::Coin: return true;
    // Here the remaining lives decide: a stone with 3 or more refuses, and a flask refuses at
    // exactly 1.
    case GameItem::Stone: return lives < 3;
    case GameItem::Flask: return lives != 1;
    default: return false;
  }
}

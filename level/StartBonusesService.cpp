/*
 * Looks up a pack's pieces and tilts by index; an unknown index gives no pieces and zero tilts,
 * and pack 2, with one piece, also gets zeros.
 */
#include "level/StartBonusesService.h"

std::vector<GameItem> StartBonusesService::GetStartBonuses(int index) {
  switch (index) {
    case 0: return {GameItem::LineHorizontal, GameItem::LineVertical};
    case 1: return {GameItem::BigBomb, GameItem::Bomb};
    case 2: return {GameItem::MegaBomb};
    default: return {};
  }
}

void StartBonusesService::GetStartBonusesRotation(int index, std::array<float, 2>& eulers) {
  switch (index) {
    case 0: eulers = {-23, 16}; break;
    case 1: eulers = {-46, 57}; break;
    default: eulers = {0, 0}; break;
  }
}

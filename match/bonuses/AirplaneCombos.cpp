/*
 * Prepares airplanes for combined bonuses and starts them. A carrying airplane gets its rotate
 * effect before it is activated, while a pair of airplanes becomes three flights spread evenly
 * around the cell. Take-off directions are handed over before Activate in both launch paths that
 * use them.
 */
#include "match/bonuses/AirplaneCombos.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "field/CellData.h"
#include "match/bonuses/AirplaneBonusRotateEffect.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/views/Deformations.h"

namespace AirplaneCombos {

AirplaneMode ModeWith(GameItem first, GameItem second) {
  if (first == GameItem::LineHorizontal || second == GameItem::LineHorizontal) return AirplaneMode::WithHorizontalLine;
  if (first == GameItem::LineVertical || second == GameItem::LineVertical) return AirplaneMode::WithVerticalLine;
  return AirplaneMode::WithBomb;
}

void FireCarrying(AirplaneBonus& airplane, AirplaneMode mode) {
  auto* effect = airplane.GetComponent<AirplaneBonusRotateEffect>();
  // An effect already on the airplane is reused and set up again, so two never run on one piece.
  if (!effect) effect = airplane.gameObject()->AddComponent<AirplaneBonusRotateEffect>();
  effect->Init(airplane, mode);
  airplane.Activate(mode);
}

std::array<engine::Vector3, 3> TakeOffDirections() {
  engine::Vector3 d{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0};
  d = d.Normalized();
  // A draw that normalises to zero has no direction; falling back to the right keeps the length at
  // 3.
  if (d == engine::Vector3{}) d = {1, 0, 0};
  d = d * 3;
  // Captures the direction after it was scaled, so the turned ones also have length 3: (3, 0)
  // turned by 120 degrees gives about (-1.5, 2.6).
  auto turn = [&d](float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    return engine::Vector3{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r), 0};
  };
  return {d, turn(120), turn(240)};
}

AirplaneBonus* LaunchExtra(GameField& field, CellData& cell, engine::Vector3 direction) {
  CellView* cellView = cell.cellView.Get();
  auto* airplane =
      dynamic_cast<AirplaneBonus*>(cellView ? field.CreateItem(GameItem::Airplane, cellView, false) : nullptr);
  // A cell without a view, or a created item that is not an airplane, yields null, so callers must
  // check both entries FireTwo returns.
  if (!airplane) return nullptr;
  if (auto* appearance = airplane->GetComponent<AppearanceDeformation>()) engine::Destroy(appearance);
  airplane->SetAirplaneTakeoffDirection(direction);
  airplane->Activate(AirplaneMode::NoHitAround);
  return airplane;
}

std::array<AirplaneBonus*, 2> FireTwo(GameField& field, AirplaneBonus& target, CellData& targetCell) {
  const auto directions = TakeOffDirections();
  target.SetAirplaneTakeoffDirection(directions[0]);
  target.Activate(AirplaneMode::BigExplosion);
  std::array<AirplaneBonus*, 2> extra{LaunchExtra(field, targetCell, directions[1]),
                                      LaunchExtra(field, targetCell, directions[2])};
  for (AirplaneBonus* a : extra)
    if (a) a->SetAlpha(1);
  return extra;
}

}  // namespace AirplaneCombos

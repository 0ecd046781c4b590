// The airplane's side of two-bonus combinations: the mode it flies in with its partner, the
// carrying flight, the extra airplanes of two combined airplanes and their take-off directions.
// The combination maker calls these from its airplane rows.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "field/BoardEnums.h"
#include "match/bonuses/AirplaneBonus.h"

class CellData;
class GameField;

namespace AirplaneCombos {
// Airplane with a line of either direction: that line (horizontal first); with anything else
// it carries a bomb.
AirplaneMode ModeWith(GameItem first, GameItem second);
// The airplane takes its partner along: the carry effect, then the flight in `mode`.
void FireCarrying(AirplaneBonus& airplane, AirplaneMode mode);
// A random direction of length 3 and the same turned by 120 and by 240 degrees.
std::array<engine::Vector3, 3> TakeOffDirections();
// A new airplane on the cell's view, the cell's item left in place, taking off toward
// `direction` at once without hitting around.
AirplaneBonus* LaunchExtra(GameField& field, CellData& cell, engine::Vector3 direction);
// Two combined airplanes: the target one takes off with a blast of its own cell, two more
// leave 120 and 240 degrees away. Returns the two extra ones.
std::array<AirplaneBonus*, 2> FireTwo(GameField& field, AirplaneBonus& target, CellData& targetCell);
}  // namespace AirplaneCombos

// The effects that bonus blasts show on a field part: the line rocket, the explosion circle
// and the lens ripple, from the board configuration's templates (none shows when a template
// is not configured). A component on the field's object, added on first use.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CellData;
class GameField;
class ItemView;
namespace engine {
class GameObject;
}

class EffectsController : public engine::Component {
 public:
  static EffectsController* For(GameField& field);

  void CreateLineEffect(engine::Vector3 position, bool horizontal, CellData* firstBlockCell, CellData* secondBlockCell,
                        bool crossBonus);
  // The circle and the ripple of a blast of `radius` at `position`.
  void CreateExplosion(engine::Vector3 position, float radius);
  // A bolt of light from `start` to where `target` stands now, flying after `delay`; none when by
  // then the target is gone or killed or `ready` says no (the field has not appeared yet).
  void CreateColorBombBoltEffect(engine::Vector3 start, ItemView* target, float delay, std::function<bool()> ready);
  // An instance of the configured template `name` at `position`, gone after `seconds` (0: it
  // stays); null when none is configured.
  static engine::GameObject* Spawn(const std::string& name, engine::Vector3 position, float seconds);
};

// Which flights a dying goal item starts toward the goals panel (or the plaids that want it):
// the picture, the targets, the curves, the times and the delays. The flights themselves are
// the level flow's; it answers through `IGoalFlights`.
//
//   IGoalFlights::SetInstance(&levelFlights);        // the running level's goals panel
//   view->CreateFlyToGoalEffect(position, false, 0);  // plans and hands over the flights
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "field/BoardEnums.h"

class ItemData;
class ItemView;
class ShadowView;

struct GoalFlight {
  enum class Path { Curve, Spline };
  Path path = Path::Curve;
  ShadowView* picture = nullptr;  // the item's own picture; null when a template is flown
  std::string pictureTemplate;    // a configuration template flown instead (prill, idols)
  bool copySprite = false;
  engine::Vector3 start{}, goal{};
  float flyDelay = 0;
  float flyToGoalTime = 0;
  const engine::AnimationCurve* heightCurve = nullptr;
  const engine::AnimationCurve* scaleCurve = nullptr;
  bool backCurve = false, up = false;
  ItemView* target = nullptr;  // the plaid a plaid flight goes to
  ItemData* item = nullptr;
  // From the start of the flight's wait to its landing.
  float Arrival() const { return flyDelay + flyToGoalTime; }
};

class IGoalFlights {
 public:
  virtual ~IGoalFlights() = default;
  virtual engine::Vector3 GetGoalPosition(GameItem kind, ItemColor color) = 0;
  // The plaids of the item's field that still want chips of `color`, in list order, with the
  // position their flights go to.
  virtual std::vector<std::pair<ItemView*, engine::Vector3>> PlaidsWanting(const ItemView& item, ItemColor color) {
    (void)item, (void)color;
    return {};
  }
  virtual void Fly(const GoalFlight& flight) = 0;
  virtual void BonusCoinFly(engine::Vector3 start, engine::Vector3 scale, bool fromBonus) = 0;

  // The running level's flights; none outside a level (then nothing flies).
  static IGoalFlights* Instance() { return instance_; }
  static void SetInstance(IGoalFlights* flights) { instance_ = flights; }

 private:
  static inline IGoalFlights* instance_ = nullptr;
};

namespace GoalFlights {
// The flights of `view` dying at `start`; a coin has none (it takes the coin flight).
std::vector<GoalFlight> Plan(ItemView& view, IGoalFlights& flights, engine::Vector3 start, bool copySprite,
                             float flyDelay);
// Plans and hands the flights to `IGoalFlights::Instance()`.
void Create(ItemView& view, engine::Vector3 start, bool copySprite, float flyDelay);
}  // namespace GoalFlights

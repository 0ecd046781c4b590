// An airplane carrying a line or a bomb: the real airplane is hidden and two display pieces, an
// airplane and the partner bonus, first spread apart, then circle each other around it while it
// flies, scaled by the flight's progress. Added just before the airplane fires, removed as it
// lands.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

class AirplaneBonus;
class ItemView;
enum class AirplaneMode;

class AirplaneBonusRotateEffect : public engine::Component {
 public:
  float timer = 0;
  bool readyForRotate = false;
  engine::AnimationCurve rotateCurve, airplaneScaleCurve;
  engine::Ref<AirplaneBonus> airplaneView;
  engine::Ref<ItemView> fakeAirplaneView, fakeSecondBonusView;

  void Init(AirplaneBonus& airplane, AirplaneMode mode);
  void Update() override;
  void OnDestroy() override;

  // One frame of the effect for a real airplane at `centre`, height z and flight progress:
  // the places of the display airplane and partner, their heights and scale.
  struct Frame {
    engine::Vector3 airplane, partner;
    float airplaneZ = 0, partnerZ = 0, scale = 1;
    bool startedCircling = false;
  };
  Frame Step(engine::Vector3 centre, float z, float flyProgress, float deltaTime);
  // The rotate curve repeats every unit of time.
  float Rotate(float t) const;
};

/*
 * Keeps the arrow's stored direction apart from the angle it shows. SetDirection changes just the
 * stored value; RotateArrow then builds a turn from the shown angle to the stored direction, while
 * RotateArrowDeath spins on from the shown angle. Start applies a turn at once, and Update
 * advances the unfinished ones each frame. Turns that overlap write the same angle, so the later
 * one in the list shows.
 */
#include "match/views/ArrowDirectionComponent.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "field/GameParameters.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(ArrowDirectionComponent, "ArrowDirectionComponent");

namespace {
float Ease(float t, bool linear) {
  t = engine::Mathf::Clamp01(t);
  if (linear) return t;
  auto config = GameConfiguration::Get();
  if (!config || config->compassRotateArrowCurve.keys.empty()) return t;
  return config->compassRotateArrowCurve.Evaluate(t);
}
}  // namespace

void ArrowDirectionComponent::SetDirection(int value) {
  const int n = numOfDirections;
  // 5 gives (5 + 3) % 4 + 1 = 1, and 0 gives 4. The second + n is for negative remainders: -5
  // gives -2, then 2, then 3.
  direction_ = static_cast<CompassArrowDirection>(((value + n - 1) % n + n) % n + 1);
}

float ArrowDirectionComponent::AngleOf(CompassArrowDirection d) {
  switch (d) {
    case CompassArrowDirection::Right: return 0;
    case CompassArrowDirection::Down: return 270;
    case CompassArrowDirection::Left: return 180;
    default: return 90;
  }
}

float ArrowDirectionComponent::Angle() const { return transform()->localEulerAngles().z; }

void ArrowDirectionComponent::SetAngle(float z) { transform()->SetLocalEulerAngles({0, 0, z}); }

void ArrowDirectionComponent::RotateArrow(float duration) {
  const GameParameters& p = GameParameters::Instance();
  float start = Angle();
  float target = AngleOf(direction_);
  float swing = start + p.turnCompassArrowStartSwingDelta;
  float over = target - p.turnCompassArrowOvershootDelta;
  float under = target + p.turnCompassArrowUndershootDelta;
  float tenth = duration / 10;
  Turn turn;
  // The legs take 2, 5, 2 and 1 tenths of the duration. With a duration of 0, Apply goes straight
  // to the target.
  turn.legs = {{start, swing, 2 * tenth}, {swing, over, 5 * tenth}, {over, under, 2 * tenth}, {under, target, tenth}};
  Start(std::move(turn));
}

void ArrowDirectionComponent::RotateArrowDeath(float duration) {
  const GameParameters& p = GameParameters::Instance();
  // Quarter legs are needed because Apply takes the shorter way round: a single leg of 360 degrees
  // would not move. An angle of 1080 gives 12 legs.
  int steps = quarterCircle > 0 ? static_cast<int>(p.turnCompassArrowDeathAngle / quarterCircle) : 0;
  steps = std::clamp(steps, 0, 4096);  // a tuning file cannot make the spin endless
  Turn turn;
  turn.linear = true;
  float from = Angle();
  for (int i = 1; i <= steps; ++i) {
    float to = from - quarterCircle;
    turn.legs.push_back({from, to, duration / static_cast<float>(steps)});
    from = to;
  }
  Start(std::move(turn));
}

void ArrowDirectionComponent::Start(Turn turn) {
  if (!Apply(turn)) turns_.push_back(std::move(turn));
  // Linear turns are not counted, so a death spin alone leaves the flag false.
  isTurnInProgress = std::any_of(turns_.begin(), turns_.end(), [](const Turn& t) { return !t.linear; });
}

bool ArrowDirectionComponent::Apply(const Turn& turn) {
  // Frame times summed in floats fall a few microseconds short of a leg's end.
  constexpr double kSlack = 1e-5;
  double at = 0;
  for (const Leg& leg : turn.legs) {
    // Legs are walked from the start each time, so a long frame can skip one without losing time.
    // With legs of 0.2 and 0.5 s, elapsed 0.45 is halfway through the second. A leg of zero length
    // is passed over, which avoids dividing by zero.
    if (turn.elapsed < at + leg.duration - kSlack) {
      float t = Ease(static_cast<float>((turn.elapsed - at) / leg.duration), turn.linear);
      SetAngle(leg.from + engine::Mathf::DeltaAngle(leg.from, leg.to) * t);
      return false;
    }
    at += leg.duration;
  }
  if (!turn.legs.empty()) SetAngle(turn.legs.back().to);
  return true;
}

void ArrowDirectionComponent::Update() {
  if (turns_.empty()) return;
  float dt = engine::Time::DeltaTime();
  std::vector<Turn> running;
  running.swap(turns_);  // a turn may start another one
  for (Turn& turn : running) {
    turn.elapsed += dt;
    if (!Apply(turn)) turns_.push_back(std::move(turn));
  }
  isTurnInProgress = std::any_of(turns_.begin(), turns_.end(), [](const Turn& t) { return !t.linear; });
}

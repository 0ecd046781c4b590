/*
 * Slides the object along a curve: Move stores the path and schedules StartMove, which lets Update
 * advance the position by frame time until the duration has passed and the end action runs.
 */
#include "level/GameFieldMover.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_COMPONENT(GameFieldMover, "GameFieldMover");

GameFieldMover::GameFieldMover() {
  RegisterMethod("StartMove", [this] { StartMove(); });
}

void GameFieldMover::Move(engine::Vector3 target, float duration, float delay, std::function<void()> endAction) {
  // The start is taken when Move is called, not when the delay ends.
  startPosition = transform()->localPosition;
  targetPosition = target;
  moveEndAction = std::move(endAction);
  moveTime = duration;
  moveTimer = 0;
  CancelInvoke("StartMove");
  Invoke("StartMove", delay);
}

void GameFieldMover::StartMove() {
  move = true;
  if (playSound) playSound("m3_change_field_snd", 0.5f);
}

void GameFieldMover::Update() {
  if (!move) return;
  moveTimer += engine::Time::DeltaTime();
  // A zero duration lands at once.
  float t = moveTime > 0 ? moveTimer / moveTime : 1;
  // Halfway, 0.75 s of 1.5 s, the curve is read at 0.5. The clamp stops an overshooting curve from
  // carrying the object past either end.
  float k = std::clamp(animationCurve.Evaluate(t), 0.0f, 1.0f);
  transform()->localPosition = startPosition + (targetPosition - startPosition) * k;
  if (moveTimer <= moveTime) return;
  move = false;
  // The action may start the next move or destroy this object: take it out first.
  std::function<void()> done = std::move(moveEndAction);
  moveEndAction = nullptr;
  if (done) done();
}

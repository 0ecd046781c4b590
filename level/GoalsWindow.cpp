/*
 * Times two steps from the moment the window is enabled: sending the start entries off, then
 * switching the window itself off. Each entry that has a counterpart in the main panel gets its
 * own flight component, which moves the entry's real object rather than a copy. From then on the
 * flight works alone, frame by frame, until it reveals the target entry and destroys the object it
 * carried.
 */
#include "level/GoalsWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "field/GameParameters.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(GoalsWindow, "GoalsWindow");
ENGINE_COMPONENT(StartGoalFlight, "StartGoalFlight");

GoalsWindow::GoalsWindow() {
  RegisterMethod("FlyGoals", [this] { FlyGoals(); });
  RegisterMethod("Disable", [this] { Disable(); });
}

void GoalsWindow::OnEnable() {
  // The names must match those registered in the constructor.
  Invoke("FlyGoals", flyGoalsAt);
  Invoke("Disable", disableAt);
}

// Drops whichever step is still pending, so a window hidden early launches nothing later.
void GoalsWindow::OnDisable() { CancelInvoke(); }

void GoalsWindow::FlyGoals() {
  GoalsPanel* from = startGoalsList.Get();
  GoalsPanel* to = mainGoalsContent.Get();
  if (!from || !to) return;
  for (const GoalsPanel::Entry& e : from->entries()) {
    int target = to->FindEntry(e.kind, e.color);
    // An entry without a counterpart, or whose object is gone, stays where it is in the window.
    if (target < 0 || !e.root) continue;
    StartGoalFlight::Launch(*e.root.Get(), *to, target);
  }
}

void GoalsWindow::Disable() { gameObject()->SetActive(false); }

StartGoalFlight* StartGoalFlight::Launch(engine::GameObject& entry, GoalsPanel& target, int targetEntry) {
  StartGoalFlight* f = entry.AddComponent<StartGoalFlight>();
  f->target = &target;
  f->targetEntry = targetEntry;
  f->start = GoalsPanel::CentreOf(entry.transform());
  const auto& entries = target.entries();
  engine::GameObject* aim = entries[static_cast<size_t>(targetEntry)].root.Get();
  f->end = aim ? GoalsPanel::CentreOf(aim->transform()) : f->start;
  // The floor of one millisecond keeps Update from dividing by zero.
  f->duration = std::max(GameParameters::Instance().startGoalToMainGoalFlyTime, 1e-3f);
  // On top of everything of its canvas, keeping where it is.
  if (engine::Canvas* canvas = entry.GetComponentInParent<engine::Canvas>()) {
    engine::Transform* top = canvas->rootCanvas() ? canvas->rootCanvas()->transform() : canvas->transform();
    entry.transform()->SetParent(top, true);
    entry.transform()->SetAsLastSibling();
  }
  // Places the entry at t = 0 straight away, already at scale 1.5.
  f->Update();
  return f;
}

void StartGoalFlight::Update() {
  float t = std::min(timer / duration, 1.0f);
  const GameConfiguration& c = *GameConfiguration::Get();
  float p = std::clamp(c.flyToGoalAnimationCurve.Evaluate(t), 0.0f, 1.0f);
  engine::Vector3 at =
      start + (end - start) * p +
      engine::Vector3{c.flyToGoalOffsetXCurve.Evaluate(t), c.flyToGoalOffsetYCurve.Evaluate(t), 0} * kOffsetUnit;
  transform()->SetPosition(at);
  transform()->SetLocalEulerAngles({0, 0, -c.flyToGoalAnimationRotationCurve.Evaluate(t)});
  // Linear in time, not along the progress curve: halfway through, 1.5 - 0.5 * 0.5 gives 1.25.
  float s = kStartScale + (1 - kStartScale) * t;
  transform()->localScale = {s, s, 1};
  if (t >= 1) {
    if (GoalsPanel* panel = target.Get()) panel->ShowEntry(static_cast<size_t>(targetEntry));
    engine::Destroy(gameObject());
    return;
  }
  timer += engine::Time::DeltaTime();
}

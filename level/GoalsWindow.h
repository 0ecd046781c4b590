// The start goals window shown as a level opens: its own goals panel (a copy of the level's
// goals) whose entries fly to the game screen's goals panel, each revealing its target entry on
// landing. The window's animation calls FlyGoals and later Disable (at flyGoalsAt and
// disableAt seconds after the window shows).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "level/GoalsPanel.h"

class GoalsWindow : public engine::Component {
 public:
  engine::Ref<GoalsPanel> startGoalsList;
  engine::Ref<GoalsPanel> mainGoalsContent;
  float flyGoalsAt = 1.2f, disableAt = 2.4f;

  template <class V>
  void Fields(V& v) {
    v("startGoalsList", startGoalsList);
    v("mainGoalsContent", mainGoalsContent);
    v("flyGoalsAt", flyGoalsAt);
    v("disableAt", disableAt);
  }

  GoalsWindow();
  void OnEnable() override;
  void OnDisable() override;
  // Every start entry flies to the first main entry of its kind and colour.
  void FlyGoals();
  void Disable();
};

// One start goal entry on its way to the main panel, over startGoalToMainGoalFlyTime: along the
// configuration's progress curve with its offsets and turn, shrinking from 1.5 to 1.
class StartGoalFlight : public engine::Component {
 public:
  static constexpr float kStartScale = 1.5f;
  static constexpr float kOffsetUnit = 100;  // canvas units per board unit of the offset curves

  engine::Ref<GoalsPanel> target;
  int targetEntry = -1;
  engine::Vector3 start{}, end{};
  float duration = 1;
  float timer = 0;

  static StartGoalFlight* Launch(engine::GameObject& entry, GoalsPanel& target, int targetEntry);
  void Update() override;
};

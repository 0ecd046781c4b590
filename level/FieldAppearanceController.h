// The wave that shows a field: a circle grows from a random cell and every cell, item, layer
// and wall inside it fades in; the same component fades the whole field out at the end.
//
//   auto* a = field->gameObject()->AddComponent<FieldAppearanceController>();
//   a->onAppeared = [] { /* every view is shown */ };
//   a->StartAppearance();
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CellData;
class GameField;
class WallData;
namespace engine {
class SpriteRenderer;
}

class FieldAppearanceController : public engine::Component {
 public:
  float appearanceRadius = 0;
  std::vector<CellData*> cells;
  std::vector<WallData*> walls;
  // The jelly bubbles of the field's jelly controller: faded to at most half opacity.
  std::vector<engine::Ref<engine::SpriteRenderer>> bubbles;
  CellData* startCell = nullptr;
  bool appearance = true;
  bool running = false;
  // Called once when an appearance has shown everything.
  std::function<void()> onAppeared;
  // Called when the fade-out starts.
  std::function<void()> onDisappearStarted;
  std::function<void(const char*, float)> playSound;

  // Every view transparent, the wave starts at a random cell of the field.
  void StartAppearance();
  // After StartAppearance: every view fades in at once.
  void MomentalAppearance();
  // Every view fades out from where the appearance left them.
  void StartDisappear();
  // One frame of the wave.
  void Step(float deltaTime);
  void Update() override;

 private:
  GameField* Field();
};

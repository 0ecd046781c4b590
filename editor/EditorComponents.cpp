/*
 * Registers the editor's components with the engine and implements the group label and the tile
 * table tool. Both do their work in Awake and return quietly when a reference they need is unset.
 */
#include "editor/EditorComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "match/views/LayerBorders.h"

ENGINE_COMPONENT(GroupViewComponent, "GroupViewComponent");
ENGINE_COMPONENT(GizmoDrawer, "GizmoDrawer");
ENGINE_COMPONENT(F, "F");
ENGINE_COMPONENT(SnailEditor, "SnailEditor");

void GroupViewComponent::Awake() {
  engine::Text* label = groupLabel.Get();
  if (!label) return;
  engine::Transform* parent = label->transform() ? label->transform()->parent() : nullptr;
  if (parent && parent->gameObject())
    parent->gameObject()->SetActive(engine::SceneManager::FindObjectOfType<GameController>() == nullptr);
}

void GroupViewComponent::GroupId(int value) {
  groupId_ = value;
  if (engine::Text* label = groupLabel.Get()) label->SetText(std::to_string(value));
}

void F::Awake() {
  TileDataManager* from = t1.Get();
  TileDataManager* to = t2.Get();
  if (!from || !to) return;
  for (const GroundTileData& source : from->tileData1) {
    GroundTileData copy;
    copy.codes = source.codes;
    // Slots keep their positions: an empty source name, or one that Sprites lacks, leaves an empty
    // string at its index.
    copy.sprites.resize(source.sprites.size());
    for (size_t i = 0; i < source.sprites.size(); ++i) {
      if (source.sprites[i].empty()) continue;
      for (const std::string& s : Sprites)
        if (s == source.sprites[i]) copy.sprites[i] = s;  // the last match wins
    }
    // Rows are appended after those t2 already holds, whereas the second table is replaced whole.
    to->tileData1.push_back(copy);
  }
  to->tileData2 = from->tileData2;
}

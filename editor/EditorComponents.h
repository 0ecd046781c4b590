// The editor's small components: the group label on item views, the designer's marker, the
// tool that rebuilds a plate tile table with sprites of the same names, and the snail tool.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}
class TileDataManager;

// On item views that carry a group number (the flower): the number shows in the editor only.
class GroupViewComponent : public engine::Component {
 public:
  engine::Ref<engine::Text> groupLabel;

  template <class V>
  void Fields(V& v) {
    v("groupLabel", groupLabel);
  }
  // The label's parent is shown only outside the game scene (no game controller).
  void Awake() override;
  int GroupId() const { return groupId_; }
  void GroupId(int value);

 private:
  int groupId_ = 0;
};

// The colour and size of a marker drawn for the designer; nothing at run time reads them.
class GizmoDrawer : public engine::Component {
 public:
  engine::Color color{0, 1, 1, 1};
  float size = 0.2f;

  template <class V>
  void Fields(V& v) {
    v("size", size);
  }
  void Color(engine::Color value) { color = value; }
};

// Rebuilds t1's first tile table into t2 with the sprites of `Sprites` that bear the same
// names; t2's second table becomes t1's.
class F : public engine::Component {
 public:
  engine::Ref<TileDataManager> t1, t2;
  std::vector<std::string> Sprites;

  template <class V>
  void Fields(V& v) {
    v("t1", t1);
    v("t2", t2);
    v("Sprites", Sprites);
  }
  void Awake() override;
};

// Snail paths are made with the grid tools of the editor: the snail tool has nothing to do.
class SnailEditor : public engine::Component {};

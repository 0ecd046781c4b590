// Tabs: the manager shows one tab's content and marks its button; a tab button shows the
// manager's tab of its index when clicked.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "shell/ButtonComponent.h"

class TabButton : public ButtonComponent {
 public:
  int index = 0;
  engine::Ref<engine::GameObject> selectedSprite, unselectedSprite;

  template <class V>
  void Fields(V& v) {
    v("index", index);
    v("selectedSprite", selectedSprite);
    v("unselectedSprite", unselectedSprite);
  }
  virtual void SetSelected(bool value);
  void OnClick() override;
};

class TabManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> tabs;
  int lastIndex = 0;
  engine::Ref<engine::GameObject> mainBg, newsBg;

  template <class V>
  void Fields(V& v) {
    v("tabs", tabs);
    v("mainBg", mainBg);
    v("newsBg", newsBg);
  }
  void ShowTab(int index);
  void ShowLastTab() { ShowTab(lastIndex); }
};

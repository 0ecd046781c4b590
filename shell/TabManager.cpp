/*
 * Passes a click on a tab button up to the nearest TabManager above it, which then updates
 * buttons, contents and backgrounds together.
 */
#include "shell/TabManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

ENGINE_COMPONENT(TabButton, "TabButton");
ENGINE_COMPONENT(TabManager, "TabManager");

namespace {
void SetActive(const engine::Ref<engine::GameObject>& ref, bool value) {
  if (engine::GameObject* g = ref.Get()) g->SetActive(value);
}
}  // namespace

void TabButton::SetSelected(bool value) {
  SetActive(selectedSprite, value);
  SetActive(unselectedSprite, !value);
}

void TabButton::OnClick() {
  if (!gameObject()->parent()) return;
  if (TabManager* m = gameObject()->parent()->GetComponentInParent<TabManager>()) m->ShowTab(index);
}

void TabManager::ShowTab(int index) {
  lastIndex = index;
  auto buttons = GetComponentsInChildren<TabButton>(true);
  // Buttons are matched by their position among the children, not by their index field, so the two
  // must agree.
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetSelected(static_cast<int>(i) == index);
  for (size_t i = 0; i < tabs.size(); ++i) SetActive(tabs[i], static_cast<int>(i) == index);
  // Tab 2 has its own background; the other tabs share mainBg.
  SetActive(mainBg, index != 2);
  SetActive(newsBg, index == 2);
}

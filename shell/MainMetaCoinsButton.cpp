/*
 * Replays the hint on a press that passes both guards, switching its object off first so that Show
 * starts from hidden.
 */
#include "shell/MainMetaCoinsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "shell/AnimatedPanels.h"

ENGINE_COMPONENT(MainMetaCoinsButton, "MainMetaCoinsButton");

void MainMetaCoinsButton::OnClick() {
  if (!MetaGuard() || !HighlightGuard()) return;
  AnimatedUI* h = hint.Get();
  if (!h) return;
  h->gameObject()->SetActive(false);
  h->Show();
}

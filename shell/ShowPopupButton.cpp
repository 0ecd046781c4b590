#include "shell/ShowPopupButton.h"

#include <any>

#include "engine/core/Template.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(ShowPopupButton, "ShowPopupButton");

void ShowPopupButton::OnClick() {
  // Outside a meta scene (or while it is busy) the button does nothing.
  if (!MetaGuard() || !HighlightGuard()) return;
  if (Screens* s = Screens::Instance()) s->ShowPopup(screenType, std::any{}, false);
}

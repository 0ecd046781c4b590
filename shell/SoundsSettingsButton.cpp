/*
 * Flips the sound switch on a click and sets the icon pair from SoundSheduler's state, on enabling
 * as well as after a click.
 */
#include "shell/SoundsSettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(SoundsSettingsButton, "SoundsSettingsButton");

void SoundsSettingsButton::ShowIcons(bool on) {
  if (engine::GameObject* off = soundOffIcon.Get()) off->SetActive(!on);
  if (engine::GameObject* o = soundOnIcon.Get()) o->SetActive(on);
}

void SoundsSettingsButton::OnEnable() {
  SoundSheduler* s = SoundSheduler::Instance();
  ShowIcons(s && s->SoundsEnabled());
}

void SoundsSettingsButton::OnClick() {
  SoundSheduler* s = SoundSheduler::Instance();
  if (!s) return;
  s->SetSoundsState(!s->SoundsEnabled());
  // Read back rather than assumed: without a profile sounds count as off, whatever was just set.
  ShowIcons(s->SoundsEnabled());
}

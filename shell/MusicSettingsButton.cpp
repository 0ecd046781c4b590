/*
 * Toggles music through the SoundSheduler singleton and mirrors the resulting state in two icons.
 */
#include "shell/MusicSettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(MusicSettingsButton, "MusicSettingsButton");

void MusicSettingsButton::ShowIcons(bool on) {
  if (engine::GameObject* off = musicOffIcon.Get()) off->SetActive(!on);
  if (engine::GameObject* o = musicOnIcon.Get()) o->SetActive(on);
}

void MusicSettingsButton::OnEnable() {
  SoundSheduler* s = SoundSheduler::Instance();
  // Without a SoundSheduler the off icon shows.
  ShowIcons(s && s->MusicEnabled());
}

void MusicSettingsButton::OnClick() {
  SoundSheduler* s = SoundSheduler::Instance();
  if (!s) return;
  s->SetMusicState(!s->MusicEnabled());
  // Reads the state back instead of assuming the change took effect.
  ShowIcons(s->MusicEnabled());
}

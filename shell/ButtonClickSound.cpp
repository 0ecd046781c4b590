/*
 * Plays the map button sound on each click, provided a sound scheduler exists.
 */
#include "shell/ButtonClickSound.h"

#include "engine/core/Template.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(ButtonClickSound, "ButtonClickSound");

void ButtonClickSound::OnClick() {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("map_button_snd", 1);
}

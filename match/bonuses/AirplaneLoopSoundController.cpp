/*
 * Starts and stops a looping audio source; Play needs sounds to be on, while Stop ignores that
 * setting, so a running loop can be ended after sounds are switched off.
 */
#include "match/bonuses/AirplaneLoopSoundController.h"

#include "engine/core/Template.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(AirplaneLoopSoundController, "AirplaneLoopSoundController");

void AirplaneLoopSoundController::Play() {
  SoundSheduler* s = SoundSheduler::Instance();
  engine::AudioSource* source = flyLoopAudioSource.Get();
  if (!s || !s->SoundsEnabled() || !source) return;
  source->loop = true;
  source->Play();
}

void AirplaneLoopSoundController::Stop() {
  if (engine::AudioSource* source = flyLoopAudioSource.Get()) source->Stop();
}

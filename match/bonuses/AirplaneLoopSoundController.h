// A piece's own looping sound (the colour bomb's spin): its audio source plays the loop while
// the piece asks, only when the player's sounds are on.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class AirplaneLoopSoundController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> flyLoopAudioSource;

  template <class V>
  void Fields(V& v) {
    v("flyLoopAudioSource", flyLoopAudioSource);
  }
  void Play();
  void Stop();
};

// The sound backend and the listener. Until OpenDevice succeeds every source plays into the
// recording sink, which is what headless runs and tests use; a window build calls OpenDevice
// once at start-up to hear the game through SDL_mixer, and keeps the recording sink (silently)
// when no device opens. Tests never need a sound device.
//
// Per Engine: the sinks, the listener and the device belong to the running Engine's audio
// service. A new Engine starts with an empty record, the listener at full volume and no device;
// when it goes, every voice stops and its device closes. Its record stays readable (without
// the clips) until the next Engine starts; OpenDevice without an Engine answers false.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioSink.h"
#include "engine/core/Service.h"

namespace engine {

class AudioSource;

class Audio {
 public:
  // Opens the sound device through SDL_mixer. False, logged, when it cannot (no device, no
  // driver): the recording sink stays.
  static bool OpenDevice();
  // Closes the device and goes back to the recording sink.
  static void CloseDevice();
  static bool DeviceOpen();
  static AudioSink& Sink();
  // The recording sink while no device is open, else nullptr.
  static RecordingAudioSink* Recording();
};

// The ear: one volume and one mute over every source. Sounds keep their timing while muted.
class AudioListener {
 public:
  static float Volume();
  static void SetVolume(float volume);  // clamped to [0, 1]
  static bool Mute();
  static void SetMute(bool mute);
  // Volume(), or 0 when muted.
  static float EffectiveVolume();
};

namespace detail {
// Adds the audio service to a new Engine's services: it syncs every source with the sink once a frame.
void AddAudioService(ServiceSet& set);

class AudioSystem {
 public:
  static void Register(AudioSource* s);
  static uint64_t NextVoiceId();
};
}  // namespace detail

}  // namespace engine

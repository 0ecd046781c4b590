// The sound backend and the listener. Until OpenDevice succeeds every source plays into the
// recording sink, which is what headless runs and tests use; a window build calls OpenDevice
// once at start-up to hear the game through SDL_mixer, and keeps the recording sink (silently)
// when no device opens. Tests never need a sound device.
//
// Per Engine: the first source (or the first Recording() call) of a new Engine empties the
// record; when the Engine goes, every voice stops and the listener is reset.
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
// The audio service of the running Engine: syncs every source with the sink once a frame.
std::unique_ptr<EngineService> MakeAudioService();

class AudioSystem {
 public:
  static void Register(AudioSource* s);
  static uint64_t NextVoiceId();
};
}  // namespace detail

}  // namespace engine

#include "engine/audio/Audio.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerSink.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"

namespace engine {

namespace {

struct State {
  RecordingAudioSink recording;
  std::unique_ptr<SdlMixerSink> device;
  float listenerVolume = 1;
  bool listenerMute = false;
  uint64_t nextVoice = 0;
  std::vector<Ref<AudioSource>> sources;
};
State& S() {
  static State s;
  return s;
}

void SyncAll() {
  auto& list = S().sources;
  size_t n = list.size();
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    if (AudioSource* s = list[i].Get()) s->Sync();
    else dead = true;
  }
  if (dead) std::erase_if(list, [](const Ref<AudioSource>& r) { return !r; });
}

// Syncs the sources with the sink in the Render phase: after LateUpdate, so volume changes
// made anywhere in the frame reach the sink in it. Each Engine starts with an empty record and
// stops every sound when it goes; the device itself belongs to the process.
class AudioService final : public EngineService {
 public:
  AudioService() {
    S().recording.Clear();
    S().sources.clear();
  }
  ~AudioService() override {
    Audio::Sink().StopAll();
    S().sources.clear();
    S().listenerVolume = 1;
    S().listenerMute = false;
    Audio::Sink().ListenerChanged();
  }
  void Step(Phase phase) override {
    if (phase == Phase::Render) SyncAll();
  }
};

}  // namespace

bool Audio::OpenDevice() {
  if (S().device) return true;
  std::string error;
  S().device = SdlMixerSink::Open(error);
  if (!S().device) {
    Log("No sound device (" + error + "); sounds are recorded, not heard");
    return false;
  }
  return true;
}

void Audio::CloseDevice() { S().device.reset(); }

bool Audio::DeviceOpen() { return S().device != nullptr; }

AudioSink& Audio::Sink() {
  if (S().device) return *S().device;
  return S().recording;
}

RecordingAudioSink* Audio::Recording() {
  if (S().device) return nullptr;
  return &S().recording;
}

float AudioListener::Volume() { return S().listenerVolume; }
void AudioListener::SetVolume(float volume) {
  S().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  Audio::Sink().ListenerChanged();
}
bool AudioListener::Mute() { return S().listenerMute; }
void AudioListener::SetMute(bool mute) {
  S().listenerMute = mute;
  Audio::Sink().ListenerChanged();
}
float AudioListener::EffectiveVolume() { return S().listenerMute ? 0.0f : S().listenerVolume; }

namespace detail {

std::unique_ptr<EngineService> MakeAudioService() { return std::make_unique<AudioService>(); }

void AudioSystem::Register(AudioSource* s) {
  if (Engine::Exists()) S().sources.emplace_back(s);
}

uint64_t AudioSystem::NextVoiceId() { return ++S().nextVoice; }

}  // namespace detail
}  // namespace engine

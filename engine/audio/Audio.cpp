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

// The sinks, the listener and the sources of one Engine.
struct AudioState {
  RecordingAudioSink recording;
  std::unique_ptr<SdlMixerSink> device;
  float listenerVolume = 1;
  bool listenerMute = false;
  uint64_t nextVoice = 0;
  std::vector<Ref<AudioSource>> sources;

  AudioSink& Sink() { return device ? static_cast<AudioSink&>(*device) : recording; }
};

// While no Engine runs: the last Engine's record, for a look afterwards (without its clips,
// which went with that Engine), and a listener that no Engine hears. A new Engine empties it.
AudioState& Idle() {
  static AudioState idle;
  return idle;
}

// The running Engine's sound, synced with the sink in the Render phase: after LateUpdate, so
// volume changes made anywhere in the frame reach the sink in it. Each Engine starts with an
// empty record, the listener at full volume and no device; when it goes, every voice stops and
// its device closes.
class AudioService final : public EngineService {
 public:
  AudioState state;

  AudioService() { Idle() = AudioState{}; }
  ~AudioService() override {
    state.Sink().StopAll();
    state.sources.clear();
    state.device.reset();
    state.recording.ReleaseClips();
    Idle() = AudioState{};
    Idle().recording = std::move(state.recording);
  }
  void Step(Phase phase) override {
    if (phase == Phase::Render) SyncAll();
  }

 private:
  void SyncAll() {
    auto& list = state.sources;
    size_t n = list.size();
    bool dead = false;
    for (size_t i = 0; i < n; ++i) {
      if (AudioSource* s = list[i].Get()) s->Sync();
      else dead = true;
    }
    if (dead) std::erase_if(list, [](const Ref<AudioSource>& r) { return !r; });
  }
};

AudioState& S() {
  auto* a = Engine::FindService<AudioService>();
  return a ? a->state : Idle();
}

}  // namespace

bool Audio::OpenDevice() {
  if (!Engine::FindService<AudioService>()) return false;  // no Engine to play in
  AudioState& a = S();
  if (a.device) return true;
  std::string error;
  a.device = SdlMixerSink::Open(error);
  if (!a.device) {
    Log("No sound device (" + error + "); sounds are recorded, not heard");
    return false;
  }
  return true;
}

void Audio::CloseDevice() { S().device.reset(); }

bool Audio::DeviceOpen() { return S().device != nullptr; }

AudioSink& Audio::Sink() { return S().Sink(); }

RecordingAudioSink* Audio::Recording() {
  AudioState& a = S();
  return a.device ? nullptr : &a.recording;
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

void AddAudioService(ServiceSet& set) { set.Add(std::make_unique<AudioService>(), ServiceSet::Steps::Yes); }

void AudioSystem::Register(AudioSource* s) {
  if (auto* a = Engine::FindService<AudioService>()) a->state.sources.emplace_back(s);
}

uint64_t AudioSystem::NextVoiceId() { return ++S().nextVoice; }

}  // namespace detail
}  // namespace engine

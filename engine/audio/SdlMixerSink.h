// Plays voices through SDL_mixer: one mixer channel per voice, clips loaded once per file.
// Silent clips (no file) and clips SDL_mixer cannot decode play nothing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSink.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerSink final : public AudioSink {
 public:
  // Opens the device; nullptr with a reason when it cannot.
  static std::unique_ptr<SdlMixerSink> Open(std::string& error);
  ~SdlMixerSink() override;

  void Apply(const AudioEvent& e) override;
  void StopAll() override;
  void ListenerChanged() override;

 private:
  SdlMixerSink() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(uint64_t voice);
  void ApplyVolume(int channel, float volume, bool muted);

  struct Live {
    uint64_t voice = 0;
    float volume = 1;
    bool muted = false;
  };
  std::map<std::string, Mix_Chunk*> chunks_;  // by path; null when undecodable
  std::map<int, Live> channels_;
  int channelCount_ = 0;
};

}  // namespace engine

// Where sound goes: SDL_mixer in a window build, else a sink that records every call so that
// headless runs and tests can read what would have been heard.
//
//   const auto& events = engine::Audio::Recording()->Events();
//   EXPECT_EQ(events[0].clip, "m3_match_snd");
//   EXPECT_FLOAT_EQ(events[0].volume, 0.7f);
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioEventKind { Play, Stop, Pause, UnPause, Volume };

// One thing a source asked of the sink. A voice is one playing of one clip.
struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  uint64_t voice = 0;
  std::string clip;        // clip name
  float volume = 1;        // source volume (x the one-shot scale); the listener is not applied
  bool muted = false;      // the source's mute
  bool loop = false;
  bool oneShot = false;    // from PlayOneShot
  bool found = false;      // a file backs the clip (false: silent)
  float pitch = 1;
  double time = 0;         // engine unscaled time of the call
  std::string source;      // name of the source's object
  AudioClipPtr clipData;   // the clip itself (the SDL sink needs its file)
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void Apply(const AudioEvent& e) = 0;
  // Stops every voice (the Engine went away or the backend changes); records nothing.
  virtual void StopAll() {}
  // The listener's volume or mute changed.
  virtual void ListenerChanged() {}
};

// Keeps the events in call order (the newest kMaxEvents; older ones are dropped so that long
// headless runs do not grow without end).
class RecordingAudioSink final : public AudioSink {
 public:
  static constexpr size_t kMaxEvents = 65536;

  void Apply(const AudioEvent& e) override;
  const std::deque<AudioEvent>& Events() const { return events_; }
  void Clear() { events_.clear(); }
  // Lets go of the clips the events hold (the record outlives its Engine).
  void ReleaseClips() {
    for (AudioEvent& e : events_) e.clipData.reset();
  }

  // Events of one kind, optionally only those of one clip.
  std::vector<AudioEvent> Of(AudioEventKind kind, std::string_view clip = {}) const;
  // Names of the clips started (Play events), in order.
  std::vector<std::string> PlayedNames() const;
  // How many times a clip was started.
  size_t PlayCount(std::string_view clip) const;

 private:
  std::deque<AudioEvent> events_;
};

}  // namespace engine

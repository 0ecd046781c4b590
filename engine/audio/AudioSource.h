// Plays clips: one main clip (Play, loop, Pause, Stop) and any number of overlapping one-shots
// (PlayOneShot, which leaves `clip` alone). Timing runs on engine unscaled time, so a paused
// game (time scale 0) does not hold sounds; a non-looping voice ends once its clip's length has
// passed (times |pitch|), whether or not a file backs the clip.
//
//   { "type": "AudioSource", "clip": "map_music_snd", "volume": 0.5, "loop": true }
//
//   source->PlayOneShot(engine::AudioClip::Get("m3_match_snd"), 0.7f);
//
// Disabling the component or its object stops it; enabling it again plays `clip` when
// playOnAwake is set. Changes to volume and mute reach voices already playing within the frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;  // speeds up the clock; SDL_mixer plays every clip at pitch 1
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
  }

  // Starts `clip` from the beginning (a playing or paused main clip is stopped first).
  // Nothing happens without a clip.
  void Play();
  // Plays a clip once at volume x volumeScale, over whatever plays; `clip` is untouched.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
  void PlayOneShot(std::string_view clipName, float volumeScale = 1) { PlayOneShot(AudioClip::Get(clipName), volumeScale); }
  // Stops the main clip and every one-shot.
  void Stop();
  // Holds every voice where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  void SetClip(std::string_view name) { clip = name.empty() ? nullptr : AudioClip::Get(name); }

  // A voice sounds: started, not paused, not yet at its end (or looping).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the main clip (within the loop when looping); 0 when it does not play.
  float time() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Once a frame: drops voices that ended and passes volume, mute and loop changes on.
  void Sync();

 private:
  struct Voice {
    uint64_t id = 0;
    AudioClipPtr clip;
    float volumeScale = 1;
    bool oneShot = false;
    bool loop = false;         // as last passed on
    bool startedLoop = false;  // started looping: the sink needs telling when it ends
    bool paused = false;
    float pitch = 1;           // as last passed on
    float sentVolume = 1;
    bool sentMute = false;
    double startedAt = 0;  // unscaled time the clock last started
    double offset = 0;     // clip seconds played before startedAt
  };
  double Elapsed(const Voice& v) const;
  bool Ended(const Voice& v) const;
  void Send(AudioEventKind kind, const Voice& v) const;
  void StartVoice(Voice v);

  std::vector<Voice> voices_;  // the main clip's voice, if any, is the one with oneShot false
};

}  // namespace engine

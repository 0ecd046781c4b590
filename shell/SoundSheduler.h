// All sound of the game: callers name a clip (SoundsResources) and a volume. The same name is
// not started again within 0.1 s of game time; effects play at the volume x 0.7 on a pool of
// sources, music loops on one source. The player's sound and music switches live in the
// profile's settings (sent to the server when changed); without a profile both count as off.
//
//   SoundSheduler::Instance()->PlayOneShotSound("map_button_snd", 1);
//   SoundSheduler::Instance()->PlayAmbientSound("map_music_snd", 1, false);
//
// One-shots leave their source's clip unset, so they cannot be stopped by name; loops and
// music can. Music names stay listed (for pausing and resuming) until a stop finds their source.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "shell/Singleton.h"

namespace engine {
class AudioSource;
}

class SoundSheduler : public Singleton<SoundSheduler> {
 public:
  static constexpr float repeatGuardSeconds = 0.1f;
  static constexpr float effectsVolumeFactor = 0.7f;

  engine::Ref<engine::AudioSource> ambientAudioSource;
  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  template <class V>
  void Fields(V& v) {
    v("ambientAudioSource", ambientAudioSource);
    v("audioSources", audioSources);
  }

  void PlayOneShotSound(const std::string& soundName, float volume);
  void PlayLoopSound(const std::string& soundName, float volume);
  void PlayAmbientSound(const std::string& soundName, float volume, bool fromStateSetter);
  void PlaySound(const std::string& soundName, float volume, bool isAmbient, bool isLoop, bool fromStateSetter);
  // After `delay` seconds; `unique` has no effect.
  void PlayOneShotWithDelay(const std::string& soundName, float delay, float volume, bool unique);
  // Pauses the source of the name (continueOnSoundEnable), or stops it, resets it and forgets
  // the name as music.
  void StopSound(const std::string& soundName, bool continueOnSoundEnable);
  // After `delay` seconds stops and resets the source of the name; the name stays listed.
  void StopSoundWithDelay(const std::string& soundName, float delay);
  bool MusicIsPlaying(const std::string& soundName) const;
  bool SoundsEnabled() const;
  bool MusicEnabled() const;
  void SetSoundsState(bool enabled);
  void SetMusicState(bool enabled);
  // The volume of the source playing the name, 1 when none does.
  float GetSoundVolume(const std::string& soundName) const;
  engine::AudioSource* GetAudioSourceBySoundName(const std::string& soundName) const;
  engine::AudioSource* GetOrCreateEmptySource();
  // The app gained or lost focus (the backend's focus events and a press while unfocused).
  void ApplicationFocus(bool hasFocus);

  // The music meant to play, in the order first asked for.
  std::vector<std::string> activeAmbientSounds;
  // Game time of the last start of each name.
  std::map<std::string, double> soundsTime;
  bool applicationOnFocus = true;
  // While set, regaining focus does not resume music (a playing ad).
  bool adInProcess = false;

  void Update() override;

 protected:
  void SingletonAwake() override;
  void OnDestroy() override;

 private:
  void PlayClip(const engine::AudioClipPtr& clip, float volume, bool loopNeed);
  void PlayAmbientClip(const engine::AudioClipPtr& clip, float volume);
  void AudioSourceStopAndReset(engine::AudioSource* source);
  void ResumeMusic();
  void PauseMusic();
  engine::Task OneShotAfter(std::string soundName, float delay, float volume);
  engine::Task StopAfter(std::string soundName, float delay);
};

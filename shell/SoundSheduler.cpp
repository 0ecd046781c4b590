/*
 * Plays sounds by name: effects and loops on a growing pool of sources, music on one ambient
 * source. The play calls all end in PlaySound, which finds the clip, notes wanted music and drops
 * quick repeats before choosing a source. activeAmbientSounds holds the music that is wanted even
 * while silent, and PauseMusic and ResumeMusic walk it when focus or the music switch changes.
 * Playback starts only with application focus, a profile and the matching switch on.
 */
#include "shell/SoundSheduler.h"

#include "shell/UIUtils.h"

#include <algorithm>

#include "client/UserDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Input.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "shell/SoundsResources.h"
#include "shell/SoundsUtils.h"

ENGINE_COMPONENT(SoundSheduler, "SoundSheduler");

namespace {
bool HasProfile() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile();
}
}  // namespace

void SoundSheduler::SingletonAwake() {
  // Subscribed with this as owner, so that OnDestroy can remove it; the handler would otherwise
  // run on a destroyed object.
  engine::EventBus<engine::ApplicationFocusEvent>::Subscribe(
      [this](const engine::ApplicationFocusEvent& e) { ApplicationFocus(e.hasFocus); }, this);
  // A source that is already set is kept. The one made here stays silent until PlayAmbientClip
  // starts it.
  if (!ambientAudioSource) {
    engine::GameObject* g = engine::GameObject::Create("AmbientAudioSource", transform());
    auto* s = g->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->loop = true;
    ambientAudioSource = s;
  }
}

void SoundSheduler::OnDestroy() { engine::EventBus<engine::ApplicationFocusEvent>::UnsubscribeOwner(this); }

void SoundSheduler::PlayOneShotSound(const std::string& soundName, float volume) {
  PlaySound(soundName, volume, false, false, false);
}

void SoundSheduler::PlayLoopSound(const std::string& soundName, float volume) {
  PlaySound(soundName, volume, false, true, false);
}

void SoundSheduler::PlayAmbientSound(const std::string& soundName, float volume, bool fromStateSetter) {
  PlaySound(soundName, volume, true, false, fromStateSetter);
}

void SoundSheduler::PlaySound(const std::string& soundName, float volume, bool isAmbient, bool isLoop,
                              bool fromStateSetter) {
  auto resources = SoundsResources::Instance();
  engine::AudioClipPtr clip = resources ? resources->FindClip(soundName) : nullptr;
  if (!clip) {
    engine::AudioClip::ReportMissing(soundName);
    return;
  }
  // Music that is refused below still counts as wanted.
  if (isAmbient &&
      std::find(activeAmbientSounds.begin(), activeAmbientSounds.end(), soundName) == activeAmbientSounds.end())
    activeAmbientSounds.push_back(soundName);
  double now = engine::Time::GameTime();
  auto last = soundsTime.find(soundName);
  double lastStart = last == soundsTime.end() ? 0.0 : last->second;
  if (now - lastStart < repeatGuardSeconds) return;
  // Only accepted starts are recorded, so refused repeats do not prolong the wait. With a guard of
  // 0.1, a start at 1.00 refuses one at 1.05 but lets one at 1.12 through.
  soundsTime[soundName] = now;
  // ResumeMusic passes back a volume read from the source, which already includes the factor. With
  // a factor of 0.5, music asked for at 0.8 sits at 0.4 and must resume at 0.4, not 0.2.
  if (!fromStateSetter) volume *= effectsVolumeFactor;
  if (isAmbient) PlayAmbientClip(clip, volume);
  else PlayClip(clip, volume, isLoop);
}

void SoundSheduler::PlayAmbientClip(const engine::AudioClipPtr& clip, float volume) {
  engine::AudioSource* music = ambientAudioSource.Get();
  if (!music) return;
  // The source is set up even while music is off, so that GetSoundVolume can later find the volume
  // through the clip's name.
  music->clip = clip;
  music->volume = volume;
  music->loop = true;
  if (MusicEnabled()) music->Play();
}

engine::AudioSource* SoundSheduler::GetOrCreateEmptySource() {
  // A source is free when it has no clip and is silent. Loops hold their clip, so a paused loop is
  // not handed out; destroyed sources are skipped.
  for (auto& r : audioSources)
    if (engine::AudioSource* s = r.Get(); s && !s->clip && !s->isPlaying()) return s;
  engine::GameObject* g = engine::GameObject::Create("AudioSource", transform());
  auto* s = g->AddComponent<engine::AudioSource>();
  s->playOnAwake = false;
  audioSources.emplace_back(s);
  return s;
}

void SoundSheduler::PlayClip(const engine::AudioClipPtr& clip, float volume, bool loopNeed) {
  engine::AudioSource* source = GetOrCreateEmptySource();
  source->volume = volume;
  // Unlike music, an effect or loop refused here is not remembered, so turning sounds on later
  // does not start it.
  if (!SoundsEnabled()) return;
  source->loop = loopNeed;
  if (loopNeed) {
    source->clip = clip;
    source->Play();
  } else {
    // The clip stays unset so the source is free again once this one-shot is silent.
    source->PlayOneShot(clip);
  }
}

void SoundSheduler::PlayOneShotWithDelay(const std::string& soundName, float delay, float volume, bool) {
  StartCoroutine(OneShotAfter(soundName, delay, volume));
}

// The name is taken by value because the coroutine outlives the caller's string. Focus and the
// sound switch are checked when the delay ends, not when it begins.
engine::Task SoundSheduler::OneShotAfter(std::string soundName, float delay, float volume) {
  co_await engine::WaitForSeconds(delay);
  PlayOneShotSound(soundName, volume);
}

// Searches the pool from the newest source back, then the ambient one. One-shots are never found,
// as their source has no clip, so StopSound cannot cut them off.
engine::AudioSource* SoundSheduler::GetAudioSourceBySoundName(const std::string& soundName) const {
  for (auto it = audioSources.rbegin(); it != audioSources.rend(); ++it)
    if (engine::AudioSource* s = it->Get(); s && s->clip && s->clip->name == soundName) return s;
  if (engine::AudioSource* music = ambientAudioSource.Get(); music && music->clip && music->clip->name == soundName)
    return music;
  return nullptr;
}

void SoundSheduler::AudioSourceStopAndReset(engine::AudioSource* source) {
  source->Stop();
  // Clearing the clip is what returns a pool source to GetOrCreateEmptySource.
  source->clip = nullptr;
  source->loop = false;
}

void SoundSheduler::StopSound(const std::string& soundName, bool continueOnSoundEnable) {
  engine::AudioSource* source = GetAudioSourceBySoundName(soundName);
  if (!source) return;
  if (continueOnSoundEnable) {
    // A pause keeps both the clip and the name in activeAmbientSounds, which ResumeMusic needs;
    // the full stop below gives up both.
    source->Pause();
    return;
  }
  std::erase(activeAmbientSounds, soundName);
  AudioSourceStopAndReset(source);
}

void SoundSheduler::StopSoundWithDelay(const std::string& soundName, float delay) {
  StartCoroutine(StopAfter(soundName, delay));
}

engine::Task SoundSheduler::StopAfter(std::string soundName, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (engine::AudioSource* source = GetAudioSourceBySoundName(soundName)) AudioSourceStopAndReset(source);
}

// Answers from the list of wanted music, so it is also true while that music is paused or switched
// off.
bool SoundSheduler::MusicIsPlaying(const std::string& soundName) const {
  return std::find(activeAmbientSounds.begin(), activeAmbientSounds.end(), soundName) != activeAmbientSounds.end();
}

bool SoundSheduler::SoundsEnabled() const {
  return applicationOnFocus && HasProfile() && UserDataManager::Settings().SoundEnabled == 1;
}

bool SoundSheduler::MusicEnabled() const {
  return applicationOnFocus && HasProfile() && UserDataManager::Settings().MusicEnabled == 1;
}

void SoundSheduler::SetSoundsState(bool enabled) {
  if (!HasProfile()) {
    engine::Log("SoundSheduler: no profile yet; the sound switch is not changed");
    return;
  }
  UserSettings settings = UserDataManager::Settings();
  settings.SoundEnabled = enabled ? 1 : 0;
  UserDataManager::SetSettings(settings);
  UserDataManager::Instance()->SendUserSettings();
}

void SoundSheduler::SetMusicState(bool enabled) {
  if (!HasProfile()) {
    engine::Log("SoundSheduler: no profile yet; the music switch is not changed");
    return;
  }
  UserSettings settings = UserDataManager::Settings();
  int value = enabled ? 1 : 0;
  // An unchanged value ends here, so nothing is sent and running music is not restarted.
  if (settings.MusicEnabled == value) return;
  settings.MusicEnabled = value;
  // Must come before ResumeMusic, since PlayAmbientClip asks MusicEnabled, which reads the
  // settings again.
  UserDataManager::SetSettings(settings);
  UserDataManager::Instance()->SendUserSettings();
  if (enabled && applicationOnFocus) ResumeMusic();
  else PauseMusic();
}

float SoundSheduler::GetSoundVolume(const std::string& soundName) const {
  engine::AudioSource* source = GetAudioSourceBySoundName(soundName);
  // Falls back to full volume when no source holds the clip.
  return source ? source->volume : 1.0f;
}

void SoundSheduler::ResumeMusic() {
  std::vector<std::string> names = activeAmbientSounds;
  for (const std::string& n : names) PlaySound(n, GetSoundVolume(n), true, false, true);
}

void SoundSheduler::PauseMusic() {
  // Walks a copy, so the loop stays valid even if a call inside it changes activeAmbientSounds.
  std::vector<std::string> names = activeAmbientSounds;
  for (const std::string& n : names) StopSound(n, true);
}

void SoundSheduler::ApplicationFocus(bool hasFocus) {
  // Set before anything else, because MusicEnabled reads it.
  applicationOnFocus = hasFocus;
  if (!HasProfile()) return;
  // While adInProcess is set, even a regained focus leaves the music paused.
  if (applicationOnFocus && MusicEnabled() && !adInProcess) ResumeMusic();
  else PauseMusic();
}

void SoundSheduler::Update() {
  if (!applicationOnFocus) {
    // A press is taken as proof of focus, so sound comes back even without a focus event.
    if (UIUtils::PressedThisFrame()) ApplicationFocus(true);
  }
  SoundsUtils::MatchTimerUpdate();
}

/*
 * Plays clips as voices, each with its own clock, and tells the audio sink about them through
 * events. Whether a voice has ended is worked out from that clock and the clip's length, not asked
 * of the sink, so timing is the same with any sink. Play and PlayOneShot fill in a voice and pass
 * it to StartVoice; Sync later compares the voices with the public fields and sends what changed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace engine {

ENGINE_COMPONENT(AudioSource, "AudioSource");

namespace {
constexpr double kEndSlack = 1e-6;  // 60 frames of 1/60 s must reach a 1 s clip's end
double Now() { return Time::UnscaledTime(); }
}  // namespace

double AudioSource::Elapsed(const Voice& v) const {
  if (v.paused) return v.offset;
  // With offset 0.5, started 2 s ago at pitch 1.5, this gives 3.5. A negative pitch moves the
  // clock forward as well.
  return v.offset + (Now() - v.startedAt) * std::fabs(v.pitch);
}

bool AudioSource::Ended(const Voice& v) const {
  // A paused voice has not ended, however long it is held, so UnPause can still find it.
  if (v.loop || v.paused) return false;
  return Elapsed(v) >= static_cast<double>(v.clip->length) - kEndSlack;
}

void AudioSource::Send(AudioEventKind kind, const Voice& v) const {
  AudioEvent e;
  e.kind = kind;
  e.voice = v.id;
  e.clip = v.clip->name;
  e.volume = v.sentVolume;
  e.muted = v.sentMute;
  e.loop = v.loop;
  e.oneShot = v.oneShot;
  e.found = v.clip->found;
  e.pitch = v.pitch;
  e.time = Now();
  e.source = gameObject() ? gameObject()->name : std::string();
  e.clipData = v.clip;
  Audio::Sink().Apply(e);
}

// Callers set the clip, loop flags, one-shot flag and scale; the rest is filled in here. The clip
// must not be null, because Ended and Send dereference it.
void AudioSource::StartVoice(Voice v) {
  std::erase_if(voices_, [this](const Voice& old) { return Ended(old); });
  v.id = detail::AudioSystem::NextVoiceId();
  v.pitch = pitch;
  v.sentVolume = volume * v.volumeScale;
  v.sentMute = mute;
  v.startedAt = Now();
  voices_.push_back(v);
  Send(AudioEventKind::Play, voices_.back());
}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log("Can't play a disabled audio source on '" + name() + "'");
    return;
  }
  // At most one voice is not a one-shot, because this loop removes the former one before a new one
  // is added; one-shots play on.
  for (auto it = voices_.begin(); it != voices_.end(); ++it)
    if (!it->oneShot) {
      if (!Ended(*it)) Send(AudioEventKind::Stop, *it);
      voices_.erase(it);
      break;
    }
  Voice v;
  v.clip = clip;
  v.loop = v.startedLoop = loop;
  StartVoice(std::move(v));
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) {
    Log("PlayOneShot without a clip on '" + name() + "'");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log("Can't play a disabled audio source on '" + name() + "'");
    return;
  }
  Voice v;
  v.clip = std::move(oneShot);
  v.oneShot = true;
  v.volumeScale = volumeScale;
  StartVoice(std::move(v));
}

void AudioSource::Stop() {
  for (const Voice& v : voices_)
    if (!Ended(v)) Send(AudioEventKind::Stop, v);
  voices_.clear();
}

void AudioSource::Pause() {
  for (Voice& v : voices_) {
    if (v.paused || Ended(v)) continue;
    // Must come before paused is set: from then on Elapsed returns the stored offset, and the time
    // since startedAt would be lost.
    v.offset = Elapsed(v);
    v.paused = true;
    Send(AudioEventKind::Pause, v);
  }
}

void AudioSource::UnPause() {
  for (Voice& v : voices_) {
    if (!v.paused) continue;
    v.paused = false;
    // Restarts the clock from now, so the time spent paused does not count.
    v.startedAt = Now();
    Send(AudioEventKind::UnPause, v);
  }
}

bool AudioSource::isPlaying() const {
  return std::any_of(voices_.begin(), voices_.end(), [this](const Voice& v) { return !v.paused && !Ended(v); });
}

bool AudioSource::isPaused() const {
  // With several voices this can be true together with isPlaying, for example when a one-shot
  // starts after Pause.
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.paused; });
}

float AudioSource::time() const {
  for (const Voice& v : voices_) {
    if (v.oneShot) continue;
    if (Ended(v)) return 0;
    double e = Elapsed(v);
    double len = v.clip->length;
    // 7.5 s into a looping 3 s clip reads as 1.5. The length check keeps fmod from dividing by
    // zero.
    if (v.loop && len > 0) e = std::fmod(e, len);
    return static_cast<float>(std::min(e, len));
  }
  return 0;
}

void AudioSource::Sync() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Ended(*it)) {
      // A voice that started looping keeps sounding in the sink unless told.
      if (it->startedLoop) Send(AudioEventKind::Stop, *it);
      it = voices_.erase(it);
      continue;
    }
    Voice& v = *it;
    bool wantLoop = !v.oneShot && loop;
    if (v.pitch != pitch || v.loop != wantLoop) {
      // Banks the time played at the old pitch before the new one applies. Without this, 2 s
      // played at pitch 1 would jump to 4 s on a change to pitch 2.
      double e = Elapsed(v);
      // Turning the loop off lets the current round finish.
      if (v.loop && !wantLoop && v.clip->length > 0) e = std::fmod(e, static_cast<double>(v.clip->length));
      v.offset = e;
      v.startedAt = Now();
      v.pitch = pitch;
      v.loop = wantLoop;
    }
    float want = volume * v.volumeScale;
    // Compares with what was last sent, so an unchanged voice sends nothing.
    if (v.sentVolume != want || v.sentMute != mute) {
      v.sentVolume = want;
      v.sentMute = mute;
      Send(AudioEventKind::Volume, v);
    }
    ++it;
  }
}

void AudioSource::Awake() { detail::AudioSystem::Register(this); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine

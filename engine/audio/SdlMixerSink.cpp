/*
 * Carries out audio events on SDL_mixer channels. Play loads or reuses a decoded chunk, takes a
 * free channel and notes which voice has it; later events look that channel up by voice id. The
 * source's volume and mute are kept per channel so that a listener change can be applied without a
 * new event. An event's pitch is not used.
 */
#include "engine/audio/SdlMixerSink.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
}  // namespace

std::unique_ptr<SdlMixerSink> SdlMixerSink::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // Undoes the step above, so a failed Open leaves no audio subsystem reference behind.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Without Ogg support .wav files still play.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log(std::string("SDL_mixer has no Ogg support: ") + Mix_GetError());
  // The constructor is private, which std::make_unique could not call.
  std::unique_ptr<SdlMixerSink> sink(new SdlMixerSink());
  sink->channelCount_ = Mix_AllocateChannels(kFirstChannels);
  return sink;
}

SdlMixerSink::~SdlMixerSink() {
  // After SDL_Quit the device is gone already; the chunks go with the process.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
  // Channels stop before their chunks are freed, and the chunks are freed before the device
  // closes.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerSink::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
  if (!chunk) Log("Sound file '" + clip.path + "' does not decode: " + Mix_GetError());
  // A null chunk is stored too, so a file that does not decode is tried and logged once.
  chunks_.emplace(clip.path, chunk);
  return chunk;
}

// Clears out finished channels while searching, so a late Stop for an ended voice cannot hit a
// newer one on the same channel. Returns -1 when the voice has no channel.
int SdlMixerSink::ChannelOf(uint64_t voice) {
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (!Mix_Playing(it->first) && !Mix_Paused(it->first)) {
      it = channels_.erase(it);  // ended on its own; the channel may serve another voice
      continue;
    }
    if (it->second.voice == voice) return it->first;
    ++it;
  }
  return -1;
}

void SdlMixerSink::ApplyVolume(int channel, float volume, bool muted) {
  float v = muted ? 0.0f : volume * AudioListener::EffectiveVolume();
  // SDL_mixer takes whole steps from 0 to 128, so 0.5 becomes 64; the clamp keeps the product of
  // both volumes in range.
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlMixerSink::Apply(const AudioEvent& e) {
  if (e.kind == AudioEventKind::Play) {
    if (!e.clipData || !e.clipData->found) return;
    Mix_Chunk* chunk = ChunkFor(*e.clipData);
    if (!chunk) return;
    // For SDL_mixer, -1 repeats without end and 0 plays once.
    int loops = e.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 && channelCount_ < kMaxChannels) {
      // Grows when no channel is free, from 32 through 64 and 128 to the limit of 256, then tries
      // once more.
      channelCount_ = Mix_AllocateChannels(std::min(channelCount_ * 2, kMaxChannels));
      channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) return;  // every channel busy: this one stays silent
    // Replaces any entry left by a finished voice on this channel.
    channels_[channel] = Live{e.voice, e.volume, e.muted};
    ApplyVolume(channel, e.volume, e.muted);
    return;
  }
  int channel = ChannelOf(e.voice);
  // Normal for silent clips, voices that got no channel and voices that have already ended.
  if (channel < 0) return;
  switch (e.kind) {
    case AudioEventKind::Stop:
      Mix_HaltChannel(channel);
      channels_.erase(channel);
      break;
    case AudioEventKind::Pause: Mix_Pause(channel); break;
    case AudioEventKind::UnPause: Mix_Resume(channel); break;
    case AudioEventKind::Volume:
      channels_[channel].volume = e.volume;
      channels_[channel].muted = e.muted;
      ApplyVolume(channel, e.volume, e.muted);
      break;
    case AudioEventKind::Play: break;
  }
}

void SdlMixerSink::StopAll() {
  Mix_HaltChannel(-1);
  channels_.clear();
}

void SdlMixerSink::ListenerChanged() {
  for (auto& [channel, live] : channels_) ApplyVolume(channel, live.volume, live.muted);
}

}  // namespace engine

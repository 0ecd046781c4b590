/*
 * Keeps a bounded history of audio events and answers queries by scanning it from oldest to
 * newest, returning copies.
 */
#include "engine/audio/AudioSink.h"

namespace engine {

void RecordingAudioSink::Apply(const AudioEvent& e) {
  events_.push_back(e);
  events_.back().clipData = nullptr;  // the record keeps names, not clip data
  while (events_.size() > kMaxEvents) events_.pop_front();
}

std::vector<AudioEvent> RecordingAudioSink::Of(AudioEventKind kind, std::string_view clip) const {
  // An empty clip name here matches all clips, unlike in PlayCount, where it is compared like any
  // other name.
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : events_)
    if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
  return out;
}

std::vector<std::string> RecordingAudioSink::PlayedNames() const {
  std::vector<std::string> out;
  for (const AudioEvent& e : events_)
    if (e.kind == AudioEventKind::Play) out.push_back(e.clip);
  return out;
}

size_t RecordingAudioSink::PlayCount(std::string_view clip) const {
  size_t n = 0;
  // Silent clips count too, since found is not looked at; events already dropped do not.
  for (const AudioEvent& e : events_)
    if (e.kind == AudioEventKind::Play && e.clip == clip) ++n;
  return n;
}

}  // namespace engine

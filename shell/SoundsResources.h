// The game's sound clips by name: only names listed here can be played. A listed clip plays
// content/sounds/NAME.wav (or .ogg) when present and is silent otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "shell/ResourcesManager.h"

class SoundsResources : public ResourcesManager<SoundsResources> {
 public:
  // Clip names ("audioSource" in the file).
  std::vector<std::string> audioSource;

  template <class V>
  void Fields(V& v) {
    v("audioSource", audioSource);
  }

  // The first clip of that exact name; nullptr when none is listed.
  engine::AudioClipPtr FindClip(std::string_view soundName) const;
};

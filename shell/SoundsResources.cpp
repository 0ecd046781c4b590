/*
 * Resolves a clip name by an exact, case-sensitive scan of the listed names, in list order.
 */
#include "shell/SoundsResources.h"

SHELL_SETTINGS_ASSET(SoundsResources, "SoundsResources");

engine::AudioClipPtr SoundsResources::FindClip(std::string_view soundName) const {
  for (const std::string& n : audioSource)
    if (n == soundName) return engine::AudioClip::Get(n);
  return nullptr;
}

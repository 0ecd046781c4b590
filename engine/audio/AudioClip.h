// A sound by name: content/sounds/NAME.wav, else NAME.ogg. The length comes from the file's
// header when there is one, else it is kDefaultLength, so a silent (missing) sound still plays
// for a while and isPlaying times out the same way headless as in a window.
//
//   std::shared_ptr<const engine::AudioClip> c = engine::AudioClip::Get("m3_match_snd");
//   if (!c->found) ...  // silent: no file (the sink still records it)
//
// The cache and the folder belong to the running Engine (a new Engine starts empty, with the
// default folder); Get and SetFolder need one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace engine {

struct AudioClip {
  static constexpr float kDefaultLength = 1.0f;

  std::string name;
  float length = kDefaultLength;  // seconds
  bool found = false;             // a readable file backs it
  std::string path;               // the file, when found
  int frequency = 0;              // samples per second, when found
  int channels = 0;

  // The clip for a name, looked up once and cached; never null. A name that is empty or not a
  // safe relative path ("../x") is a silent clip (logged once).
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  // Logs "sound missing: NAME" the first time a name is reported (a listed name without a file
  // is reported by Get).
  static void ReportMissing(std::string_view name);
  // A clip that no file backs, for generated sounds and tests; not cached.
  static std::shared_ptr<const AudioClip> Silent(std::string name, float length = kDefaultLength);
  // Folder the sounds come from; default ContentPath()/sounds. Clears the cache.
  static void SetFolder(std::string folder);
  static std::string Folder();
  static void ClearCache();
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

namespace engine::json {
// A clip field is its name in templates; null or "" is no clip.
template <>
struct Codec<AudioClipPtr> {
  static void Read(const Json& j, AudioClipPtr& out) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) Expected("a sound name", j);
    const std::string& name = j.get_ref<const std::string&>();
    out = name.empty() ? nullptr : AudioClip::Get(name);
  }
  static Json Write(const AudioClipPtr& c) { return c ? Json(c->name) : Json(nullptr); }
};
}  // namespace engine::json

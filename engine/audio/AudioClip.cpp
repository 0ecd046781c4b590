/*
 * Turns a sound name into a clip description by reading a few header fields of a WAV or Ogg file;
 * no samples are decoded. Get asks the cache first and otherwise calls Load, which picks a file
 * and hands it to ReadWav or ReadOgg. Those readers return nullopt for input they cannot follow,
 * and Load then returns a silent clip of default length instead of failing. Cache, folder and
 * missing-name list live in one engine service, so they share its lifetime.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace engine {

namespace {

// The running Engine's clips: the folder and every clip loaded so far.
class ClipService final : public EngineService {
 public:
  std::string folder;  // "" = ContentPath()/sounds
  // Holds silent clips for failed lookups too; std::less<> allows a search by string_view without
  // building a string.
  std::map<std::string, AudioClipPtr, std::less<>> cache;
  std::set<std::string, std::less<>> missing;  // names already logged as missing
};
ClipService& S() { return Engine::GetService<ClipService>(); }

// Little-endian: bytes 44 AC 00 00 (hex) give 44100. The top byte is widened to unsigned first,
// since shifting a promoted int by 24 could run into its sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int64_t I64(const unsigned char* p) {
  uint64_t v = 0;
  // Goes from the highest byte down, so p[0] ends up lowest; eight FF bytes give -1, which ReadOgg
  // relies on.
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<int64_t>(v);
}

struct Header {
  float length = 0;
  int frequency = 0;
  int channels = 0;
};

// RIFF/WAVE: the "fmt " chunk gives the byte rate, the "data" chunk's size the length.
std::optional<Header> ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return std::nullopt;
  uint32_t byteRate = 0;
  Header h;
  for (;;) {
    unsigned char chunk[8];
    // Also the way out for a file that ends before a data chunk turns up.
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
    uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      h.channels = U16(fmt + 2);
      h.frequency = static_cast<int>(U32(fmt + 4));
      byteRate = U32(fmt + 8);
      // Chunks are padded to an even length, and 16 bytes are already read: a size of 18 skips 2
      // more, a size of 17 skips 1 plus the pad byte.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format chunk has to come before the data, as the division below needs a nonzero byte
      // rate.
      if (byteRate == 0) return std::nullopt;
      uint64_t dataSize = size;
      // Streamed files leave the size open: the rest of the file is the data.
      if (size == 0xFFFFFFFFu || size == 0) {
        auto here = in.tellg();
        in.seekg(0, std::ios::end);
        dataSize = static_cast<uint64_t>(in.tellg() - here);
      }
      // At 176400 bytes per second (44100 Hz, stereo, 16 bit), 88200 bytes last 0.5 s.
      h.length = static_cast<float>(static_cast<double>(dataSize) / byteRate);
      return h;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
    if (!in) return std::nullopt;
  }
}

// Ogg Vorbis or Opus: the identification header gives the rate, the last page's granule
// position the number of samples.
std::optional<Header> ReadOgg(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> head(4096);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
  // A page header is 27 bytes plus a table whose entry count is in byte 26; with one entry the
  // first packet starts at 28.
  size_t packet = 27 + head[26];
  // 19 bytes cover the fields read below for both codecs.
  if (packet + 19 > head.size()) return std::nullopt;
  const unsigned char* p = head.data() + packet;
  Header h;
  double samplesPerSecond = 0;
  int64_t preSkip = 0;
  if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
    h.channels = p[11];
    h.frequency = static_cast<int>(U32(p + 12));
    samplesPerSecond = h.frequency;
  } else if (std::memcmp(p, "OpusHead", 8) == 0) {
    h.channels = p[9];
    // Samples the decoder drops at the start; the granule position counts them, so they come off
    // the length.
    preSkip = U16(p + 10);
    h.frequency = 48000;  // Opus granules always count 48 kHz samples
    samplesPerSecond = 48000;
  } else {
    return std::nullopt;
  }
  if (samplesPerSecond <= 0) return std::nullopt;

  // A file shorter than the head buffer leaves the stream in a failed state, and the seek would
  // then do nothing.
  in.clear();
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // An Ogg page is smaller than 64 KiB, so this much of the end has room for the whole last page.
  std::streamoff tail = std::min<std::streamoff>(size, 256 * 1024);
  std::vector<unsigned char> end(static_cast<size_t>(tail));
  in.seekg(size - tail);
  if (!in.read(reinterpret_cast<char*>(end.data()), tail)) return std::nullopt;
  // Starts where the shortest page header could still fit and walks back, so the first match is
  // the last page. The break at 0 comes before the decrement, which would wrap the unsigned index.
  for (size_t i = end.size() >= 27 ? end.size() - 27 : 0;; --i) {
    if (end.size() >= 27 && std::memcmp(end.data() + i, "OggS", 4) == 0 && end[i + 4] == 0) {
      int64_t granule = I64(end.data() + i + 6);
      // A position of -1 marks a page on which no packet ends, so the search goes on to an earlier
      // page.
      if (granule >= 0) {
        // Opus example: granule 96312 with a pre-skip of 312 leaves 96000 samples, or 2 s.
        h.length = static_cast<float>(static_cast<double>(std::max<int64_t>(0, granule - preSkip)) / samplesPerSecond);
        return h;
      }
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

AudioClipPtr Load(std::string_view name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  if (!IsSafeRelativePath(name)) {
    Log("Sound name '" + std::string(name) + "' is not a plain file name; it stays silent");
    return clip;
  }
  std::string base = Paths::Join(AudioClip::Folder(), name);
  // The order decides: a .wav hides an .ogg of the same name, even when the .wav turns out to be
  // unreadable.
  for (const char* ext : {".wav", ".ogg"}) {
    std::string path = base + ext;
    if (!Paths::FileExists(path)) continue;
    std::optional<Header> h = std::string_view(ext) == ".wav" ? ReadWav(path) : ReadOgg(path);
    if (!h) {
      Log("Sound file '" + path + "' is unreadable; it stays silent");
      return clip;
    }
    clip->found = true;
    clip->path = path;
    clip->length = h->length;
    clip->frequency = h->frequency;
    clip->channels = h->channels;
    return clip;
  }
  AudioClip::ReportMissing(name);
  return clip;
}

}  // namespace

AudioClipPtr AudioClip::Get(std::string_view name) {
  auto& cache = S().cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  AudioClipPtr clip = Load(name);
  // Failures are stored as well, so a bad name costs one file lookup and one log line until the
  // cache is cleared.
  cache.emplace(std::string(name), clip);
  return clip;
}

AudioClipPtr AudioClip::Silent(std::string name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = length < 0 ? 0 : length;
  return clip;
}

void AudioClip::ReportMissing(std::string_view name) {
  auto& missing = S().missing;
  // Neither SetFolder nor ClearCache empties this set, so a name stays quiet after its first
  // report.
  if (missing.find(name) != missing.end()) return;
  missing.emplace(name);
  Log("sound missing: " + std::string(name));
}

void AudioClip::SetFolder(std::string folder) {
  S().folder = std::move(folder);
  // Cached clips carry paths from the former folder; clips already handed out live on through
  // their shared pointers.
  S().cache.clear();
}

std::string AudioClip::Folder() {
  auto* s = Engine::FindService<ClipService>();
  // The condition reads as (no service or empty folder), so the default folder is also the answer
  // without a service.
  return !s || s->folder.empty() ? Paths::Join(Paths::ContentPath(), "sounds") : s->folder;
}

void AudioClip::ClearCache() {
  if (auto* s = Engine::FindService<ClipService>()) s->cache.clear();
}

namespace detail {
void AddClipService(ServiceSet& set) { set.Add(std::make_unique<ClipService>(), ServiceSet::Steps::No); }
}  // namespace detail

}  // namespace engine

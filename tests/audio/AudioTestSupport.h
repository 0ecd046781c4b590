// Sound files written for a test into a folder of their own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Builds small WAV and Ogg files in memory and saves them in a fresh temporary folder, so a test
// can point clip loading at files of a known length. The writers assemble the bytes and hand them
// to one private function that puts them under the folder's path. The folder lives exactly as long
// as the object; copying is deleted because two owners would both remove the same tree.
class SoundFolder {
 public:
  SoundFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "audio_tests_XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so tmpl holds the real folder name
    // afterwards. An empty path_ marks a failed creation, and the destructor then removes nothing.
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~SoundFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec, so no filesystem_error leaves
    // the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  SoundFolder(const SoundFolder&) = delete;
  SoundFolder& operator=(const SoundFolder&) = delete;
  const std::string& Path() const { return path_; }

  // A 16-bit PCM WAV of silence.
  void WriteWav(const std::string& name, double seconds, int rate = 22050, int channels = 1) const {
    // The fraction is cut off: 0.5 s at 22050 Hz gives 11025 frames, and so 22050 data bytes in
    // mono.
    uint32_t frames = static_cast<uint32_t>(seconds * rate);
    uint32_t dataSize = frames * channels * 2;
    std::vector<unsigned char> b;
    auto str = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
    str("RIFF"); u32(36 + dataSize); str("WAVE");
    str("LIST"); u32(4); str("INFO");  // a chunk to skip before the format
    str("fmt "); u32(16); u16(1); u16(static_cast<uint16_t>(channels)); u32(rate);
    u32(rate * channels * 2); u16(static_cast<uint16_t>(channels * 2)); u16(16);
    str("data"); u32(dataSize);
    b.resize(b.size() + dataSize, 0);
    Write(name + ".wav", b);
  }

  // The pages an Ogg Vorbis length reader looks at: the identification header on the first
  // page and the last page's granule position (no real audio).
  void WriteOggVorbis(const std::string& name, uint32_t rate, uint64_t samples) const {
    std::vector<unsigned char> b;
    auto page = [&](uint64_t granule, const std::vector<unsigned char>& packet, unsigned char type) {
      const char* magic = "OggS";
      b.insert(b.end(), magic, magic + 4);
      b.push_back(0);
      b.push_back(type);
      for (int i = 0; i < 8; ++i) b.push_back((granule >> (8 * i)) & 0xFF);
      for (int i = 0; i < 12; ++i) b.push_back(0);  // serial, sequence, checksum
      // One segment whose size fits a single byte, so a packet must stay below 255 bytes; those
      // here have 30 and 40.
      b.push_back(1);
      b.push_back(static_cast<unsigned char>(packet.size()));
      b.insert(b.end(), packet.begin(), packet.end());
    };
    std::vector<unsigned char> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (int i = 0; i < 4; ++i) id.push_back((rate >> (8 * i)) & 0xFF);
    id.resize(30, 0);
    page(0, id, 2);
    // The middle page carries half the samples, so a reader that stops before the last page gets
    // half the length.
    page(samples / 2, std::vector<unsigned char>(40, 0), 0);
    page(samples, std::vector<unsigned char>(40, 0), 4);
    Write(name + ".ogg", b);
  }

  void WriteText(const std::string& file, const std::string& text) const {
    Write(file, std::vector<unsigned char>(text.begin(), text.end()));
  }

 private:
  void Write(const std::string& file, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(path_ + "/" + file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string path_;
};

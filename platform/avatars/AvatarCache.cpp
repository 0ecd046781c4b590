/*
 * Turns a picture address into decoded pixels, from disk if possible and by download otherwise.
 * Load checks the address, derives the file path from its hash, tries LoadCachedAvatar and goes to
 * NetworkHelper only when that gives nothing. The download is stored in its encoded form, so a
 * later Load decodes it again from disk. Sha256Hex and Block compute the hash locally;
 * GetSquareTexture stands apart and crops pixels already decoded.
 */
#include "platform/avatars/AvatarCache.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "client/ServerServices.h"

namespace {

// The SHA-256 round constants. Changing one changes the file names, and pictures already cached
// would no longer be found.
constexpr std::array<uint32_t, 64> kK = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be 1 to 31; with 0 the left shift would be by 32, which is undefined for a 32-bit value.
uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Mixes one 64-byte block into h; p must have 64 readable bytes.
void Block(std::array<uint32_t, 8>& h, const uint8_t* p) {
  uint32_t w[64];
  // Words are read big-endian whatever the machine's byte order: bytes 61 62 63 80 (hex) become
  // 0x61626380.
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t(p[i * 4]) << 24 | uint32_t(p[i * 4 + 1]) << 16 | uint32_t(p[i * 4 + 2]) << 8 | p[i * 4 + 3];
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  // k is the eighth working variable, since h already names the state array.
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int i = 0; i < 64; ++i) {
    uint32_t t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
    uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // The order matters: each variable takes its neighbour's old value before that neighbour is
    // overwritten, so e must read d before d becomes c.
    k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
  }
  h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

// Only words a refusal that has already been decided, which is why an https address here is
// described as lacking a host.
const char* SchemeWord(const std::string& address) {
  if (address.rfind("http://", 0) == 0) return "plain http";
  if (address.rfind("https://", 0) == 0) return "https without a host";
  return "not an http(s) address";
}

}  // namespace

std::string AvatarCache::Sha256Hex(const std::string& text) {
  std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  size_t n = text.size(), i = 0;
  for (; i + 64 <= n; i += 64) Block(h, data + i);
  // Room for two blocks, because the leftover bytes, the 0x80 mark and the 8-byte length may not
  // fit in one.
  uint8_t tail[128] = {};
  size_t rest = n - i;
  for (size_t j = 0; j < rest; ++j) tail[j] = data[i + j];
  tail[rest] = 0x80;
  // With 55 bytes left, 55 + 1 + 8 = 64 fits one block; with 56 the sum is 65 and a second block
  // is needed.
  size_t len = rest + 1 + 8 <= 64 ? 64 : 128;
  uint64_t bits = static_cast<uint64_t>(n) * 8;
  // The length goes in as bits, lowest byte last: for 3 bytes of text, 24 is written to tail[63]
  // and the seven bytes before it are 0.
  for (int j = 0; j < 8; ++j) tail[len - 1 - j] = static_cast<uint8_t>(bits >> (8 * j));
  for (size_t j = 0; j < len; j += 64) Block(h, tail + j);
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Eight words of eight digits, highest first, give 64 characters; leading zeros are kept.
  for (uint32_t v : h)
    for (int s = 28; s >= 0; s -= 4) out += hex[(v >> s) & 0xF];
  return out;
}

std::string AvatarCache::FileName(const std::string& address) { return Sha256Hex(address) + ".img"; }

std::string AvatarCache::Folder() { return engine::Paths::PersistentDataPath() + "/avatars"; }

bool AvatarCache::AddressAllowed(const std::string& address) {
  return NetworkHelper::AddressAllowed(address, ServerServices::Build().GetServerMode());
}

std::shared_ptr<DownloadedImage> AvatarCache::LoadCachedAvatar(const std::string& filePath) {
  std::shared_ptr<DownloadedImage> image;
  std::error_code ec;
  const auto size = std::filesystem::file_size(filePath, ec);
  // The size is checked before the buffer is allocated, so an empty or oversized file is never
  // read.
  if (!ec && size > 0 && size <= NetworkHelper::kMaxImageBytes) {
    std::ifstream in(filePath, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (in.read(bytes.data(), static_cast<std::streamsize>(size))) image = NetworkHelper::DecodeImage(bytes);
  }
  if (!image) engine::Log("[Avatar Loader] Avatar is NULL");
  return image;
}

// The handler runs before Load returns for a refused address or a cache hit, and from the
// download's callback otherwise, so callers must cope with both.
void AvatarCache::Load(const std::string& address, Handler handler) {
  if (!AddressAllowed(address)) {
    AvatarResult refused;
    refused.error = std::string("avatar address refused: ") + SchemeWord(address) +
                    " (pictures are fetched over https only)";
    engine::Log("[Avatar Loader] " + refused.error);
    if (handler) handler(address, refused);
    return;
  }
  const std::string file = Folder() + "/" + FileName(address);
  std::error_code ec;
  // An error while looking at the file counts as no cached file and leads to a download.
  if (std::filesystem::is_regular_file(file, ec)) {
    if (auto image = LoadCachedAvatar(file)) {
      AvatarResult hit;
      hit.image = std::move(image);
      hit.fromCache = true;
      if (handler) handler(address, hit);
      return;
    }
    std::filesystem::remove(file, ec);  // unreadable: fetched again
  }
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  ++downloads;
  net->LoadFile(address, [handler, file](const std::string& from, std::shared_ptr<DownloadedImage> image) {
    AvatarResult result;
    if (image) {
      std::error_code dirError;
      std::filesystem::create_directories(Folder(), dirError);
      // A failed write is only logged; the picture is still delivered and the next Load finds no
      // new file.
      if (dirError || !engine::Paths::WriteFileAtomic(file, image->encoded))
        engine::Log("[Avatar Loader] the picture could not be cached");
      // The encoded bytes are needed only for the file, so they are dropped once it is written;
      // clear alone would keep their memory. A handler therefore gets pixels but no encoded data.
      image->encoded.clear();
      image->encoded.shrink_to_fit();
      result.image = std::move(image);
    } else {
      result.error = "avatar download failed (transport, too large or not a picture)";
      engine::Log("[Avatar Loader] " + result.error);
    }
    if (handler) handler(from, result);
  });
}

DownloadedImage GetSquareTexture(const DownloadedImage& image) {
  DownloadedImage out;
  const int side = std::min(image.width, image.height);
  // An empty picture, or a pixel buffer shorter than width x height x 4 bytes, gives an empty
  // result instead of a read past its end.
  if (side <= 0 || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return out;
  const bool landscape = image.height < image.width;
  // For 300 x 200 the side is 200 and x0 is 50, keeping columns 50 to 249. An odd surplus loses
  // the extra column on the right, or the extra row at the bottom.
  const int x0 = landscape ? (image.width - side) / 2 : 0;
  const int y0 = landscape ? 0 : (image.height - side) / 2;
  out.width = out.height = side;
  out.rgba.resize(static_cast<size_t>(side) * side * 4);
  // Copies row by row, as source rows are wider than the cut in landscape: in that example each
  // copy takes 800 bytes, starting 200 bytes into a 1200-byte row.
  for (int y = 0; y < side; ++y)
    std::copy_n(image.rgba.begin() + (static_cast<ptrdiff_t>(y0 + y) * image.width + x0) * 4, side * 4,
                out.rgba.begin() + static_cast<ptrdiff_t>(y) * side * 4);
  return out;
}

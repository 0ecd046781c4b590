#include "localserver/LastGoodCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace {

constexpr char kMagic[8] = {'L', 'A', 'S', 'T', 'G', 'O', 'O', 'D'};
constexpr uint64_t kMaxCapacity = uint64_t{1} << 40;

uint64_t Load64(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

void Store64(char* p, uint64_t v) {
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

uint64_t Rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

// A 64-bit checksum of the slot's fields and text, eight bytes at a time in four lanes; it
// only has to tell a whole slot from a torn or scribbled one.
uint64_t Checksum(uint64_t sequence, uint64_t capacity, std::string_view text) {
  constexpr uint64_t P1 = 0x9E3779B185EBCA87ULL, P2 = 0xC2B2AE3D27D4EB4FULL, P3 = 0x165667B19E3779F9ULL;
  uint64_t lane[4] = {sequence * P1 + P2, capacity * P2 + P3, text.size() * P3 + P1, P1 ^ P2};
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 32; p += 32, n -= 32)
    for (int i = 0; i < 4; ++i) lane[i] = Rotl(lane[i] + Load64(p + 8 * i) * P2, 31) * P1;
  uint64_t h = Rotl(lane[0], 1) + Rotl(lane[1], 7) + Rotl(lane[2], 12) + Rotl(lane[3], 18);
  for (; n >= 8; p += 8, n -= 8) h = Rotl(h ^ (Load64(p) * P2), 27) * P1 + P3;
  for (; n > 0; ++p, --n) h = Rotl(h ^ (static_cast<unsigned char>(*p) * P3), 11) * P1;
  h ^= h >> 33;
  h *= P2;
  h ^= h >> 29;
  h *= P3;
  return h ^ (h >> 32);
}

// magic, sequence, capacity, length, checksum
void Header(char* out, uint64_t sequence, uint64_t capacity, std::string_view text) {
  std::memcpy(out, kMagic, 8);
  Store64(out + 8, sequence);
  Store64(out + 16, capacity);
  Store64(out + 24, text.size());
  Store64(out + 32, Checksum(sequence, capacity, text));
}

bool PReadAll(int fd, char* to, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, to, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    to += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

bool PWriteAll(int fd, const char* from, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, from, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    from += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

struct SlotHeader {
  uint64_t sequence = 0, capacity = 0, length = 0, checksum = 0;
};

// The header at `offset` when its magic and sizes make sense (its text is not checked).
std::optional<SlotHeader> ReadHeader(int fd, uint64_t offset, uint64_t fileSize) {
  char raw[LastGoodCopy::kHeaderSize];
  if (offset + sizeof raw > fileSize || !PReadAll(fd, raw, sizeof raw, offset)) return std::nullopt;
  if (std::memcmp(raw, kMagic, 8) != 0) return std::nullopt;
  SlotHeader h{Load64(raw + 8), Load64(raw + 16), Load64(raw + 24), Load64(raw + 32)};
  if (h.capacity < LastGoodCopy::kMinCapacity || h.capacity > kMaxCapacity || !std::has_single_bit(h.capacity))
    return std::nullopt;
  if (offset != 0 && offset != h.capacity) return std::nullopt;
  if (h.length > h.capacity - sizeof raw || offset + sizeof raw + h.length > fileSize) return std::nullopt;
  return h;
}

struct Slot {
  SlotHeader header;
  std::string text;
};

// The slot at `offset` when it checks out whole.
std::optional<Slot> ReadSlot(int fd, uint64_t offset, uint64_t fileSize) {
  std::optional<SlotHeader> h = ReadHeader(fd, offset, fileSize);
  if (!h) return std::nullopt;
  Slot slot{*h, std::string(h->length, '\0')};
  if (!PReadAll(fd, slot.text.data(), slot.text.size(), offset + LastGoodCopy::kHeaderSize)) return std::nullopt;
  if (Checksum(h->sequence, h->capacity, slot.text) != h->checksum) return std::nullopt;
  return slot;
}

// Both slots of the file. With slot 0 spoiled, slot 1 is looked for at each power of two the
// file reaches (its header names its own offset).
struct Slots {
  std::optional<Slot> slot[2];
  uint64_t capacity = 0;  // 0: neither slot checks out
  int Newest() const {
    if (slot[0] && slot[1]) return slot[1]->header.sequence > slot[0]->header.sequence ? 1 : 0;
    return slot[0] ? 0 : slot[1] ? 1 : -1;
  }
};

Slots Scan(int fd) {
  Slots s;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return s;
  const auto size = static_cast<uint64_t>(st.st_size);
  s.slot[0] = ReadSlot(fd, 0, size);
  if (s.slot[0]) {
    s.capacity = s.slot[0]->header.capacity;
    s.slot[1] = ReadSlot(fd, s.capacity, size);
    return s;
  }
  for (uint64_t at = LastGoodCopy::kMinCapacity; at <= kMaxCapacity && at + LastGoodCopy::kHeaderSize <= size; at *= 2)
    if ((s.slot[1] = ReadSlot(fd, at, size))) {
      s.capacity = at;
      break;
    }
  return s;
}

}  // namespace

LastGoodCopy::~LastGoodCopy() { Close(); }

void LastGoodCopy::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
  capacity_ = 0;
  sequence_ = 0;
  newest_ = -1;
}

std::optional<std::string> LastGoodCopy::Read(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Slots s = Scan(fd);
  ::close(fd);
  const int newest = s.Newest();
  if (newest < 0) return std::nullopt;
  return std::move(s.slot[newest]->text);
}

bool LastGoodCopy::Open(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    Close();
    return false;
  }
  path_ = path;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  const Slots s = Scan(fd_);
  newest_ = s.Newest();
  capacity_ = s.capacity;
  if (newest_ >= 0) sequence_ = s.slot[newest_]->header.sequence;
  return true;
}

// The open file is still the one at its path (not removed or replaced), and its slots are as
// this object left them (no other writer came between).
bool LastGoodCopy::StillOurs() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || st.st_dev != device_ || st.st_ino != inode_) return false;
  if (newest_ < 0) return true;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  std::optional<SlotHeader> newest = ReadHeader(fd_, newest_ == 0 ? 0 : capacity_, size);
  if (!newest || newest->sequence != sequence_) return false;
  std::optional<SlotHeader> other = ReadHeader(fd_, newest_ == 0 ? capacity_ : 0, size);
  return !other || other->sequence < sequence_;
}

bool LastGoodCopy::Write(const std::string& path, std::string_view text) {
  if (fd_ >= 0 && (path != path_ || !StillOurs())) Close();
  if (fd_ < 0) Open(path);
  if (fd_ < 0 || capacity_ == 0 || kHeaderSize + text.size() > capacity_) return Rewrite(path, text);
  const int target = newest_ == 0 ? 1 : 0;
  const uint64_t offset = target == 0 ? 0 : capacity_;
  char header[kHeaderSize];
  Header(header, sequence_ + 1, capacity_, text);
  // The text first: until the header is whole, the slot does not check out.
  if (!PWriteAll(fd_, text.data(), text.size(), offset + kHeaderSize) || !PWriteAll(fd_, header, kHeaderSize, offset)) {
    // Only the target slot is spoiled; the newest copy is still the other one.
    engine::Log("Couldn't write the last good copy " + path + ": " + std::strerror(errno));
    return false;
  }
  newest_ = target;
  ++sequence_;
  return true;
}

// A new file whose slot 0 holds `text`, with room for twice its size in each slot, replacing
// the one at `path` whole (so a kill keeps one or the other).
bool LastGoodCopy::Rewrite(const std::string& path, std::string_view text) {
  const uint64_t sequence = sequence_ + 1;
  const uint64_t capacity = std::max<uint64_t>(kMinCapacity, std::bit_ceil(2 * (kHeaderSize + text.size())));
  if (capacity > kMaxCapacity) {
    engine::Log("Couldn't write the last good copy " + path + ": the profile is too large");
    return false;
  }
  std::string image(kHeaderSize, '\0');
  Header(image.data(), sequence, capacity, text);
  image.append(text);
  Close();
  if (!engine::Paths::WriteFileAtomic(path, image, false)) return false;
  return Open(path) && newest_ == 0 && sequence_ == sequence;
}

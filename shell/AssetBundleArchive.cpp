/*
 * Turns a tar archive held in memory into a list of file entries and back. Read walks the bytes in
 * 512-byte blocks, a header and then its data, and gives up on the whole archive at the first
 * header, name, type or size it does not accept, so a caller gets the full list or none. Write
 * lays out the same fields at the same offsets, so a change to one side has to be matched in the
 * other. Neither touches the disk.
 */
#include "shell/AssetBundleArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

#include "engine/io/Paths.h"

namespace {

constexpr size_t kBlock = 512;

// Text fields end at the first NUL but may fill their whole length without one, as a name of
// exactly 100 bytes does.
std::string_view Field(std::string_view header, size_t offset, size_t length) {
  std::string_view f = header.substr(offset, length);
  size_t end = f.find('\0');
  return end == std::string_view::npos ? f : f.substr(0, end);
}

// An octal number padded with blanks or NULs; false for anything else (base-256 sizes too).
bool ReadOctal(std::string_view field, uint64_t& out) {
  out = 0;
  bool any = false;
  for (char c : field) {
    // Padding before the first digit is skipped and padding after a digit ends the number, so " 17
    // " gives 1 and then 1 * 8 + 7 = 15. A field of nothing but padding returns false.
    if (c == ' ' || c == '\0') {
      if (any) break;
      continue;
    }
    if (c < '0' || c > '7') return false;
    // Tested before the multiplication by 8, which would wrap round for a larger value.
    if (out > (UINT64_MAX >> 3)) return false;
    out = out * 8 + static_cast<uint64_t>(c - '0');
    any = true;
  }
  return any;
}

bool ZeroBlock(std::string_view block) {
  for (char c : block)
    if (c != '\0') return false;
  return true;
}

std::string Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return {};
}

void PutOctal(char* dst, size_t width, uint64_t value) {
  // width - 1 digits and a terminating NUL, as ustar writers do.
  std::snprintf(dst, width, "%0*llo", static_cast<int>(width - 1), static_cast<unsigned long long>(value));
}

}  // namespace

std::optional<std::vector<AssetBundleArchive::Entry>> AssetBundleArchive::Read(std::string_view bytes,
                                                                               std::string* error) {
  std::vector<Entry> entries;
  std::set<std::string> seen;
  size_t total = 0;
  size_t pos = 0;
  bool ended = false;
  while (pos + kBlock <= bytes.size()) {
    std::string_view header = bytes.substr(pos, kBlock);
    if (ZeroBlock(header)) {
      ended = true;
      break;
    }
    std::string_view magic = header.substr(257, 5);
    if (magic != "ustar") {
      Fail(error, "not a tar archive (no ustar header at byte " + std::to_string(pos) + ")");
      return std::nullopt;
    }
    // The checksum field itself counts as eight blanks, just as Write fills it before summing.
    // Bytes are added unsigned, so a name with bytes above 127 gives the same sum whether char is
    // signed or not.
    uint64_t sum = 0, expected = 0;
    for (size_t i = 0; i < kBlock; ++i)
      sum += (i >= 148 && i < 156) ? uint64_t(' ') : static_cast<unsigned char>(header[i]);
    if (!ReadOctal(header.substr(148, 8), expected) || expected != sum) {
      Fail(error, "damaged tar header at byte " + std::to_string(pos));
      return std::nullopt;
    }
    uint64_t size = 0;
    if (!ReadOctal(header.substr(124, 12), size)) {
      Fail(error, "unreadable entry size at byte " + std::to_string(pos));
      return std::nullopt;
    }
    std::string name(Field(header, 0, 100));
    std::string prefix(Field(header, 345, 155));
    if (!prefix.empty()) name = prefix + "/" + name;
    while (name.rfind("./", 0) == 0) name.erase(0, 2);
    char type = header[156];
    size_t dataStart = pos + kBlock;
    // Data is filled up to a whole block: size 700 gives 1211 / 512 = 2 blocks, so pos moves on by
    // 1024; size 0 adds nothing.
    size_t padded = (size + kBlock - 1) / kBlock * kBlock;
    if (size > kMaxEntryBytes) {
      Fail(error, "entry '" + name + "' is larger than the limit");
      return std::nullopt;
    }
    if (type == '5') {
      while (!name.empty() && name.back() == '/') name.pop_back();
      // The root folder "./" has become an empty name by now and is let through.
      if (!name.empty() && name != "." && !engine::IsSafeRelativePath(name)) {
        Fail(error, "refused folder name '" + name + "'");
        return std::nullopt;
      }
    } else if (type == '0' || type == '\0') {
      if (!engine::IsSafeRelativePath(name)) {
        Fail(error, "refused file name '" + name + "'");
        return std::nullopt;
      }
      if (!seen.insert(name).second) {
        Fail(error, "file '" + name + "' appears twice");
        return std::nullopt;
      }
      // size is at most kMaxEntryBytes here, so total + size cannot overflow.
      if (entries.size() >= kMaxEntries || total + size > kMaxTotalBytes) {
        Fail(error, "the archive holds more than the limit");
        return std::nullopt;
      }
      if (dataStart + size > bytes.size()) {
        Fail(error, "entry '" + name + "' is cut short");
        return std::nullopt;
      }
      total += size;
      entries.push_back({name, std::string(bytes.substr(dataStart, size))});
    } else {
      Fail(error, std::string("entry '") + name + "' is of a kind bundles may not hold (type '" + type +
                      "'; only files and folders, in ustar format)");
      return std::nullopt;
    }
    pos = dataStart + padded;
  }
  if (pos == 0 && !ended) {
    Fail(error, "not a tar archive");
    return std::nullopt;
  }
  // An archive without a closing zero block still passes if it ends exactly on a block edge.
  // Missing padding after the last entry puts pos beyond the end and fails here.
  if (!ended && pos != bytes.size()) {
    Fail(error, "the archive is cut short");
    return std::nullopt;
  }
  return entries;
}

std::string AssetBundleArchive::Write(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& e : entries) {
    char h[kBlock];
    std::memset(h, 0, sizeof h);
    std::string name = e.path, prefix;
    if (name.size() > 100) {
      // The last slash at index 155 or below is taken, so the prefix fits its 155 bytes; the split
      // is used only if the rest fits in 100. The slash is not stored, since Read puts it back
      // between the two parts.
      size_t cut = name.rfind('/', 155);
      if (cut != std::string::npos && name.size() - cut - 1 <= 100) {
        prefix = name.substr(0, cut);
        name = name.substr(cut + 1);
      }
    }
    std::memcpy(h, name.data(), std::min<size_t>(name.size(), 100));
    PutOctal(h + 100, 8, 0644);
    PutOctal(h + 108, 8, 0);
    PutOctal(h + 116, 8, 0);
    PutOctal(h + 124, 12, e.bytes.size());
    PutOctal(h + 136, 12, 0);
    h[156] = '0';
    std::memcpy(h + 257, "ustar", 6);
    std::memcpy(h + 263, "00", 2);
    std::memcpy(h + 345, prefix.data(), std::min<size_t>(prefix.size(), 155));
    // The sum is taken over blanks, then the digits replace them. The largest possible sum, 512 *
    // 255 = 130560, is 377000 in octal and so fits the six digits.
    std::memset(h + 148, ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    std::snprintf(h + 148, 8, "%06o", sum);
    h[155] = ' ';
    out.append(h, kBlock);
    out += e.bytes;
    // The outer modulo keeps full blocks from gaining another: 700 bytes get 324 of filler, 1024
    // bytes get none.
    out.append((kBlock - e.bytes.size() % kBlock) % kBlock, '\0');
  }
  out.append(2 * kBlock, '\0');
  return out;
}

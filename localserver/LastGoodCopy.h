// The last good copy of the profile's text: one file with two slots written in turn, in place
// (no new file and no rename per copy). Each slot holds a sequence number, the slot size, the
// text's length and a checksum over all of them and the text; the copy is the newest slot that
// checks out. A write cut short (the game killed mid-write) spoils only the slot it was
// writing, so the copy before it is still there.
//
// Layout: slot 0 at offset 0, slot 1 at offset `capacity` (a power of two, the same in both
// slots). A text that no longer fits its slot makes a new file with twice the room, written
// whole beside the old one and renamed over it. Not synced: the store itself is durable, and
// the copy only stands in when the store is damaged.
//
//   LastGoodCopy copy;
//   copy.Write(path, text);                         // after each stored profile
//   std::optional<std::string> t = LastGoodCopy::Read(path);
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class LastGoodCopy {
 public:
  LastGoodCopy() = default;
  LastGoodCopy(const LastGoodCopy&) = delete;
  LastGoodCopy& operator=(const LastGoodCopy&) = delete;
  ~LastGoodCopy();

  // Keeps `text` as the copy at `path`, into the slot that does not hold the newest copy;
  // false (logged) when it could not be written (the newest copy before it is still there).
  bool Write(const std::string& path, std::string_view text);
  // The text of the newest slot at `path` that checks out; nullopt when there is none.
  static std::optional<std::string> Read(const std::string& path);
  // Lets go of the open file.
  void Close();

  static constexpr size_t kHeaderSize = 40;
  static constexpr uint64_t kMinCapacity = 4096;

 private:
  int fd_ = -1;
  std::string path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  uint64_t capacity_ = 0;
  uint64_t sequence_ = 0;  // of the newest slot that checks out
  int newest_ = -1;        // that slot; -1 when neither does

  bool Open(const std::string& path);
  bool StillOurs() const;
  bool Rewrite(const std::string& path, std::string_view text);
};

// Counts the pages a store's commits write: the frames of its write-ahead log, read from the
// WAL index beside it (the "-shm" file; its header holds the last valid frame, mxFrame, at
// byte 16 in native byte order: https://www.sqlite.org/walformat.html). The file is mapped, so a
// reading costs no system call and may sit inside a timed loop.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace test_support {

class WalFrames {
 public:
  // `database` is the store's file; its log must be open (the store opened in WAL mode).
  explicit WalFrames(const std::string& database) {
    const int fd = ::open((database + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    void* at = ::mmap(nullptr, kMapped, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (at != MAP_FAILED) header_ = static_cast<const volatile uint32_t*>(at);
    last_ = Now();
  }
  ~WalFrames() {
    if (header_) ::munmap(const_cast<uint32_t*>(header_), kMapped);
  }
  WalFrames(const WalFrames&) = delete;
  WalFrames& operator=(const WalFrames&) = delete;

  bool Ok() const { return header_ != nullptr; }

  // The frames written since the last call (or since construction). A log restarted after a
  // checkpoint holds only what came after the restart: one commit is counted right as long as
  // calls come after each commit.
  uint32_t Take() {
    const uint32_t now = Now();
    const uint32_t written = now >= last_ ? now - last_ : now;
    last_ = now;
    return written;
  }

 private:
  static constexpr size_t kMapped = 4096;
  uint32_t Now() const { return header_ ? header_[4] : 0; }  // mxFrame: byte 16
  const volatile uint32_t* header_ = nullptr;
  uint32_t last_ = 0;
};

}  // namespace test_support

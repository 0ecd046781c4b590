/*
 * Finds the game's writable and shipped folders, and provides file helpers with whole-or-nothing
 * writes and a per-process folder lock. An override string for each folder, both under one mutex,
 * wins when it is not empty; otherwise the environment and fallbacks are consulted afresh on each
 * call, so a changed override counts from the next call on. Failed writes and deletes return false
 * and log the reason. Folder locks have their own mutex and a table that lasts as long as the
 * process.
 */
#include "engine/io/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>

#include "engine/io/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::mutex& PathMutex() {
  static std::mutex m;
  return m;
}
std::string& PersistentOverride() {
  static std::string s;
  return s;
}
std::string& ContentOverride() {
  static std::string s;
  return s;
}

// Empty when the link cannot be read; ContentPath's last fallback then becomes "../../content",
// relative to the working directory.
std::string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
// "/data/match3", and HOME is not looked at.
std::string DefaultPersistentPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/match3";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/match3";
  return (fs::temp_directory_path() / "match3").string();
}

// Call it straight after the failing call, since a later one may overwrite errno.
std::string Errno() { return std::strerror(errno); }

// Writes all bytes, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write, carry on behind the bytes taken: 4 of 10 written leaves 6, starting at
    // p + 4.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string Paths::PersistentDataPath() {
  std::string path;
  {
    std::lock_guard lock(PathMutex());
    path = PersistentOverride().empty() ? DefaultPersistentPath() : PersistentOverride();
  }
  std::error_code ec;
  // A failure here is dropped and the path returned anyway, so callers notice it only when they
  // use the folder.
  fs::create_directories(path, ec);
  return path;
}

void Paths::SetPersistentDataPath(std::string path) {
  std::lock_guard lock(PathMutex());
  PersistentOverride() = std::move(path);
}

std::string Paths::ContentPath() {
  {
    std::lock_guard lock(PathMutex());
    if (!ContentOverride().empty()) return ContentOverride();
  }
  if (const char* env = std::getenv("MATCH3_CONTENT_DIR"); env && *env) return env;
#ifdef MATCH3_SOURCE_DIR
  if (std::string src = std::string(MATCH3_SOURCE_DIR) + "/content"; FolderExists(src)) return src;
#endif
  // Two levels up from the executable's folder: /app/build/bin gives /app/content. The ".." parts
  // are resolved as text only, and nothing checks that the folder exists.
  return (fs::path(ExecutableFolder()) / ".." / ".." / "content").lexically_normal().string();
}

void Paths::SetContentPath(std::string path) {
  std::lock_guard lock(PathMutex());
  ContentOverride() = std::move(path);
}

std::string Paths::AppDataPath() { return ContentPath(); }

std::string Paths::StreamingAssetsPath() { return ContentPath() + "/StreamingAssets"; }

std::optional<std::string> Paths::ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

bool Paths::WriteFileAtomic(const std::string& path, std::string_view bytes, bool durable) {
  fs::path target(path);
  fs::path folder = target.parent_path();
  if (!folder.empty() && !CreateFolders(folder.string())) {
    Log("Couldn't write " + path + ": couldn't create its folder");
    return false;
  }
  // A unique temporary name in the same folder, so the rename stays on one file system.
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  // The process id separates processes and the counter separates threads and calls. The random
  // part helps against a leftover file of an earlier process with the same id; O_EXCL below
  // refuses a name that still exists.
  std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                    std::to_string(rd() & 0xFFFF);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log("Couldn't write " + path + ": " + Errno());
    return false;
  }
  // The sync has to come before the rename, or a power loss could leave the new name on a file
  // whose bytes never reached the disk.
  bool ok = WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
  std::string why = ok ? std::string() : Errno();
  // The close runs even after a failed write, so the descriptor is not leaked; the first failure's
  // reason is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Errno();
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = Errno();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    Log("Couldn't write " + path + ": " + why);
    return false;
  }
  if (!durable) return true;
  // Make the rename itself durable.
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Paths::FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Paths::FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::vector<std::string> Paths::ListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error on opening or stepping ends the loop without a log line, and the names gathered so
  // far are returned.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool Paths::CreateFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return FolderExists(path);
}

bool Paths::DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  Log("Couldn't delete " + path + ": " + Errno());
  return false;
}

std::string Paths::Join(std::string_view folder, std::string_view name) {
  std::string s(folder);
  if (!s.empty() && s.back() != '/') s += '/';
  s += name;
  return s;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t end = path.find('/', start);
    // A leading, doubled or trailing slash yields an empty segment: in "a/" the second one starts
    // at 2, the end of the path, and is refused below.
    std::string_view seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    for (char c : seg) {
      bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                c == '.' || c == '-';
      if (!ok) return false;
    }
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool Paths::LockFolder(const std::string& folder, std::string* error) {
  static std::mutex mutex;
  static std::map<std::string, int> held;  // folder -> the open lock file, kept for the process
  std::error_code ec;
  const std::string key = fs::weakly_canonical(folder, ec).string();
  std::lock_guard lock(mutex);
  // flock treats a second open of the same file as a rival even within one process, so a repeated
  // request must be answered from the table.
  if (held.count(key)) return true;
  const std::string path = Join(folder, ".lock");
  int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  // Another user's lock file still locks, read-only (without the process id).
  const bool readOnly = fd < 0 && errno == EACCES;
  if (readOnly) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "the lock file '" + path + "' cannot be made: " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because pread and close may change errno.
    const int why = errno;
    char owner[32] = {};
    ssize_t n = ::pread(fd, owner, sizeof owner - 1, 0);
    ::close(fd);
    if (error) {
      if (why == EWOULDBLOCK)
        *error = "the data folder '" + folder + "' is in use by another copy of the game" +
                 (n > 0 ? " (process " + std::string(owner, static_cast<size_t>(n)) + ")" : std::string());
      else
        *error = "the data folder '" + folder + "' cannot be locked: " + std::strerror(why);
    }
    return false;
  }
  // The holder's process id, for the message of a second copy.
  const std::string pid = std::to_string(::getpid());
  // Truncating first keeps old digits out: writing 99 over 12345 would otherwise read 99345. A
  // failure is only logged, since the lock itself is already held.
  if (!readOnly && (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0))
    Log("Paths: the lock of " + folder + " holds, without the process id (" + std::strerror(errno) + ")");
  // The descriptor stays open on purpose: closing it would release the lock.
  held[key] = fd;
  return true;
}

}  // namespace engine

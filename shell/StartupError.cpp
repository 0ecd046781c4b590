/*
 * Keeps the first start-up failure and either quits or shows it. Report stores the message and
 * calls Present, which leaves it pending while there is no info window; ShowPending then tries
 * again. CheckDataFolder only returns its finding as text, so its caller has to pass that to
 * Report.
 */
#include "shell/StartupError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "client/ServerServices.h"
#include "engine/core/Engine.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace {

void QuitNow() {
  if (engine::Engine::Exists()) engine::Engine::Get().Quit();
}

// Writes, syncs and removes a small file in `folder`; "" or the system's reason.
std::string ProbeWrite(const std::string& folder) {
  std::string probe = engine::Paths::Join(folder, ".write-probe");
  int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  std::string reason;
  // The reason is taken before close and unlink, since either may overwrite errno.
  if (::write(fd, "ok", 2) != 2 || ::fsync(fd) != 0) reason = std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return reason;
}

}  // namespace

void StartupError::Report(const std::string& message) {
  engine::Log("Start-up error: " + message);
  // Later failures are logged only; the stored message and its window stay those of the first.
  if (Failed()) return;
  message_ = message;
  Present();
}

void StartupError::ShowPending() {
  // The shown_ flag keeps a message that is already on screen from being opened a second time.
  if (Failed() && !shown_) Present();
}

void StartupError::Present() {
  if (!interactive) {
    QuitNow();
    return;
  }
  // Before the info window exists the message waits for ShowPending.
  if (!ServerServices::infoWindow) return;
  shown_ = true;
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message_, "", QuitNow);
}

void StartupError::Reset() {
  message_.clear();
  shown_ = false;
  interactive = false;
}

std::string StartupError::CheckDataFolder() {
  const std::string folder = engine::Paths::PersistentDataPath();
  std::error_code ec;
  // The error_code form does not throw on a file system error, and a folder that already exists is
  // no error.
  std::filesystem::create_directories(folder, ec);
  if (ec) return "the data folder '" + folder + "' cannot be created: " + ec.message();
  if (std::string reason = ProbeWrite(folder); !reason.empty())
    return "the data folder '" + folder + "' cannot be written: " + reason;
  // A store already set in ServerServices is judged alone; the default store is asked for only
  // when none is set.
  if (ServerServices::store) {
    if (!ServerServices::store->IsOpen())
      return "the key-value store '" + ServerServices::store->FilePath() + "' is not open";
    return "";
  }
  engine::KeyValueStore& store = engine::KeyValueStore::Default();
  if (store.IsOpen()) return "";
  std::string reason = "cannot be opened";
  if (!store.LastError().empty()) reason = "cannot be opened (" + store.LastError() + ")";
  return "the key-value store '" + engine::Paths::Join(folder, "prefs.sqlite") + "' " + reason;
}

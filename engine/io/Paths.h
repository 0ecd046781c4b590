// The game's folders and the file helpers every module uses.
//
// PersistentDataPath: the player's writable folder (the --data-dir flag sets it).
// ContentPath: the shipped read-only content/ folder; AppDataPath is the same folder and
// StreamingAssetsPath its StreamingAssets sub-folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Paths {
 public:
  // Default: $XDG_DATA_HOME/match3, else ~/.local/share/match3. Created on first use.
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(std::string path);

  // From SetContentPath, else $MATCH3_CONTENT_DIR, else the source tree's content/ (a compile
  // definition), else ../../content next to the executable.
  static std::string ContentPath();
  static void SetContentPath(std::string path);
  static std::string AppDataPath();          // = ContentPath()
  static std::string StreamingAssetsPath();  // = ContentPath() + "/StreamingAssets"

  // The whole file as bytes; nullopt (not logged) when it is missing or unreadable.
  static std::optional<std::string> ReadTextFile(const std::string& path);
  // Writes a temporary file in the same folder, syncs it, then renames it over `path`, so a
  // crash leaves either the old file or the new one. Creates missing parent folders.
  // Returns false and logs why on failure; the old file is then untouched. With `durable`
  // false nothing is synced: a killed process still leaves the old file or the new one, but a
  // power loss may keep the old one (for copies that a durable store backs).
  static bool WriteFileAtomic(const std::string& path, std::string_view bytes, bool durable = true);
  static bool FileExists(const std::string& path);  // a regular file
  static bool FolderExists(const std::string& path);
  // Names of the entries (files and folders) in a folder, sorted; empty when it is missing.
  static std::vector<std::string> ListFolder(const std::string& path);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateFolders(const std::string& path);
  // Deletes a file; true when it is gone afterwards (also when it never existed).
  static bool DeleteFile(const std::string& path);
  // Takes an exclusive lock on `folder` (its ".lock" file) for the rest of the process, so one
  // process at a time keeps its data there; taking it again in the same process succeeds.
  // False, with the reason, when another process holds it or the lock file cannot be made.
  static bool LockFolder(const std::string& folder, std::string* error = nullptr);
  // "a/b" + "c" -> "a/b/c".
  static std::string Join(std::string_view folder, std::string_view name);
};

// True for a relative path made of non-empty segments of [A-Za-z0-9_.-] separated by '/',
// with no "." or ".." segment. Use it to confine names that come from outside to one folder.
bool IsSafeRelativePath(std::string_view path);

}  // namespace engine

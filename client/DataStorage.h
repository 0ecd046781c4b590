// Getting one configuration (or level) file: in server mode None from the app's data folder
// ("korrin/XML/<name>.xml"); otherwise from the device cache while the version stored for the
// file matches the configuration set's version, else with "load_xml" from the server, then
// cached under the persistent data folder with its version under "<name>Version".
//
// Names that come from outside stay inside their folders: a file name is used as a path only
// when it is made of [A-Za-z0-9_] segments joined by "/" (IsSafeFileName); any other name is
// still fetched from the server but never read from or written to the device.
// A cached file is replaced only by a complete new one (temporary file, then rename), and its
// version is stored only after the file is in place. A cached copy that is missing or cut
// short is fetched again. An answer that is not a file (a code other than 200, no content,
// text that is not XML) is never cached: the error goes to `onError`, or without one to the
// info window, whose "Repeat" asks again.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct APIMessage;

class DataStorage {
 public:
  using TextCallback = std::function<void(const std::string& text)>;
  using ErrorCallback = std::function<void(const std::string& message)>;

  // In server mode None the callback runs before this returns.
  static void LoadXML(const std::string& fileName, int fileVersion, TextCallback callback, ErrorCallback onError = {});
  // Fetches from the server; when fileVersion is not -1, caches the text and the version.
  static void ForceLoadXML(const std::string& fileName, int fileVersion, const std::string& fileSaveKey,
                           TextCallback callback, ErrorCallback onError = {});
  static void LoadFromServer(const std::string& fileName, std::function<void(const APIMessage&)> callback);
  // Writes the cache file atomically; false when the name is refused or the write failed.
  static bool SaveXML(const std::string& text, const std::string& fileName);
  // Reads a cache file (an address with "://" is downloaded and decoded from UTF-16 LE).
  // The callback gets the text, or nothing when the file is missing.
  static void LoadCachedXML(const std::string& path, std::function<void(const std::string* text)> callback);

  static bool IsSafeFileName(std::string_view fileName);
  static std::string CachePath(const std::string& fileName);
  static std::string AppDataXmlPath(const std::string& fileName);
  // "<name>Version"
  static std::string VersionKey(const std::string& fileName) { return fileName + "Version"; }
};

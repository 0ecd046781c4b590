// The packed form of a content bundle: a plain POSIX tar archive (ustar, uncompressed) of the
// bundle's folder, as `tar -cf location1 -C location1 .` makes it. Only regular files and
// folders are taken; links, devices and any other entry kind are refused, and every name must
// be a safe relative path, so unpacking can never write outside the bundle's folder.
//
//   std::string error;
//   auto entries = AssetBundleArchive::Read(bytes, &error);   // nullopt + error when refused
//   std::string packed = AssetBundleArchive::Write(entries);  // tests and tools
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AssetBundleArchive {
 public:
  struct Entry {
    std::string path;  // "manifest.json", "templates/Level1Back.json"
    std::string bytes;
  };

  // Limits on what one archive may hold.
  static constexpr size_t kMaxEntries = 4096;
  static constexpr size_t kMaxEntryBytes = size_t(64) << 20;
  static constexpr size_t kMaxTotalBytes = size_t(256) << 20;

  // The files of an archive in their order. Folders are implied by the paths and not listed.
  static std::optional<std::vector<Entry>> Read(std::string_view bytes, std::string* error);
  static std::string Write(const std::vector<Entry>& entries);
};

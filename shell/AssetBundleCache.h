// The device's cache of downloaded bundles, by bundle path and version:
// <persistent data folder>/AssetBundles/<bundle path>/<version>/ holds the unpacked bundle.
// A version is fetched over HTTP only when it is not in the cache; a download is unpacked
// into a temporary folder first and moved into place whole, so a cut transfer or a refused
// archive never leaves a half bundle behind. Bundle paths must be safe relative paths: a name
// that comes from outside can never reach a folder outside the cache.
//
//   AssetBundleCache::Download(address, "Locations/location1", 3, onProgress,
//       [](std::shared_ptr<AssetBundle> b, const std::string& error) { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/AssetBundle.h"

class AssetBundleCache {
 public:
  using Done = std::function<void(std::shared_ptr<AssetBundle> bundle, const std::string& error)>;
  // The size the download declared (0 when it declared none) and the fraction done.
  using Progress = std::function<void(int64_t contentLength, float progress)>;
  // A bundle download larger than this is aborted.
  static constexpr size_t kMaxBundleBytes = size_t{256} << 20;

  // The cache's root folder; default the "AssetBundles" folder of the persistent data folder.
  static std::string Folder();
  static void SetFolder(std::string folder);
  static std::string VersionFolder(const std::string& bundlePath, uint32_t version);

  static bool IsCached(const std::string& bundlePath, uint32_t version);
  // The cached bundle of that version, or nullptr (with the reason) when it is not there.
  static std::shared_ptr<AssetBundle> LoadCached(const std::string& bundlePath, uint32_t version, std::string* error);
  // Unpacks archive bytes as that version (replacing a damaged copy); false with the reason.
  static bool Store(const std::string& bundlePath, uint32_t version, const std::string& archive, std::string* error);
  // The cached copy when there is one, else a GET of `address` through the engine's HTTP
  // client, stored and read. `done` runs once (never inside this call for a download), with
  // the bundle or with nullptr and the transport's or the archive's error text.
  static void Download(const std::string& address, const std::string& bundlePath, uint32_t version, Progress progress,
                       Done done);
  // Removes every cached version of the path but `keep`.
  static void DropOtherVersions(const std::string& bundlePath, uint32_t keep);
  static std::vector<uint32_t> CachedVersions(const std::string& bundlePath);
};

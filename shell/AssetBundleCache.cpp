/*
 * Keeps unpacked bundles on disk, one folder for each bundle path and version, and fetches those
 * that are absent. Download is the main way in: it answers from LoadCached when it can, otherwise
 * it sends a request whose body goes through Store and is then loaded from the cache folder. Store
 * builds a ".part" folder beside the final one and renames it at the end, and DropOtherVersions
 * later clears old versions and abandoned partial folders. Functions that take a path from a
 * caller and read, write or delete under it check it with IsSafeRelativePath first, except
 * VersionFolder, which only joins strings.
 */
#include "shell/AssetBundleCache.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "shell/AssetBundleArchive.h"

namespace fs = std::filesystem;

namespace {

// No value means the default folder under the persistent data path.
std::optional<std::string>& FolderOverride() {
  static std::optional<std::string> folder;
  return folder;
}

// Ten characters are enough for the largest uint32_t, 4294967295. The whole name has to be digits
// and in range, so "3.part1" and "4294967296" both give nullopt.
std::optional<uint32_t> ParseVersion(const std::string& s) {
  if (s.empty() || s.size() > 10) return std::nullopt;
  uint32_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

bool Refused(const std::string& bundlePath, std::string* error) {
  if (engine::IsSafeRelativePath(bundlePath)) return false;
  if (error) *error = "refused bundle path '" + bundlePath + "'";
  return true;
}

}  // namespace

std::string AssetBundleCache::Folder() {
  if (FolderOverride()) return *FolderOverride();
  return engine::Paths::Join(engine::Paths::PersistentDataPath(), "AssetBundles");
}

void AssetBundleCache::SetFolder(std::string folder) {
  if (folder.empty()) FolderOverride().reset();
  else FolderOverride() = std::move(folder);
}

std::string AssetBundleCache::VersionFolder(const std::string& bundlePath, uint32_t version) {
  return engine::Paths::Join(engine::Paths::Join(Folder(), bundlePath), std::to_string(version));
}

// Only the manifest's presence is tested, so true does not promise a readable bundle; LoadCached
// can still fail afterwards.
bool AssetBundleCache::IsCached(const std::string& bundlePath, uint32_t version) {
  if (!engine::IsSafeRelativePath(bundlePath)) return false;
  return engine::Paths::FileExists(engine::Paths::Join(VersionFolder(bundlePath, version), AssetBundle::kManifestFile));
}

std::shared_ptr<AssetBundle> AssetBundleCache::LoadCached(const std::string& bundlePath, uint32_t version,
                                                          std::string* error) {
  if (Refused(bundlePath, error)) return nullptr;
  if (!IsCached(bundlePath, version)) {
    if (error) *error = "not in the cache";
    return nullptr;
  }
  return AssetBundle::LoadFromFolder(VersionFolder(bundlePath, version), bundlePath, error);
}

bool AssetBundleCache::Store(const std::string& bundlePath, uint32_t version, const std::string& archive,
                             std::string* error) {
  if (Refused(bundlePath, error)) return false;
  std::string why;
  auto entries = AssetBundleArchive::Read(archive, &why);
  if (!entries) {
    if (error) *error = "not a bundle archive: " + why;
    return false;
  }
  bool hasManifest = std::any_of(entries->begin(), entries->end(), [](const AssetBundleArchive::Entry& e) {
    return e.path == AssetBundle::kManifestFile;
  });
  if (!hasManifest) {
    if (error) *error = "not a bundle archive: no " + std::string(AssetBundle::kManifestFile);
    return false;
  }
  std::string final = VersionFolder(bundlePath, version);
  // Not the game's random source: a download must not change the seeded sequence of play.
  static unsigned counter = 0;
  // The temporary folder is a sibling of the final one, such as "3.part1" beside "3", so the
  // rename stays within one parent folder. DropOtherVersions recognises leftovers by this form of
  // name, so the two must change together.
  std::string temp = final + ".part" + std::to_string(++counter);
  std::error_code ec;
  // The counter starts again with each run of the program, so a folder of the same name may remain
  // from an interrupted run; its files must not mix with the new ones.
  fs::remove_all(temp, ec);
  for (const auto& e : *entries) {
    if (!engine::Paths::WriteFileAtomic(engine::Paths::Join(temp, e.path), e.bytes)) {
      fs::remove_all(temp, ec);
      if (error) *error = "cannot write the cache folder " + temp;
      return false;
    }
  }
  // Read back before it takes the version's place, so the cache only ever holds readable copies.
  if (!AssetBundle::LoadFromFolder(temp, bundlePath, &why)) {
    fs::remove_all(temp, ec);
    if (error) *error = "not a bundle archive: " + why;
    return false;
  }
  // A rename cannot replace a folder that still has files in it, so the old copy goes first. It is
  // removed only now, after the new one has been read back, so a bad archive leaves the old copy
  // alone.
  fs::remove_all(final, ec);
  fs::rename(temp, final, ec);
  if (ec) {
    fs::remove_all(temp, ec);
    if (error) *error = "cannot move the bundle into the cache: " + ec.message();
    return false;
  }
  return true;
}

void AssetBundleCache::Download(const std::string& address, const std::string& bundlePath, uint32_t version,
                                Progress progress, Done done) {
  std::string error;
  if (Refused(bundlePath, &error)) {
    // Answered from the next poll like any failed transfer, never inside this call.
    engine::HttpRequest refused;
    refused.url = "refused:" + address;
    engine::Http::Send(std::move(refused), [done, error](const engine::HttpResponse&) { done(nullptr, error); });
    return;
  }
  // A cached bundle is answered before this call returns and without any progress report. A copy
  // that exists but cannot be read falls through to the request, and Store then replaces it.
  if (IsCached(bundlePath, version)) {
    if (auto bundle = LoadCached(bundlePath, version, &error)) {
      done(bundle, {});
      return;
    }
    engine::Log("Cached bundle " + bundlePath + " v" + std::to_string(version) + " is unreadable (" + error +
                "); fetching it again");
  }
  engine::HttpRequest request;
  request.url = address;
  request.timeoutSeconds = 120;
  request.maxBodyBytes = kMaxBundleBytes;
  engine::Http::Send(
      std::move(request),
      [bundlePath, version, done](const engine::HttpResponse& r) {
        if (!r.Ok()) {
          // A transport failure brings its own text; a plain HTTP failure has none, so the status
          // is given instead, as in "HTTP 404".
          done(nullptr, r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
          return;
        }
        std::string why;
        if (!Store(bundlePath, version, r.body, &why)) {
          done(nullptr, why);
          return;
        }
        // Loaded again from the final folder, because the bundle Store read for its check came
        // from the temporary path and was discarded.
        auto bundle = LoadCached(bundlePath, version, &why);
        done(bundle, bundle ? std::string() : why);
      },
      [progress](const engine::HttpProgress& p) {
        if (progress) progress(p.total, static_cast<float>(p.fraction));
      });
}

std::vector<uint32_t> AssetBundleCache::CachedVersions(const std::string& bundlePath) {
  std::vector<uint32_t> out;
  if (!engine::IsSafeRelativePath(bundlePath)) return out;
  // Partial folders drop out because their names do not parse, and version folders without a
  // manifest because IsCached is false. Sorting is by number, so 10 comes after 9.
  for (const std::string& entry : engine::Paths::ListFolder(engine::Paths::Join(Folder(), bundlePath)))
    if (auto v = ParseVersion(entry); v && IsCached(bundlePath, *v)) out.push_back(*v);
  std::sort(out.begin(), out.end());
  return out;
}

void AssetBundleCache::DropOtherVersions(const std::string& bundlePath, uint32_t keep) {
  if (!engine::IsSafeRelativePath(bundlePath)) return;
  std::string root = engine::Paths::Join(Folder(), bundlePath);
  for (const std::string& entry : engine::Paths::ListFolder(root)) {
    auto v = ParseVersion(entry);
    // Only version folders (and left-over partial ones) are ours to remove.
    bool partial = entry.find(".part") != std::string::npos && ParseVersion(entry.substr(0, entry.find(".part")));
    // Partial folders go even when they belong to the kept version: with keep 3, "2" and "3.part1"
    // are removed, while "3" and a name such as "location1" stay.
    if ((v && *v != keep) || partial) {
      std::error_code ec;
      fs::remove_all(engine::Paths::Join(root, entry), ec);
    }
  }
}

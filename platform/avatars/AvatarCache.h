// Player pictures by address: downloaded through the server client's file loader (https only;
// plain http only in server modes Local and Test, as for the game server; within the client's
// picture caps of 8 MiB and 4096 x 4096) and kept on disk under "avatars/" in the persistent data
// folder. A cached file is named by the SHA-256 of the address, never by the address itself, so
// no address can name a path. A refused address is answered with a clear error, and no request
// is made.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/NetworkHelper.h"

struct AvatarResult {
  std::shared_ptr<DownloadedImage> image;  // nullptr on failure
  std::string error;                       // why there is no picture
  bool fromCache = false;
};

class AvatarCache {
 public:
  using Handler = std::function<void(const std::string& address, const AvatarResult& result)>;

  // Lower-case hex SHA-256 of the text.
  static std::string Sha256Hex(const std::string& text);
  // The cache file of an address: "<sha256>.img".
  static std::string FileName(const std::string& address);
  static std::string Folder();
  // Whether an address may be fetched in this build's server mode.
  static bool AddressAllowed(const std::string& address);

  // Answers from the cache at once, otherwise downloads and stores the file; a refused address
  // is answered at once with its error. The handler runs exactly once.
  static void Load(const std::string& address, Handler handler);
  // The picture in a cached file; nullptr (logged "[Avatar Loader] Avatar is NULL") when the
  // file is missing, too large or not a picture.
  static std::shared_ptr<DownloadedImage> LoadCachedAvatar(const std::string& filePath);
  // Downloads started so far (tests).
  static inline int downloads = 0;
};

// The centred square cut of a picture (landscape: cut at the sides; portrait: at top and
// bottom).
DownloadedImage GetSquareTexture(const DownloadedImage& image);

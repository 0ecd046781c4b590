/*
 * Fetches XML files by name and version from the shipped files, the local cache or the server.
 * LoadXML picks the source: server mode None reads shipped files, a matching stored version reads
 * the cache, and the rest goes to ForceLoadXML. Text is checked for being well formed before a
 * callback gets it. A fetched file is written to the cache before its version is stored, and the
 * stored version is what lets later loads skip the server.
 */
#include "client/DataStorage.h"

#include <memory>

#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "engine/core/Utf8.h"
#include "engine/io/Http.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "protocol/XMLUtil.h"

namespace {

// UTF-16 little-endian bytes to UTF-8, the first character (the byte-order mark) dropped.
std::string Utf16LeToUtf8(const std::string& bytes) {
  std::string out;
  // An odd last byte is left out.
  size_t n = bytes.size() / 2;
  bool first = true;
  for (size_t i = 0; i < n; ++i) {
    // The casts to unsigned keep bytes from 0x80 up from being sign-extended into the upper bits.
    uint32_t c = static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    // Joins a surrogate pair into one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600. A half without its partner is passed on unchanged, and the bound on i keeps the
    // look-ahead inside the text.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
      uint32_t lo = static_cast<uint8_t>(bytes[2 * i + 2]) | (static_cast<uint8_t>(bytes[2 * i + 3]) << 8);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      }
    }
    // The first character is dropped without looking at it, so input lacking a byte-order mark
    // would lose a real character.
    if (first) {
      first = false;
      continue;
    }
    engine::utf8::Append(out, c);
  }
  return out;
}

void ReportError(const std::string& message, const DataStorage::ErrorCallback& onError, std::function<void()> retry) {
  engine::Log(message);
  // A caller with its own handler gets the message alone: no window appears and the retry is
  // dropped.
  if (onError) {
    onError(message);
    return;
  }
  // The label is chosen before retry is moved into the window call, while it can still be tested.
  std::string button = ServerServices::Localize(retry ? "Repeat" : "OK");
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message, button, std::move(retry));
}

}  // namespace

bool DataStorage::IsSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  // Counts the characters since the last slash. "levels/12" passes, "a//b" fails at the second
  // slash, and "a/" fails at the end because its last segment is empty. Dots are refused
  // everywhere, so "../a" fails at its first character.
  size_t segment = 0;
  for (char c : name) {
    if (c == '/') {
      if (segment == 0) return false;  // leading "/" or an empty segment
      segment = 0;
      continue;
    }
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
    ++segment;
  }
  return segment != 0;
}

std::string DataStorage::CachePath(const std::string& fileName) {
  return engine::Paths::Join(engine::Paths::PersistentDataPath(), fileName + ".xml");
}

std::string DataStorage::AppDataXmlPath(const std::string& fileName) {
  return engine::Paths::Join(engine::Paths::Join(engine::Paths::AppDataPath(), "korrin/XML"), fileName + ".xml");
}

void DataStorage::LoadXML(const std::string& fileName, int fileVersion, TextCallback callback, ErrorCallback onError) {
  const bool safe = IsSafeFileName(fileName);
  // This branch works without the network or the cache, and its callback runs before LoadXML
  // returns. No retry is offered.
  if (ServerServices::Build().GetServerMode() == ServerMode::None) {
    if (!safe) {
      ReportError("XML file name refused: \"" + fileName + "\"", onError, {});
      return;
    }
    std::string path = AppDataXmlPath(fileName);
    std::optional<std::string> text = engine::Paths::ReadTextFile(path);
    std::string why;
    if (!text) {
      ReportError("XML " + fileName + " doesn't exist: " + path, onError, {});
      return;
    }
    if (!XMLUtil::IsWellFormed(*text, &why)) {
      ReportError("XML " + fileName + " is damaged (" + why + "): " + path, onError, {});
      return;
    }
    if (callback) callback(*text);
    return;
  }

  if (!safe) {
    engine::Log("XML file name not usable as a path, fetched without caching: \"" + fileName + "\"");
    // Version -1 keeps ForceLoadXML from writing the file or storing a version.
    ForceLoadXML(fileName, -1, VersionKey(fileName), std::move(callback), std::move(onError));
    return;
  }
  const std::string key = VersionKey(fileName);
  engine::KeyValueStore& store = ServerServices::Store();
  int stored = store.HasKey(key) ? store.GetInt(key, -1) : -1;
  // With 7 stored, asking for 7 reads the cache and asking for 8 fetches. A missing key also reads
  // as -1, so without the first test a request for -1 would match it and try a file that may never
  // have been saved.
  if (fileVersion == -1 || fileVersion != stored) {
    ForceLoadXML(fileName, fileVersion, key, std::move(callback), std::move(onError));
    return;
  }
  LoadCachedXML(CachePath(fileName), [fileName, fileVersion, key, callback, onError](const std::string* text) {
    // Stays "missing" when there is no text to check, so the log tells an absent file from a
    // damaged one.
    std::string why = "missing";
    if (text && XMLUtil::IsWellFormed(*text, &why)) {
      if (callback) callback(*text);
      return;
    }
    engine::Log("Cached XML " + fileName + " is unusable (" + why + "); fetching it again");
    // A matching version does not prove the file is usable, so a bad copy is replaced from the
    // server under the same version.
    ForceLoadXML(fileName, fileVersion, key, callback, onError);
  });
}

void DataStorage::ForceLoadXML(const std::string& fileName, int fileVersion, const std::string& fileSaveKey,
                               TextCallback callback, ErrorCallback onError) {
  // Captures by copy, since the answer may come after the caller's arguments are gone.
  LoadFromServer(fileName, [=](const APIMessage& answer) {
    // Repeats the whole request with the same arguments, so it can fail and be offered again.
    auto retry = [=] { ForceLoadXML(fileName, fileVersion, fileSaveKey, callback, onError); };
    if (answer.Code != APIMessageCodes::OK) {
      ReportError("XML " + fileName + " load error: " + answer.ToString(), onError, retry);
      return;
    }
    if (!answer.HasContent()) {
      ReportError("XML " + fileName + " load error: the answer has no content", onError, retry);
      return;
    }
    std::string text = answer.ContentText();
    std::string why;
    if (!XMLUtil::IsWellFormed(text, &why)) {
      ReportError("XML " + fileName + " load error: the answer is not XML (" + why + ")", onError, retry);
      return;
    }
    if (fileVersion != -1 && IsSafeFileName(fileName)) {
      // The version is stored only once the whole file is in place.
      if (SaveXML(text, fileName)) ServerServices::Store().SetInt(fileSaveKey, fileVersion);
      else engine::Log("XML " + fileName + " could not be cached; it is fetched again next time");
    }
    if (callback) callback(text);
  });
}

void DataStorage::LoadFromServer(const std::string& fileName, std::function<void(const APIMessage&)> callback) {
  NetworkHelper* net = NetworkHelper::Instance();
  // The helper is created on first need, so a load can start before anything else has used the
  // network.
  if (!net) net = NetworkHelper::Create();
  FormData data;
  data.Set("file_name", fileName);
  data.Set("version", ServerServices::Build().GameVersion());
  net->Post<APIMessage>(std::string(APIPaths::LOAD_XML), std::move(data), std::move(callback));
}

bool DataStorage::SaveXML(const std::string& text, const std::string& fileName) {
  // Tested here as well, because the name becomes part of a path.
  if (!IsSafeFileName(fileName)) {
    engine::Log("XML file name refused: \"" + fileName + "\"");
    return false;
  }
  return engine::Paths::WriteFileAtomic(CachePath(fileName), text);
}

void DataStorage::LoadCachedXML(const std::string& path, std::function<void(const std::string* text)> callback) {
  // An address with a scheme is fetched and its body decoded from UTF-16; a plain path is read
  // from disk without that conversion.
  if (path.find("://") != std::string::npos) {
    engine::Http::Get(path, {}, [callback](const engine::HttpResponse& r) {
      if (!r.Ok()) {
        callback(nullptr);
        return;
      }
      std::string text = Utf16LeToUtf8(r.body);
      callback(&text);
    });
    return;
  }
  std::optional<std::string> text = engine::Paths::ReadTextFile(path);
  // The pointer leads to a local value, so the callback must use or copy the text before it
  // returns. Null means the file could not be read.
  callback(text ? &*text : nullptr);
}

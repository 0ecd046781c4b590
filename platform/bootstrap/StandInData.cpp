/*
 * Reads one named object out of a JSON file, makes random tokens and runs queued callbacks. Part
 * reads and parses the file anew on each call, so an edit shows at the next one, and its failure
 * paths answer with an empty object that callers can search like a real one.
 */
#include "platform/bootstrap/StandInData.h"

#include <random>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "protocol/Converter.h"

namespace {
std::string& OverridePath() {
  static std::string path;
  return path;
}
}  // namespace

void StandInData::SetPath(const std::string& path) { OverridePath() = path; }

std::string StandInData::Path() {
  if (!OverridePath().empty()) return OverridePath();
  return engine::Paths::AppDataPath() + "/settings/PlatformStandIns.json";
}

nlohmann::json StandInData::Part(const std::string& name) {
  const std::string path = Path();
  std::optional<std::string> text = engine::Paths::ReadTextFile(path);
  if (!text) {
    engine::Log("Platform stand-ins: cannot read " + path);
    return nlohmann::json::object();
  }
  // Tested before the nesting check and the parser, so neither has to walk an oversized text:
  // 1048576 bytes still pass, 1048577 do not.
  if (text->size() > kMaxBytes) {
    engine::Log("Platform stand-ins: " + path + " is larger than 1 MiB");
    return nlohmann::json::object();
  }
  if (!Converter::NestingWithin(*text, 64)) {
    engine::Log("Platform stand-ins: " + path + " is nested deeper than 64");
    return nlohmann::json::object();
  }
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value,
  // which the next test catches.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log("Platform stand-ins: " + path + " is not a JSON object");
    return nlohmann::json::object();
  }
  auto it = j.find(name);
  if (it == j.end()) return nlohmann::json::object();
  if (!it->is_object()) {
    engine::Log("Platform stand-ins: " + path + ": \"" + name + "\" is not an object");
    return nlohmann::json::object();
  }
  return *it;
}

std::string StandInData::NewToken() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string out;
  // The mask keeps the low four bits as an index into the digits: 43 & 15 is 11, which gives "b".
  for (int i = 0; i < 32; ++i) out += hex[rd() & 15];
  return out;
}

std::string StandInData::Text(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void StandInQueue::RunDue(const char* standIn) {
  std::vector<std::function<void()>> due;
  // A callback may call Later, which would grow the vector during the loop; after the swap it adds
  // to the emptied pending_ instead.
  due.swap(pending_);
  for (auto& fn : due) {
    try {
      fn();
    } catch (const std::exception& e) {
      engine::Log(std::string(standIn) + ": a callback failed: " + e.what());
    }
  }
}

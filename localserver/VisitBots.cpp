/*
 * Reads a set of bots from XML, checks each entry, and overlays the player's own attacks on a copy
 * of that set. The sign of a building level carries the state: above 0 stands, 0 is not built,
 * below 0 is wrecked with its level kept. Shipped parses the file once, Load turns stored
 * "id:index" pairs into negative levels, and SaveAttacked writes the negative levels back as
 * pairs. Attackable and Pick then choose a bot from such a list.
 */
#include "localserver/VisitBots.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "client/DataStorage.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Xml.h"
#include "protocol/CountMath.h"
#include "rules/BuildingsUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// Lets the five separate fields be walked by index, 0 for Building1 up to 4 for Building5. Load
// relies on the null for other indexes, since its index comes from stored text.
int* Slot(UserBuildings& b, int i) {
  int* slots[] = {&b.Building1, &b.Building2, &b.Building3, &b.Building4, &b.Building5};
  return i >= 0 && i < 5 ? slots[i] : nullptr;
}

bool ReadInt(const pugi::xml_node& node, const char* name, int& out) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return false;
  std::string_view v = a.value();
  char* end = nullptr;
  std::string text(v);
  long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number, so "12a" fails. A value too big for long comes back from
  // strtol as the largest long and fails the range test. On failure out keeps its old value.
  if (text.empty() || *end != 0 || value < -1000000 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

// With the pool 60, 20, 20, 0 the total is 100, and leaving one entry out gives 40, 80, 80 or 100.
// So 80 is accepted and 60 is not.
bool VisitBots::IsStealPercentSum(int percentSum) {
  const std::vector<int> pool = StealingPool();
  // Leaving one entry out of the pool gives every sum of kStealDigs entries.
  int total = 0;
  for (int p : pool) total += p;
  for (int p : pool)
    if (total - p == percentSum) return true;
  return false;
}

int VisitBots::AttackReward(const UserData& attacker) { return UserDataUtil::GetStealSum(attacker, 50); }

// Only a text that cannot be used as a whole sets error and gives an empty list. A bad bot costs
// just that bot and a log line.
std::vector<VisitBot> VisitBots::Parse(std::string_view xml, std::string* error) {
  std::vector<VisitBot> bots;
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  pugi::xml_node root = doc.child("VisitBotsData");
  if (!parsed || !root) {
    if (error) *error = parsed ? "no VisitBotsData element" : parsed.description();
    return bots;
  }
  size_t index = 0;
  for (pugi::xml_node node : root.children("VisitBot")) {
    auto skip = [&](const std::string& why) {
      engine::Log("visitBotsData: VisitBot " + std::to_string(index) + " skipped: " + why);
    };
    // Raised before the checks, and skip reads it by reference, so the log counts bots from 1.
    ++index;
    if (bots.size() >= kMaxBots) {
      skip("more than " + std::to_string(kMaxBots) + " bots");
      break;
    }
    VisitBot bot;
    if (!ReadInt(node, "Id", bot.Id) || bot.Id <= 0) {
      skip("Id must be a number above 0");
      continue;
    }
    // The first bot with an Id wins. Ids must be unique because stored attacks name a bot by Id
    // alone.
    if (Find(bots, bot.Id)) {
      skip("Id " + std::to_string(bot.Id) + " twice");
      continue;
    }
    bot.UserName = node.attribute("UserName").value();
    if (bot.UserName.empty() || bot.UserName.size() > kMaxNameBytes) {
      skip("UserName must hold 1 to " + std::to_string(kMaxNameBytes) + " bytes");
      continue;
    }
    bot.AvatarUrl = node.attribute("AvatarUrl").value();
    if (!ReadInt(node, "MetaLevel", bot.MetaLevel) || bot.MetaLevel < 1 || bot.MetaLevel > 1000) {
      skip("MetaLevel must be a location number");
      continue;
    }
    // Shields only say whether the bot is shielded: a count past the usual range still is.
    int64_t shields = 0;
    // A negative count becomes 0, and one past the int range becomes the largest int, so the cast
    // cannot wrap into "no shield".
    counts::ParseWhole(std::string_view(node.attribute("Shields").value()), shields);
    bot.Shields = static_cast<int>(std::clamp<int64_t>(shields, 0, std::numeric_limits<int>::max()));
    std::vector<int> levels = ParseCommaSeparatedInts(node.attribute("Buildings").value(), 5);
    const int count = BuildingsUtil::GetBuildingsAmount(bot.MetaLevel);
    const int max = BuildingsUtil::GetMaxBuildingLevel(bot.MetaLevel);
    for (int i = 0; i < 5; ++i) {
      // Levels not listed, or past the building count of the location, become 0. With "2,9", a
      // count of 5 and a maximum of 4 the result is 2, 4, 0, 0, 0. The lower bound keeps out
      // negative levels, which would read as wrecked.
      int level = i < static_cast<int>(levels.size()) && i < count ? levels[i] : 0;
      *Slot(bot.Buildings, i) = std::clamp(level, 0, max);
    }
    bots.push_back(std::move(bot));
  }
  return bots;
}

const std::vector<VisitBot>& VisitBots::Shipped() {
  // Filled on the first call and kept for the whole run; an unreadable file leaves an empty list
  // for the run too.
  static const std::vector<VisitBot> bots = [] {
    const std::string path = DataStorage::AppDataXmlPath("visitBotsData");
    std::optional<std::string> text = engine::Paths::ReadTextFile(path);
    if (!text) {
      engine::Log("visitBotsData: cannot read " + path);
      return std::vector<VisitBot>{};
    }
    std::string error;
    std::vector<VisitBot> read = Parse(*text, &error);
    if (!error.empty()) engine::Log("visitBotsData: " + error);
    return read;
  }();
  return bots;
}

// Works on a copy, so the set passed in stays unwrecked. With "7:2" stored, Building3 of bot 7
// goes from level 4 to -4.
std::vector<VisitBot> VisitBots::Load(engine::KeyValueStore& store, const std::string& key,
                                      const std::vector<VisitBot>& bots) {
  std::vector<VisitBot> out = bots;
  // "id:i,id:i,..": the buildings this player wrecked.
  const std::string text = store.GetString(key);
  size_t at = 0;
  while (at < text.size()) {
    size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    std::string entry = text.substr(at, comma - at);
    // Moved on before the checks below, so skipping a malformed entry still reaches the next one.
    at = comma + 1;
    size_t colon = entry.find(':');
    if (colon == std::string::npos) continue;
    int id = 0, index = -1;
    const std::string idText = entry.substr(0, colon), indexText = entry.substr(colon + 1);
    if (std::from_chars(idText.data(), idText.data() + idText.size(), id).ec != std::errc() ||
        std::from_chars(indexText.data(), indexText.data() + indexText.size(), index).ec != std::errc())
      continue;
    // Ids no longer in the set match nothing. Only a level above 0 is negated, so a pair stored
    // twice does not raise the building again.
    for (VisitBot& b : out)
      if (b.Id == id)
        if (int* level = Slot(b.Buildings, index); level && *level > 0) *level = -*level;
  }
  return out;
}

// Replaces the whole stored text, so bots must be the full list from Load and not just the bot hit
// last. Levels are not stored; Load takes them from the set again.
void VisitBots::SaveAttacked(engine::KeyValueStore& store, const std::string& key, const std::vector<VisitBot>& bots) {
  std::string text;
  for (const VisitBot& b : bots) {
    UserBuildings copy = b.Buildings;
    for (int i = 0; i < 5; ++i)
      if (*Slot(copy, i) < 0) text += (text.empty() ? "" : ",") + std::to_string(b.Id) + ":" + std::to_string(i);
  }
  store.SetString(key, text);
  store.Save();
}

const VisitBot* VisitBots::Find(const std::vector<VisitBot>& bots, int id) {
  for (const VisitBot& b : bots)
    if (b.Id == id) return &b;
  return nullptr;
}

bool VisitBots::Attackable(const VisitBot& bot) {
  if (bot.Shields > 0) return false;
  UserBuildings copy = bot.Buildings;
  for (int i = 0; i < BuildingsUtil::GetBuildingsAmount(bot.MetaLevel); ++i)
    if (*Slot(copy, i) > 0) return true;
  return false;
}

// The pointer leads into bots and holds only while that vector is alive and unchanged. The index
// relies on the upper end of Range being exclusive.
const VisitBot* VisitBots::Pick(const std::vector<VisitBot>& bots, int exceptId, bool forAttack) {
  std::vector<const VisitBot*> fit;
  for (const VisitBot& b : bots)
    if (b.Id != exceptId && (!forAttack || Attackable(b))) fit.push_back(&b);
  if (fit.empty()) return nullptr;
  return fit[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fit.size())))];
}

UserDataPreview VisitBots::Preview(const VisitBot& bot) {
  UserDataPreview p;
  p.Id = bot.Id;
  p.UserName = bot.UserName;
  p.AvatarUrl = bot.AvatarUrl;
  p.MetaLevel = bot.MetaLevel;
  p.Buildings = bot.Buildings;
  if (bot.Shields > 0) p.Shields = bot.Shields;
  return p;
}

/*
 * Turns the XML of a location record into plain vectors and answers position lookups on them.
 * Parse checks the text size, loads the document, then walks the building spots, their buttons and
 * the dig spots, handing each number to the small readers above it. The first bad value or broken
 * bound ends the parse with a reason, so a caller gets a whole record or none. Elements that are
 * absent are no error: they leave defaults or empty lists.
 */
#include "meta/LocationData.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

namespace {

// Trims blanks, then requires the whole remaining text to be one finite number within
// kMaxCoordinate: " 2.5 " gives 2.5, while "2.5m" and an empty element fail. It parses as double
// so that the range is checked before narrowing to float.
bool ReadFloat(const pugi::xml_node& parent, const char* name, float& out, std::string& error) {
  pugi::xml_node n = parent.child(name);
  if (!n) return true;  // absent: 0
  std::string_view t = n.text().as_string();
  while (!t.empty() && (t.front() == ' ' || t.front() == '\n' || t.front() == '\t' || t.front() == '\r'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\t' || t.back() == '\r'))
    t.remove_suffix(1);
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v) ||
      std::fabs(v) > LocationData::kMaxCoordinate) {
    error = std::string(parent.name()) + "/" + name + ": '" + std::string(t) + "' is not a coordinate";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool ReadVector(const pugi::xml_node& n, engine::Vector3& out, std::string& error) {
  return ReadFloat(n, "x", out.x, error) && ReadFloat(n, "y", out.y, error) && ReadFloat(n, "z", out.z, error);
}

// Unlike ReadFloat this does not trim, and from_chars skips no leading blanks, so " 3" is refused.
// An absent element keeps the value already in out.
bool ReadInt(const pugi::xml_node& parent, const char* name, int& out, std::string& error) {
  pugi::xml_node n = parent.child(name);
  if (!n) return true;
  std::string_view t = n.text().as_string();
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) {
    error = std::string(parent.name()) + "/" + name + ": '" + std::string(t) + "' is not an integer";
    return false;
  }
  return true;
}

size_t CountChildren(const pugi::xml_node& n, const char* name) {
  size_t c = 0;
  for (auto it = n.children(name).begin(); it != n.children(name).end(); ++it) ++c;
  return c;
}

}  // namespace

std::optional<LocationData> LocationData::Parse(std::string_view xml, std::string* error) {
  std::string err;
  auto fail = [&](std::string why) -> std::optional<LocationData> {
    if (error) *error = "LocationData: " + why;
    return std::nullopt;
  };
  if (xml.size() > kMaxTextBytes) return fail("the text is larger than " + std::to_string(kMaxTextBytes) + " bytes");
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return fail(std::string("not XML: ") + parsed.description());
  pugi::xml_node root = doc.child("LocationData");
  if (!root) return fail("the root element is not LocationData");
  LocationData data;
  pugi::xml_node infos = root.child("buildingInfos");
  // Counting first refuses an oversized list before any of its entries are copied. A missing
  // buildingInfos gives a null node with no children, hence zero spots.
  if (CountChildren(infos, "LocationDataBuildingInfo") > kMaxBuildings)
    return fail("more than " + std::to_string(kMaxBuildings) + " building spots");
  for (pugi::xml_node info : infos.children("LocationDataBuildingInfo")) {
    LocationDataBuildingInfo b;
    if (!ReadInt(info, "buildIndex", b.buildIndex, err)) return fail(err);
    if (pugi::xml_node sp = info.child("spawnPoint"); sp && !ReadVector(sp, b.spawnPoint, err)) return fail(err);
    pugi::xml_node buttons = info.child("buildButtonInfos");
    if (CountChildren(buttons, "BuildButtonInfo") > kMaxButtons)
      return fail("more than " + std::to_string(kMaxButtons) + " build buttons on a spot");
    for (pugi::xml_node button : buttons.children("BuildButtonInfo")) {
      BuildButtonInfo bi;
      if (!ReadInt(button, "buildButtonIndex", bi.buildButtonIndex, err)) return fail(err);
      if (pugi::xml_node p = button.child("buildButtonPosition"); p && !ReadVector(p, bi.buildButtonPosition, err))
        return fail(err);
      b.buildButtonInfos.push_back(bi);
    }
    data.buildingInfos.push_back(std::move(b));
  }
  pugi::xml_node points = root.child("stealingPoints");
  if (CountChildren(points, "Vector3") > kMaxStealingPoints)
    return fail("more than " + std::to_string(kMaxStealingPoints) + " dig spots");
  for (pugi::xml_node p : points.children("Vector3")) {
    engine::Vector3 v;
    if (!ReadVector(p, v, err)) return fail(err);
    data.stealingPoints.push_back(v);
  }
  return data;
}

std::optional<engine::Vector3> LocationData::SpawnPoint(int buildingIndex) const {
  if (buildingIndex < 0 || static_cast<size_t>(buildingIndex) >= buildingInfos.size()) return std::nullopt;
  return buildingInfos[buildingIndex].spawnPoint;
}

// The level is used directly as a list index, so entry 0 is not reached from here. With three
// entries, levels 1 and 2 have their own positions and level 3 falls back to the spot. The first
// non-empty match decides: if its list is too short, later infos with the same buildIndex are not
// tried.
engine::Vector3 LocationData::BuildButtonPosition(int buildingIndex, int level, engine::Vector3 spotPosition) const {
  if (level < 1) return spotPosition;
  for (const LocationDataBuildingInfo& b : buildingInfos) {
    if (b.buildIndex != buildingIndex || b.buildButtonInfos.empty()) continue;
    if (static_cast<size_t>(level) < b.buildButtonInfos.size()) return b.buildButtonInfos[level].buildButtonPosition;
    return spotPosition;
  }
  return spotPosition;
}

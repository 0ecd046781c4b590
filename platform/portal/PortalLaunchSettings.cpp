/*
 * Cuts the query out of the page address, collects its key=value pairs in a map and copies the
 * known keys into the settings; an address without "?" gives empty settings.
 */
#include "platform/portal/PortalLaunchSettings.h"

#include <map>
#include <vector>

namespace {
// Keeps empty pieces: "a&&b" split at "&" gives "a", "" and "b", and an empty text gives one empty
// piece, so the result has at least one element.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}
}  // namespace

PortalLaunchSettings PortalLaunchSettings::Read(const std::string& pageAddress) {
  PortalLaunchSettings s;
  std::vector<std::string> pieces = Split(pageAddress, '?');
  if (pieces.size() < 2) return s;
  std::map<std::string, std::string> values;
  for (const std::string& part : Split(pieces[1], '&')) {
    size_t eq = part.find('=');
    // Skips pieces without "=", including the empty ones from Split.
    if (eq == std::string::npos) continue;
    values.emplace(part.substr(0, eq), part.substr(eq + 1));
  }
  auto take = [&](const char* key, std::string& field) {
    if (auto it = values.find(key); it != values.end()) field = it->second;
  };
  take("api_url", s.apiUrl);
  take("api_id", s.apiId);
  take("api_settings", s.apiSettings);
  take("viewer_id", s.viewerId);
  take("viewer_type", s.viewerType);
  take("sid", s.sid);
  take("secret", s.secret);
  take("access_token", s.access_token);
  return s;
}

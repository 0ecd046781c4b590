// The launch parameters of a portal page (VKAPISettings and OKAPISettings share the layout),
// read from the query of the page address: "api_url", "api_id", "api_settings", "viewer_id",
// "viewer_type", "sid", "secret", "access_token". A value keeps every "=" after the first;
// of a key given twice the first counts. They carry credentials: never log them.
#pragma once

#include <string>

struct PortalLaunchSettings {
  std::string apiUrl, apiId, apiSettings, viewerId, viewerType, sid, secret, access_token;

  static PortalLaunchSettings Read(const std::string& pageAddress);
};

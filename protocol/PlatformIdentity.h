// Identity of the signed-in player as the platform services know it (social SDKs, web
// portals, Sign in with Apple). The server client turns it into the identity form fields.
#pragma once

#include <string>

struct PortalIdentity {
  std::string userId;
  std::string userName;
  std::string userAvatarUrl;
};

struct PlatformIdentity {
  // Facebook (SDK and web).
  bool facebookLoggedIn = false;
  std::string fbPlayerScopedID;
  std::string fbPlayerASID;
  std::string fbPhoto;
  std::string fbPlayerName;
  std::string fbAdCampaignId;
  std::string fbAdGroupId;
  std::string fbAdId;
  // Sign in with Apple; signed in when the user id is not empty.
  std::string appleUserId;
  std::string appleUserName;
  bool AppleLoggedIn() const { return !appleUserId.empty(); }
  // Web portals.
  PortalIdentity vk;
  PortalIdentity ok;
  PortalIdentity ya;
  std::string yaOldId;
};

class IPlatformIdentity {
 public:
  virtual ~IPlatformIdentity() = default;
  virtual PlatformIdentity Identity() = 0;
};

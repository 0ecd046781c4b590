// The platform start-up steps of the launcher, one per platform; only the step of the build's
// platform mode waits, until the platform has said who the player is (the login that follows
// carries that identity). Every other step finishes at once. A step drops the handlers it added
// to a bridge when it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/IBuildConfiguration.h"
#include "client/Loader.h"

class PlatformLoader : public Loader {
 public:
  void OnDestroy() override;
  // Keeps the removal of a handler for OnDestroy.
  void OnDestroyRemove(std::function<void()> remove) { removals_.push_back(std::move(remove)); }

 protected:
  static PlatformMode BuildPlatformMode();
  void DropHandlers();

 private:
  std::vector<std::function<void()>> removals_;
};

// FB: waits for the Facebook web state's user info. MOBILE and AMAZON_ANDROID: starts the social
// SDK (once), reports the app activation and, with a session, waits for the user's info.
class FBLoader : public PlatformLoader {
 public:
  void Load() override;
  // The manual user-id window's answer (developer builds only).
  void IdEntered(const std::string& id);

 private:
  void StartSdk();
  void ContinueWithSdk();
};

// VK, OK, YA: wait for the page bridge's user info; errors show the info window and keep the
// step loading.
class VKLoader : public PlatformLoader {
 public:
  void Load() override;
};
class OKLoader : public PlatformLoader {
 public:
  void Load() override;
};
class YALoader : public PlatformLoader {
 public:
  void Load() override;
};

// Finishes at once in every mode.
class AppleAuthLoader : public PlatformLoader {
 public:
  void Load() override;
};

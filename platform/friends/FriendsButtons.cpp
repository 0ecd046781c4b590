/*
 * Handles the clicks of two buttons: each click passes its checks in turn and then makes a single
 * call to the screens or the social SDK, and a failed check ends it silently.
 */
#include "platform/friends/FriendsButtons.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "shell/BuildConfiguration.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(ShowFriendsButton, "ShowFriendsButton");
ENGINE_COMPONENT(InviteButton, "InviteButton");

std::string ToString(const UserFriendData& f) { return "Id: " + f.id + ", name: " + f.name + ", photo: " + f.photo; }

void ShowFriendsButton::OnClick() {
  if (!ShellServices::meta || !ShellServices::meta->MetaInteractable()) return;
  // While a tutorial runs, only a button that carries the highlight marker reacts.
  if (ShellServices::TutorialIsActive() && !ShellServices::HasHighlightMarker(*gameObject())) return;
  // The any holds an int, so the popup has to read it back as exactly that type.
  if (Screens* screens = Screens::Instance()) screens->ShowPopup(ScreenType::LeaderboardPopup, std::any(1), false);
}

std::string InviteButton::StorePageUrl() {
  const BuildConfiguration& build = BuildConfiguration::Current();
  if (build.platformMode == PlatformMode::AMAZON_ANDROID) return build.amazonStoreUrl;
  if (build.platformMode == PlatformMode::MOBILE) return build.androidStoreUrl;
  return {};
}

void InviteButton::OnClick() {
  PlatformMode mode = BuildConfiguration::Current().platformMode;
  // The same two modes are named in StorePageUrl; a new mode with a store has to be added in both
  // places.
  if (mode != PlatformMode::MOBILE && mode != PlatformMode::AMAZON_ANDROID) return;
  if (!FacebookSDKAdapter::IsInitialized() || !FacebookSDKAdapter::IsLoggedIn()) return;
  FacebookSDKAdapter::ShareLink(StorePageUrl(), "Gemvale", "Join!");
}

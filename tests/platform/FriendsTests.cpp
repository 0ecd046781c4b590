// The friends and invite buttons: the invite shares the store page only on the mobile builds
// with a social session; the friends button follows the meta scene and the tutorial.
#include "SignInFixture.h"
#include "engine/ui/Button.h"
#include "platform/friends/FriendsButtons.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "platform/social/LocalSocialSdk.h"

namespace {
class FriendsTest : public SignInTest {};
}  // namespace

TEST_F(FriendsTest, InviteSharesTheStorePageOnlyOnMobileWithASession) {
  build->androidStoreUrl = "https://store.example/android";
  build->amazonStoreUrl = "https://store.example/amazon";
  auto* sdk = engine::GameObject::Create("SocialSdk")->AddComponent<LocalSocialSdk>();
  auto* invite = engine::GameObject::Create("Invite")->AddComponent<InviteButton>();
  auto shares = [&] {
    int n = 0;
    for (const auto& c : sdk->calls) n += c.rfind("Share ", 0) == 0;
    return n;
  };

  build->platformMode = PlatformMode::MOBILE;
  invite->OnClick();  // SDK not initialised
  FacebookSDKAdapter::Init([] {}, [](bool) {});
  Step();
  invite->OnClick();  // no session
  EXPECT_EQ(shares(), 0);
  FacebookSDKAdapter::LogInWithReadPermissions({"public_profile"}, [](const std::string&) {});
  Step();
  invite->OnClick();
  EXPECT_EQ(sdk->calls.back(), "Share https://store.example/android | Gemvale | Join!");
  build->platformMode = PlatformMode::AMAZON_ANDROID;
  invite->OnClick();
  EXPECT_EQ(sdk->calls.back(), "Share https://store.example/amazon | Gemvale | Join!");
  for (PlatformMode mode : {PlatformMode::PC, PlatformMode::VK, PlatformMode::FB, PlatformMode::OK, PlatformMode::YA}) {
    build->platformMode = mode;
    invite->OnClick();
  }
  EXPECT_EQ(shares(), 2);
}

TEST_F(FriendsTest, FriendTextForm) {
  EXPECT_EQ(ToString(UserFriendData{"7", "Ann", "https://p/7"}), "Id: 7, name: Ann, photo: https://p/7");
}

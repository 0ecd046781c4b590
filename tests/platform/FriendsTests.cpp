// The friends and invite buttons: the invite shares the store page only on the mobile builds
// with a social session; the friends button follows the meta scene and the tutorial.
#include "SignInFixture.h"
#include "engine/ui/Button.h"
#include "platform/friends/FriendsButtons.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "platform/social/LocalSocialSdk.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"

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
    // rfind with position 0 matches only at the start, so calls such as Init are not counted.
    for (const auto& c : sdk->calls) n += c.rfind("Share ", 0) == 0;
    return n;
  };

  build->platformMode = PlatformMode::MOBILE;
  invite->OnClick();  // SDK not initialised
  FacebookSDKAdapter::Init([] {}, [](bool) {});
  Step();
  // Init has been answered by now, so what stops this click is the lack of a session.
  invite->OnClick();  // no session
  EXPECT_EQ(shares(), 0);
  FacebookSDKAdapter::LogInWithReadPermissions({"public_profile"}, [](const std::string&) {});
  Step();
  invite->OnClick();
  EXPECT_EQ(sdk->calls.back(), "Share https://store.example/android | Gemvale | Join!");
  // The session is kept; only the mode changes, and with it the store address that is shared.
  build->platformMode = PlatformMode::AMAZON_ANDROID;
  invite->OnClick();
  EXPECT_EQ(sdk->calls.back(), "Share https://store.example/amazon | Gemvale | Join!");
  for (PlatformMode mode : {PlatformMode::PC, PlatformMode::VK, PlatformMode::FB, PlatformMode::OK, PlatformMode::YA}) {
    build->platformMode = mode;
    invite->OnClick();
  }
  // One share from MOBILE and one from AMAZON_ANDROID; the five clicks in the other modes added
  // none, although the session is still there.
  EXPECT_EQ(shares(), 2);
}

TEST_F(FriendsTest, FriendTextForm) {
  EXPECT_EQ(ToString(UserFriendData{"7", "Ann", "https://p/7"}), "Id: 7, name: Ann, photo: https://p/7");
}

namespace {
struct FakeMeta : IMetaController {
  bool interactable = true;
  bool MetaInteractable() override { return interactable; }
  void SetModeChangeInProcess(bool) override {}
  void MetaIsReady(bool) override {}
  void ShowEventsPopup() override {}
  void SetAnimatedBuild(bool) override {}
};
struct FakeTutorial : ITutorialState {
  bool active = false;
  const engine::GameObject* marked = nullptr;
  bool TutorialIsActive() override { return active; }
  // Compares addresses, so only the very object in marked counts as the tutorial's target; null
  // marks none.
  bool HasHighlightMarker(const engine::GameObject& g) override { return &g == marked; }
  bool HasContinueMarker(const engine::GameObject&) override { return false; }
};
}  // namespace

TEST_F(FriendsTest, FriendsButtonQueuesTheLeaderboardWhenTheMetaAndTheTutorialLetIt) {
  auto* screens = engine::GameObject::Create("Screens")->AddComponent<Screens>();
  engine::GameObject* popup = engine::GameObject::Create("Leaderboard");
  // Inactive while it is put together, so the screen has its type by the time it is activated and
  // can be found by that type in Screens.
  popup->SetActive(false);
  popup->AddComponent<ScreenBase>()->screenType = ScreenType::LeaderboardPopup;
  popup->SetActive(true);
  ASSERT_TRUE(screens->GetScreen(ScreenType::LeaderboardPopup));
  FakeMeta meta;
  FakeTutorial tutorial;
  auto* button = engine::GameObject::Create("Friends")->AddComponent<ShowFriendsButton>();
  auto queued = [&] { return screens->ActivePopupsCount(); };

  button->OnClick();  // no meta scene
  EXPECT_EQ(queued(), 0);
  // Set only after the first click, which has to meet no meta scene. From here one condition at a
  // time holds the popup back.
  ShellServices::meta = &meta;
  ShellServices::tutorial = &tutorial;
  meta.interactable = false;
  button->OnClick();
  EXPECT_EQ(queued(), 0);
  meta.interactable = true;
  tutorial.active = true;
  button->OnClick();  // a tutorial runs and the button is not its target
  EXPECT_EQ(queued(), 0);
  // The tutorial is still running; being its marked target is enough to let the click through.
  tutorial.marked = button->gameObject();
  button->OnClick();
  ASSERT_EQ(queued(), 1);
  // any_cast<int> throws if the data holds another type, so the type is checked along with the
  // value.
  EXPECT_EQ(std::any_cast<int>(screens->ActivePopups()[0].data), 1);
}

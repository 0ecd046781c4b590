/*
 * Passes the launcher's calls on to the sign-in manager, the login buttons and analytics, and
 * gathers the player's identity from static members of the platform classes. Awake publishes the
 * object through two global pointers, InitServices creates what the build's mode needs, and
 * OnDestroy withdraws the pointers. Calls that find no login buttons or location reloader do
 * nothing or answer false, whereas SignIn and SignOut obtain their manager through GetOrCreate.
 * Since the identity sits in statics that outlive the objects, ResetState has to put them back one
 * by one.
 */
#include "platform/bootstrap/PlatformServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/apple/AppleAuthApi.h"
#include "platform/apple/LocalAppleSignIn.h"
#include "platform/bootstrap/APISController.h"
#include "platform/bootstrap/StandInData.h"
#include "platform/portal/PageHost.h"
#include "platform/ads/AdService.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "platform/store/StoreController.h"
#include "platform/portal/OKAPI.h"
#include "platform/portal/VKAPI.h"
#include "platform/portal/YAAPI.h"
#include "platform/signin/LoginButtons.h"
#include "platform/signin/FBLoginLogoutBundlesController.h"
#include "platform/signin/UserSignInManager.h"
#include "platform/social/FBAPI.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "platform/social/LocalSocialSdk.h"
#include "client/ServerServices.h"
#include "shell/BuildConfiguration.h"

ENGINE_COMPONENT(PlatformServices, "PlatformServices");

void PlatformServices::Awake() {
  // The identity is read by every request of the run, after the launcher scene too.
  if (!gameObject()->parent()) engine::SceneManager::DontDestroyOnLoad(gameObject());
  // The last object to wake wins: it replaces whatever was installed before.
  LauncherServices::platform = this;
  ServerServices::identity = this;
}

void PlatformServices::OnDestroy() {
  // Each pointer is compared first, so an older object destroyed after a newer one has taken over
  // does not uninstall the newer one.
  if (LauncherServices::platform == this) LauncherServices::platform = nullptr;
  if (ServerServices::identity == this) ServerServices::identity = nullptr;
}

void PlatformServices::InitServices(const BuildConfiguration& configuration) {
  AnalyticsUtil::Init(configuration, configuration.buildNumber);
  const PlatformMode mode = configuration.platformMode;
  if (mode == PlatformMode::MOBILE || mode == PlatformMode::AMAZON_ANDROID) {
    // The instance checks here and below keep an existing social or Apple object from getting a
    // duplicate on a repeated call.
    if (!LocalSocialSdk::Instance()) engine::GameObject::Create("SocialSdk")->AddComponent<LocalSocialSdk>();
    if (!AppleAuthApi::Instance()) {
      engine::GameObject* apple = engine::GameObject::Create("AppleAuth");
      // Made without a parent, so it would go with the launcher scene if it were not marked;
      // AppleAuthApi has to be there for later sign-ins.
      engine::SceneManager::DontDestroyOnLoad(apple);
      apple->AddComponent<LocalAppleSignIn>();
      apple->AddComponent<AppleAuthApi>();
    }
  }
  APISController* controller = APISController::Instance();
  // A controller already awake in the scene is used as it is; only without one is a new object
  // made.
  if (!controller) controller = engine::GameObject::Create("APIS")->AddComponent<APISController>();
  controller->Init(mode);
  // SignInProcess only looks the manager up and answers false without one, so it is made here,
  // ahead of the first sign-in.
  UserSignInManager::GetOrCreate();
  StoreController* store = StoreController::Instance();
  if (!store) store = StoreController::Create();
  store->Init(mode);
}

bool PlatformServices::SignInProcess() {
  UserSignInManager* m = UserSignInManager::Instance();
  return m && m->SignInProcess();
}

void PlatformServices::SignIn(UserSignInMode mode, std::function<void()> complete, std::function<void()> error) {
  UserSignInManager::GetOrCreate()->SignIn(mode, std::move(complete), std::move(error));
}

void PlatformServices::SignOut(UserSignInMode mode, std::function<void()> complete) {
  UserSignInManager::GetOrCreate()->SignOut(mode, std::move(complete));
}

void PlatformServices::ReloadLocation() {
  if (FBLoginLogoutBundlesController* c = FBLoginLogoutBundlesController::Instance()) c->LoadLocationCoroutine();
  else engine::Log("PlatformServices: no location reloader in the scene");
}

// Static, so it can be asked before any Yandex Games bridge exists; ResetState puts it back to
// true, not false.
bool PlatformServices::PlayerLite() { return YAAPI::playerLite; }

void PlatformServices::CheckLoginButtonVisibility() {
  if (LoginButtons* b = LoginButtons::Instance()) b->CheckLoginButtonVisibility();
}

bool PlatformServices::LoginButtonIsShow() {
  LoginButtons* b = LoginButtons::Instance();
  return b && b->LoginButtonIsShow();
}

void PlatformServices::DisableLoginButtons() {
  if (LoginButtons* b = LoginButtons::Instance()) b->DisableButtons();
}

void PlatformServices::StartScreenPlay(const std::string& userId, const std::string& platform) {
  AnalyticsUtil::StartScreenPlay(userId, platform);
}

// Fills a new copy on each call, so a login that changes a static shows in the next request but
// not in a copy handed out earlier. The fields of all platforms are filled whatever the build's
// mode, and the reader has to pick the ones that apply.
PlatformIdentity PlatformServices::Identity() {
  PlatformIdentity id;
  id.facebookLoggedIn = FacebookSDKAdapter::IsLoggedIn();
  id.fbPlayerScopedID = FBAPI::playerScopedID;
  id.fbPlayerASID = FBAPI::playerASID;
  id.fbPhoto = FBAPI::photo;
  id.fbPlayerName = FBAPI::playerName;
  id.fbAdCampaignId = FBAPI::adCampaignId;
  id.fbAdGroupId = FBAPI::adGroupId;
  id.fbAdId = FBAPI::adId;
  id.appleUserId = AppleAuthApi::UserId();
  id.appleUserName = AppleAuthApi::UserName;
  id.vk = VKAPI::identity;
  id.ok = OKAPI::identity;
  id.ya = YAAPI::identity;
  id.yaOldId = YAAPI::oldId;
  return id;
}

// Touches static state only. Objects made by InitServices stay alive, and the two pointers
// installed by Awake stay set until OnDestroy.
void PlatformServices::ResetState() {
  AdService::okBridge = nullptr;
  AdService::yaBridge = nullptr;
  FacebookSDKAdapter::sdk = nullptr;
  AppleAuthApi::appleAuthManager = nullptr;
  AppleAuthApi::UserName.clear();
  FBAPI::ResetState();
  VKAPI::identity = {};
  OKAPI::identity = {};
  YAAPI::identity = {};
  YAAPI::oldId.clear();
  YAAPI::playerLite = true;
  PageHost::Reset();
  AnalyticsUtil::Reset();
  StandInData::SetPath("");
}

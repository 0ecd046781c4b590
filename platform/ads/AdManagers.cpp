/*
 * Runs rewarded videos and interstitials behind one interface for a mobile SDK, two web portals
 * and builds without ads. The managers that have a network wait in Update until a player profile
 * exists, then start once, guarded by inited. The mediation manager loads both ad units and loads
 * again after a show or, following a pause, after a failed load. The portal managers subscribe to
 * a page bridge and pass its signals on as their own, so api has to be set before that start. The
 * outcome of a rewarded video is raised with General as its placement, whichever placement was
 * asked for.
 */
#include "platform/ads/AdManagers.h"

#include <algorithm>

#include "engine/render/Screen.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "platform/ads/PortalAdBridge.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"

ENGINE_COMPONENT(MediationAdManager, "MediationAdManager");
ENGINE_COMPONENT(OkAdManager, "OkAdManager");
ENGINE_COMPONENT(YaAdManager, "YaAdManager");
ENGINE_COMPONENT(FBAdManager, "FBAdManager");

namespace {

// Made on first use, so the managers don't depend on anyone having created the network before
// them.
AdNetworkStandIn& Network() {
  AdNetworkStandIn* n = AdNetworkStandIn::Instance();
  return n ? *n : *AdNetworkStandIn::Create();
}

constexpr const char* kEmptyLine = "No Ads To Show, It's Empty Add Manager.";

}  // namespace

// Polled from Update, so a missing UserDataManager simply counts as no profile yet.
bool AdsProfileExists() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile();
}

// ---- mediation SDK ----

void MediationAdManager::Update() {
  if (inited || !AdsProfileExists()) return;
  // Set before Initialise and not cleared afterwards, so in a mode other than MOBILE the manager
  // checks once and then stays idle.
  inited = true;
  Initialise();
}

void MediationAdManager::Initialise() {
  if (ServerServices::Build().GetPlatformMode() != PlatformMode::MOBILE) return;
  // The callbacks hold a Ref because the network is a separate object and can answer after this
  // manager is destroyed; Get then gives null and the answer is dropped.
  engine::Ref<MediationAdManager> self(this);
  Network().Initialize(SdkKey, [self] {
    MediationAdManager* me = self.Get();
    if (!me) return;
    me->LoadInterstitial();
    me->LoadRewarded();
  });
}

void MediationAdManager::LoadInterstitial() {
  engine::Log("LoadInterstitial: " + InterstitialAdUnitId);
  engine::Ref<MediationAdManager> self(this);
  // The id is a static that can be changed, so the answer keeps the one it was asked with; a
  // failure for an id since replaced starts no retry.
  const std::string unit = InterstitialAdUnitId;
  Network().Load(unit, [self, unit](bool filled, int error) {
    MediationAdManager* me = self.Get();
    if (!me) return;
    if (filled) {
      engine::Log("InterstitialLoadedEvent: " + unit);
      return;
    }
    engine::Log("Warning: InterstitialLoadFailedEvent: " + unit + " " + std::to_string(error));
    if (unit == InterstitialAdUnitId) me->StartCoroutine(me->Retry(true));
  });
}

void MediationAdManager::LoadRewarded() {
  engine::Ref<MediationAdManager> self(this);
  Network().Load(RewardedAdUnitId, [self](bool filled, int error) {
    MediationAdManager* me = self.Get();
    if (!me || filled) return;
    engine::Log("Warning: RewardedAdFailedEvent: " + std::to_string(error));
    me->StartCoroutine(me->Retry(false));
  });
}

// Load and Retry call each other until a load fills. With a load time of 0.5 s, a failed load
// asked for at 0 s is asked for again at about 3.5 s.
engine::Task MediationAdManager::Retry(bool interstitial) {
  co_await engine::WaitForSeconds(kRetrySeconds);
  if (interstitial) LoadInterstitial();
  else LoadRewarded();
}

bool MediationAdManager::IsRewardedAdReady(VideoAdPlacement) { return Network().IsLoaded(RewardedAdUnitId); }

void MediationAdManager::ShowRewardedVideo(VideoAdPlacement placement) {
  // No signal is raised when nothing is loaded, so a caller that waits for an outcome has to check
  // IsRewardedAdReady first.
  if (!IsRewardedAdReady(placement)) return;
  engine::Ref<MediationAdManager> self(this);
  Network().Show(RewardedAdUnitId, [self](AdShowAnswer answer) {
    MediationAdManager* me = self.Get();
    if (!me) return;
    switch (answer) {
      case AdShowAnswer::Watched:
        me->rewardedVideoWatched.Invoke(VideoAdPlacement::General);
        engine::Log("Warning: OnRewardedAdDismissedEvent");
        me->LoadRewarded();
        break;
      case AdShowAnswer::Skipped:
        // Closed before its reward: the waiting screen must go on, so this is a watch error.
        engine::Log("Warning: OnRewardedAdDismissedEvent");
        me->rewardedVideoWatchError.Invoke(VideoAdPlacement::General);
        me->LoadRewarded();
        break;
      case AdShowAnswer::Failed:
        engine::Log("Warning: RewardedAdFailedToDisplayEvent: " + std::to_string(AdNetworkStandIn::kNotLoadedError));
        me->rewardedVideoWatchError.Invoke(VideoAdPlacement::General);
        // A video that could not show is used up: load the next one.
        me->LoadRewarded();
        break;
    }
  });
}

int MediationAdManager::BannerHeight() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Sorting the sides gives the same result in portrait and landscape. For 2048x1536, 2048 is
  // below 2457.6, so 90; for 1920x1080, 1920 is not below 1728, so 50.
  const float longSide = std::max(w, h), shortSide = std::min(w, h);
  return longSide < 1.6f * shortSide ? 90 : 50;
}

// The height is worked out once here; a later change of screen shape takes effect only with a new
// banner.
void MediationAdManager::CreateBanner(bool top) { Network().CreateBanner("", top, BannerHeight()); }
void MediationAdManager::DestroyBanner() { Network().DestroyBanner(""); }
void MediationAdManager::ShowBanner() { Network().ShowBanner(""); }
void MediationAdManager::HideBanner() { Network().HideBanner(""); }

bool MediationAdManager::IsInterstitialAdReady() { return Network().IsLoaded(InterstitialAdUnitId); }

void MediationAdManager::ShowInterstitial() {
  if (!IsInterstitialAdReady()) return;
  engine::Log("ShowInterstitial: " + InterstitialAdUnitId);
  engine::Ref<MediationAdManager> self(this);
  Network().Show(InterstitialAdUnitId, [self](AdShowAnswer answer) {
    MediationAdManager* me = self.Get();
    if (!me) return;
    // Only Failed is an error: an interstitial carries no reward, so one closed early (Skipped)
    // counts as watched.
    if (answer == AdShowAnswer::Failed) {
      engine::Log("Warning: InterstitialFailedToDisplayEvent: " + InterstitialAdUnitId + " " +
                  std::to_string(AdNetworkStandIn::kNotLoadedError));
      me->interstitialWatchError.Invoke();
    } else {
      engine::Log("OnInterstitialDismissedEvent: " + InterstitialAdUnitId);
      me->interstitialWatched.Invoke();
    }
    me->LoadInterstitial();
  });
}

// ---- portal managers ----

void PortalAdManager::Subscribe(bool withPreload) {
  if (!api) return;
  // Remembers the bridge that issued the tokens: api is public and may change later, yet the
  // tokens have to go back to the same bridge.
  subscribed_ = api;
  if (withPreload) {
    // The handlers capture this, so Unsubscribe has to run before the manager dies; both portal
    // managers call it first in OnDestroy.
    tokens_[0] = api->rewardedVideoPreloaded.Add([this] { OnPreloaded(true); });
    tokens_[1] = api->rewardedVideoPreloadError.Add([this] { OnPreloaded(false); });
  }
  tokens_[2] = api->rewardedVideoWatched.Add([this] { OnWatched(true); });
  tokens_[3] = api->rewardedVideoWatchError.Add([this] { OnWatched(false); });
  tokens_[4] = api->interstitialWatched.Add([this] { interstitialWatched.Invoke(); });
  tokens_[5] = api->interstitialWatchError.Add([this] { interstitialWatchError.Invoke(); });
}

void PortalAdManager::Unsubscribe() {
  if (IPortalAdBridge* b = subscribed_) {
    b->rewardedVideoPreloaded.Remove(tokens_[0]);
    b->rewardedVideoPreloadError.Remove(tokens_[1]);
    b->rewardedVideoWatched.Remove(tokens_[2]);
    b->rewardedVideoWatchError.Remove(tokens_[3]);
    b->interstitialWatched.Remove(tokens_[4]);
    b->interstitialWatchError.Remove(tokens_[5]);
  }
  subscribed_ = nullptr;
  inited = false;
}

void PortalAdManager::CheckForFullScreenUsage() {
  if (api && api->IsFullScreen()) {
    api->SetFullScreen(false);
    // Set only when full screen was left here, so a player who was in a window is not switched to
    // full screen after the video.
    fullScreenWasEnable = true;
  }
}

void PortalAdManager::ReturnToFullScreenUsage() {
  if (!fullScreenWasEnable) return;
  fullScreenWasEnable = false;
  if (api) api->SetFullScreen(true);
}

void PortalAdManager::OnWatched(bool watched) {
  // Runs for both outcomes, so an error also brings full screen back, and it comes before the
  // listeners are called.
  ReturnToFullScreenUsage();
  (watched ? rewardedVideoWatched : rewardedVideoWatchError).Invoke(VideoAdPlacement::General);
}

// OK.

void OkAdManager::Update() {
  if (inited || !AdsProfileExists()) return;
  // Subscribed before the loop starts, so the answer to its first LoadRewardedAd is heard.
  Subscribe(true);
  inited = true;
  StartCoroutine(PreloadLoop());
}

void OkAdManager::OnDestroy() {
  Unsubscribe();
  // PreloadLoop never ends by itself, so it is stopped here.
  StopAllCoroutines();
  AdManager::OnDestroy();
}

engine::Task OkAdManager::PreloadLoop() {
  for (;;) {
    engine::Log("LoadRewardedAdCoroutine Start " + std::string(rewardedVideoLoaded ? "True" : "False"));
    // The first pass asks at once. Later ones come every 60 s, so a video used up 10 s after a
    // pass waits about 50 s for the next request.
    if (!rewardedVideoLoaded && api) api->LoadRewardedAd();
    engine::Log("LoadRewardedAdCoroutine before wait");
    co_await engine::WaitForSeconds(kPreloadSeconds);
    engine::Log("LoadRewardedAdCoroutine after wait");
  }
}

void OkAdManager::OnPreloaded(bool ok) {
  rewardedVideoLoaded = ok;
  if (ok) rewardedVideoEverLoaded = true;
  rewardedVideoStateChanged.Invoke(VideoAdPlacement::General, ok);
}

void OkAdManager::OnWatched(bool watched) {
  // Cleared before the base raises its signal, so a listener that asks IsRewardedAdReady right
  // away gets false.
  rewardedVideoLoaded = false;
  PortalAdManager::OnWatched(watched);
}

bool OkAdManager::IsRewardedAdReady(VideoAdPlacement) {
  engine::Log("IsRewardedAdReady call");
  return rewardedVideoLoaded;
}

void OkAdManager::ShowRewardedVideo(VideoAdPlacement) {
  engine::Log("ShowRewardedVideo call");
  CheckForFullScreenUsage();
  if (api) api->ShowRewardedAd();
}

bool OkAdManager::IsInterstitialAdReady() {
  engine::Log("InterstitialAdReady call");
  // Uses the latch, not the current state: once one rewarded video has preloaded, interstitials
  // count as ready from then on, even while no video is loaded.
  return rewardedVideoEverLoaded;
}

void OkAdManager::ShowInterstitial() {
  engine::Log("ShowInterstitial call");
  if (api) api->ShowInterstitialAd();
}

// Yandex Games.

void YaAdManager::Update() {
  if (inited || !AdsProfileExists()) return;
  // Preload signals are left out because this manager keeps no loaded state; both of its ready
  // checks answer true.
  Subscribe(false);
  inited = true;
}

void YaAdManager::OnDestroy() {
  Unsubscribe();
  AdManager::OnDestroy();
}

void YaAdManager::ShowRewardedVideo(VideoAdPlacement) {
  engine::Log("ShowRewardedVideo call");
  CheckForFullScreenUsage();
  if (api) api->ShowRewardedAd();
}

bool YaAdManager::IsInterstitialAdReady() {
  engine::Log("InterstitialAdReady call");
  return true;
}

void YaAdManager::ShowInterstitial() {
  engine::Log("ShowInterstitial call");
  if (api) api->ShowInterstitialAd();
}

// ---- no ads ----

bool EmptyAdManager::IsRewardedAdReady(VideoAdPlacement) {
  engine::Log(kEmptyLine);
  // The answer is no for every placement, and a show only logs without raising a signal, so
  // callers must not wait for an outcome.
  return false;
}

void EmptyAdManager::ShowRewardedVideo(VideoAdPlacement) { engine::Log(kEmptyLine); }

bool EmptyAdManager::IsInterstitialAdReady() {
  engine::Log(kEmptyLine);
  return false;
}

void EmptyAdManager::ShowInterstitial() { engine::Log(kEmptyLine); }

void EmptyAdManager::LoadRewardAd() { engine::Log("Can't Load Ad, It's Empty Add Manager."); }

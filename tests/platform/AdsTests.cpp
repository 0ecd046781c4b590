#include <gtest/gtest.h>

#include "engine/render/Screen.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/Log.h"
#include "platform/ads/AdManagers.h"
#include "platform/ads/PlacementProviders.h"
#include "platform/ads/PortalAdBridge.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

class AdsTest : public PlatformTest {
 public:
  // Matches whole journal entries, and gives 0 when no network exists, so modes without one need
  // no special case.
  int Calls(const std::string& call) {
    AdNetworkStandIn* n = AdNetworkStandIn::Instance();
    return n ? static_cast<int>(std::count(n->calls.begin(), n->calls.end(), call)) : 0;
  }
  // The manager of the mode, logged in, its start-up run.
  IAdManager& Start(PlatformMode mode) {
    // The mode comes before AdManager(), because that call selects the manager from it; switching
    // later within a test takes an AdService::Reset().
    build.platformMode = mode;
    LoadConfiguration();
    Login();
    IAdManager& m = AdService::AdManager();
    Step();
    return m;
  }
  // Turns events into one ordered list of strings. The handlers capture this, so the object must
  // stay alive and in place while the manager can still raise events.
  struct Events {
    std::vector<std::string> seen;
    void Watch(IAdManager& m) {
      m.rewardedVideoWatched.Add([this](VideoAdPlacement p) { seen.push_back("watched " + Name(p)); });
      m.rewardedVideoWatchError.Add([this](VideoAdPlacement p) { seen.push_back("error " + Name(p)); });
      m.rewardedVideoStateChanged.Add(
          [this](VideoAdPlacement p, bool ready) { seen.push_back("state " + Name(p) + (ready ? " 1" : " 0")); });
      m.interstitialWatched.Add([this] { seen.push_back("interstitial watched"); });
      m.interstitialWatchError.Add([this] { seen.push_back("interstitial error"); });
    }
    static std::string Name(VideoAdPlacement p) { return p == VideoAdPlacement::General ? "General" : "other"; }
  };
};

const std::string kInterstitial = "load " + MediationAdManager::InterstitialAdUnitId;
const std::string kRewarded = "load " + MediationAdManager::RewardedAdUnitId;

TEST_F(AdsTest, MediationRewardedVideoPlaysItsScreenForItsLengthAndReportsGeneral) {
  IAdManager& ads = Start(PlatformMode::MOBILE);
  Events ev;
  ev.Watch(ads);
  EXPECT_FALSE(ads.IsRewardedAdReady(VideoAdPlacement::Meta));
  Seconds(1);  // initialised, both units loaded
  ASSERT_TRUE(ads.IsRewardedAdReady(VideoAdPlacement::Meta));
  ASSERT_TRUE(ads.IsInterstitialAdReady());

  ads.ShowRewardedVideo(VideoAdPlacement::Meta);
  Step();
  AdNetworkStandIn* net = AdNetworkStandIn::Instance();
  ASSERT_TRUE(net->VideoShowing());
  EXPECT_FALSE(ads.IsRewardedAdReady(VideoAdPlacement::Meta));  // used up while it plays
  // Brackets the five-second video: still showing after 4.9 s, gone after 5.1 s. No event may come
  // before the end, and the Meta request is reported as General.
  Seconds(4.9);
  EXPECT_TRUE(net->VideoShowing());
  EXPECT_TRUE(ev.seen.empty());
  Seconds(0.2);
  EXPECT_FALSE(net->VideoShowing());
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"watched General"}));
  EXPECT_EQ(Calls(kRewarded), 2);  // the next video is loading
}

TEST_F(AdsTest, MediationBannersAreMadeHiddenShownHiddenAndDestroyed) {
  auto& ads = static_cast<MediationAdManager&>(Start(PlatformMode::MOBILE));
  // Tablet screens (the long side under 1.6 times the short) get the taller banner.
  struct Case {
    int w, h, height;
  };
  // The limit itself is not a tablet: 2560/1600 is exactly 1.6 and gives 50, while 2559/1600 is
  // just under it and gives 90. 2048/1536 is about 1.33, so 90 as well.
  for (Case c : {Case{1080, 1920, 50}, Case{1536, 2048, 90}, Case{1600, 2560, 50}, Case{1600, 2559, 90}}) {
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(MediationAdManager::BannerHeight(), c.height) << c.w << "x" << c.h;
  }
  // The screen size is global, so the override is removed before banners are made.
  engine::Screen::Reset();
  AdNetworkStandIn* net = AdNetworkStandIn::Instance();
  ads.CreateBanner(false);
  engine::GameObject* banner = net->Banner("");
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeSelf()) << "made hidden";
  ads.ShowBanner();
  EXPECT_TRUE(banner->activeSelf());
  ads.HideBanner();
  EXPECT_FALSE(banner->activeSelf());
  ads.CreateBanner(true);  // replaces the bottom one
  Step();
  EXPECT_NE(net->Banner(""), banner);
  ads.DestroyBanner();
  // Showing after a destroy must not create a banner again; the two counts below stay at one top
  // and one bottom creation.
  ads.ShowBanner();  // nothing left to show
  Step();
  EXPECT_EQ(net->Banner(""), nullptr);
  EXPECT_EQ(Calls("banner create top "), 1);
  EXPECT_EQ(Calls("banner create bottom "), 1);
}

TEST_F(AdsTest, VideoClosedEarlyOrFailingIsAWatchErrorAndTheNextVideoLoads) {
  IAdManager& ads = Start(PlatformMode::MOBILE);
  Events ev;
  ev.Watch(ads);
  Seconds(1);
  ads.ShowRewardedVideo(VideoAdPlacement::GetContinue);
  Seconds(1);
  // One second into the video, well before its end, so this counts as closing early and no watched
  // event may appear.
  AdNetworkStandIn::Instance()->CloseVideo();
  Step(2);
  EXPECT_FALSE(AdNetworkStandIn::Instance()->VideoShowing());
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"error General"}));
  Seconds(1);
  ASSERT_TRUE(ads.IsRewardedAdReady(VideoAdPlacement::Meta));

  // Queued after the reload has finished, so the next show is the one that consumes it.
  AdNetworkStandIn::nextShows = {AdShowAnswer::Failed};
  ads.ShowRewardedVideo(VideoAdPlacement::Meta);
  Step(2);
  EXPECT_EQ(ev.seen.back(), "error General");
  Seconds(1);
  EXPECT_TRUE(ads.IsRewardedAdReady(VideoAdPlacement::Meta)) << "a failed display must not end videos for the run";
}

TEST_F(AdsTest, InterstitialNoFillRetriesThreeSecondsLaterNotAtOnce) {
  AdNetworkStandIn::nextLoads = {AdLoadAnswer::NoFill, AdLoadAnswer::Fill};  // interstitial, rewarded
  engine::LogCapture log(false);
  IAdManager& ads = Start(PlatformMode::MOBILE);
  int frames = 0;
  // Steps frame by frame to stop on the frame that logs the failure, because the retry delay is
  // measured from there. The limit of 120 frames keeps a missing log line from hanging the test.
  while (!log.Contains("InterstitialLoadFailedEvent: " + MediationAdManager::InterstitialAdUnitId + " 204") &&
         frames++ < 120)
    Step();
  ASSERT_LT(frames, 120);
  EXPECT_FALSE(ads.IsInterstitialAdReady());
  ASSERT_EQ(Calls(kInterstitial), 1);
  // At 60 frames a second, 178 frames are about 2.97 s, and the 4 that follow make about 3.03 s,
  // so the retry has to fall between the two checks.
  Step(178);  // just before 3 s
  EXPECT_EQ(Calls(kInterstitial), 1) << "retried before the wait ended";
  Step(4);  // just after
  EXPECT_EQ(Calls(kInterstitial), 2);
  Seconds(0.6);
  EXPECT_TRUE(ads.IsInterstitialAdReady());
  EXPECT_EQ(Calls(kRewarded), 1) << "a filled rewarded unit is not loaded again";
}

TEST_F(AdsTest, ANoFillMovesTheNetworkToItsNextDemandSourceAndSuccessesMoveItBack) {
  // Table over the rotating provider itself: errors step forward (clamped), every 2 loads
  // step back, and the position is kept under the label.
  RotatingPlacementProvider p("AdsTestLabel", 2, {"a", "b", "c"});
  struct Op {
    char op;
    std::string id;
  };
  // Starting at "a", three errors go to b, c and c again, as the end is clamped. Two loads then
  // step back to b. The next load counts one, but the error after it moves to c and restarts the
  // count: otherwise the following load would already be the second and step back, while the table
  // expects c to hold for one more.
  const std::vector<Op> steps = {{'e', "b"}, {'e', "c"}, {'e', "c"}, {'l', "c"}, {'l', "b"},
                                   {'l', "b"}, {'e', "c"}, {'l', "c"}, {'l', "b"}};
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].op == 'e') p.HandleError();
    else p.HandleLoad();
    EXPECT_EQ(p.Id(), steps[i].id) << "step " << i;
  }
  EXPECT_EQ(store.GetInt("AdsTestLabel"), 1);
  // A stored position can be out of range, for instance after the list got shorter. 99 is clamped
  // to the last entry, "c", and -5 to index 0.
  store.SetInt("AdsTestLabel", 99);
  EXPECT_EQ(RotatingPlacementProvider("AdsTestLabel", 2, {"a", "b", "c"}).Id(), "c");
  store.SetInt("AdsTestLabel", -5);
  EXPECT_EQ(RotatingPlacementProvider("AdsTestLabel", 2, {"a", "b", "c"}).Index(), 0);
  EXPECT_EQ(RotatingPlacementProvider("Empty", 0, {}).Id(), "");

  // The network's waterfall: a no-fill hands the next load to the second source.
  Start(PlatformMode::MOBILE);
  Seconds(1);
  EXPECT_EQ(AdNetworkStandIn::Instance()->LastSource(), "standin-primary");
  AdNetworkStandIn::nextLoads = {AdLoadAnswer::NoFill};
  AdNetworkStandIn::Instance()->Load("unit-x", [](bool, int) {});
  // The answer has to arrive before the next load, since it is the no-fill that moves the source.
  // The position belongs to the network, so a different unit, unit-y, is affected too.
  Seconds(0.6);
  AdNetworkStandIn::Instance()->Load("unit-y", [](bool, int) {});
  Seconds(0.6);
  EXPECT_EQ(AdNetworkStandIn::Instance()->LastSource(), "standin-secondary");
}

TEST_F(AdsTest, OkPreloadsEverySixtySecondsAndStaysInterstitialReadyAfterOnePreload) {
  AdNetworkStandIn::nextLoads = {AdLoadAnswer::NoFill};
  IAdManager& ads = Start(PlatformMode::OK);
  Events ev;
  ev.Watch(ads);
  const std::string load = std::string("load ") + PortalAdBridgeStandIn::kRewardedUnit;
  EXPECT_EQ(Calls(load), 1);
  Seconds(1);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"state General 0"}));
  EXPECT_FALSE(ads.IsInterstitialAdReady());
  // Time since the start is now about 59.5 s, still one load. One more second passes the 60 s mark
  // and brings the second load, whose answer is in a second later.
  Seconds(58.5);
  EXPECT_EQ(Calls(load), 1);
  Seconds(1);
  EXPECT_EQ(Calls(load), 2);
  Seconds(1);
  EXPECT_TRUE(ads.IsRewardedAdReady(VideoAdPlacement::Meta));
  EXPECT_TRUE(ads.IsInterstitialAdReady());

  auto& bridge = static_cast<PortalAdBridgeStandIn&>(AdService::OkBridgeStandIn());
  // Pretends the page was in full screen, which must be left for the video and restored once it
  // ends.
  bridge.fullScreen = true;
  ads.ShowRewardedVideo(VideoAdPlacement::Meta);
  Step();
  EXPECT_FALSE(bridge.fullScreen) << "the page leaves full screen for the video";
  Seconds(6);
  EXPECT_TRUE(bridge.fullScreen);
  EXPECT_EQ(ev.seen.back(), "watched General");
  EXPECT_FALSE(ads.IsRewardedAdReady(VideoAdPlacement::Meta));
  EXPECT_TRUE(ads.IsInterstitialAdReady()) << "one preload is enough for interstitials";
  // From about 67.5 s to 127.5 s, so the 120 s mark falls inside and accounts for the third load.
  // The used-up video alone did not trigger one.
  Seconds(60);
  EXPECT_EQ(Calls(load), 3);  // the loop loads again since none is loaded
  bridge.fullScreen = false;

  // Destroyed: the loop stops and the bridge no longer calls it.
  engine::Destroy(OkAdManager::Instance()->gameObject());
  Step();
  EXPECT_TRUE(bridge.rewardedVideoPreloaded.empty());
  EXPECT_TRUE(bridge.interstitialWatched.empty());
  // Longer than the 60 s period, so a loop that survived the destroy would show up as a fourth
  // load.
  Seconds(61);
  EXPECT_EQ(Calls(load), 3);
}

TEST_F(AdsTest, ReadinessOfTheOtherPlatformsAndNoEventWithoutAds) {
  {
    engine::LogCapture log(false);
    IAdManager& pc = Start(PlatformMode::PC);
    Events ev;
    ev.Watch(pc);
    EXPECT_FALSE(pc.IsRewardedAdReady(VideoAdPlacement::Meta));
    EXPECT_FALSE(pc.IsInterstitialAdReady());
    pc.ShowRewardedVideo(VideoAdPlacement::Meta);
    // Longer than a video lasts, so a late event would be caught as well as an immediate one.
    Seconds(6);
    EXPECT_TRUE(ev.seen.empty());
    EXPECT_TRUE(log.Contains("AdService select EmptyAdManager"));
    EXPECT_TRUE(log.Contains("No Ads To Show, It's Empty Add Manager."));
    EXPECT_EQ(LauncherServices::ads, &pc);
  }
  // Drops the selected manager, so that the next AdManager() call chooses again from the new mode.
  AdService::Reset();
  build.platformMode = PlatformMode::YA;
  IAdManager& ya = AdService::AdManager();
  // In this mode both kinds report ready before any load was requested, so readiness does not mean
  // that an ad is already loaded.
  EXPECT_TRUE(ya.IsRewardedAdReady(VideoAdPlacement::Meta));
  EXPECT_TRUE(ya.IsInterstitialAdReady());
  Events ev;
  ev.Watch(ya);
  Step();
  ya.ShowInterstitial();  // loads itself first, then shows
  Seconds(6);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"interstitial watched"}));
  AdService::Reset();
  build.platformMode = PlatformMode::FB;
  EXPECT_FALSE(AdService::AdManager().IsRewardedAdReady(VideoAdPlacement::Meta));
}

TEST_F(AdsTest, AHandlerThatThrowsDoesNotStopTheNetwork) {
  IAdManager& ads = Start(PlatformMode::MOBILE);
  Seconds(1);
  ads.rewardedVideoWatched.Add([](VideoAdPlacement) { throw std::runtime_error("listener bug"); });
  engine::LogCapture log(false);
  ads.ShowRewardedVideo(VideoAdPlacement::Meta);
  Seconds(6);
  EXPECT_TRUE(log.Contains("callback threw: listener bug"));
  EXPECT_FALSE(AdNetworkStandIn::Instance()->VideoShowing());
  // The interstitial is used up by this show, so being ready again afterwards means the network
  // went on to load another, despite the earlier exception.
  ads.ShowInterstitial();
  Seconds(6);
  EXPECT_TRUE(ads.IsInterstitialAdReady()) << "the network still answers";
}

}  // namespace
}  // namespace platform_test

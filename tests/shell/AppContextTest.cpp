#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "field/GameFieldSaveData.h"
#include "engine/core/Engine.h"
#include "client/GameFlowServices.h"
#include "client/ServerServices.h"
#include "shell/AppContext.h"
#include "shell/InfoWindow.h"
#include "shell/LauncherServices.h"
#include "shell/LocalizationService.h"
#include "shell/ShellServices.h"

namespace {

class AppContextTest : public ShellTest {
 protected:
  // A context as the app holds one, with the fixture's store and server put back after its
  // fresh start.
  void Install() {
    ServerServices::store = &store;
    ServerServices::emulator = &server;
  }
  // The localization service and the info window, each installed in its registries.
  void MakeInstalledObjects() {
    // The table maps "hello" to "Hello", so a text from this service differs from the bare key
    // that ExpectStandIns looks for.
    localization = MakeLocalization("Key,EN\nhello,Hello\n");
    window = MakeInactive<InfoWindow>("InfoWindow");
    Activate(window);
    // A failed ASSERT returns from this helper only, not from the test, so both pointers are
    // assigned before the first check and DestroyObjects can still use them.
    ASSERT_EQ(ServerServices::localization, localization);
    ASSERT_EQ(GameFlowServices::language, localization);
    ASSERT_EQ(ServerServices::infoWindow, window);
  }
  // Both members keep their old addresses afterwards; they must not be dereferenced until
  // MakeInstalledObjects assigns new ones.
  void DestroyObjects() {
    engine::Destroy(localization->gameObject());
    engine::Destroy(window->gameObject());
    Step(2);  // their memory is freed at the end of the frame
  }
  // What the server code reads once the objects and the context are gone: the stand-ins.
  void ExpectStandIns(const void* freedWindow) {
    EXPECT_TRUE(AppContext::Empty());
    EXPECT_EQ(ServerServices::Localize("hello"), "hello");
    // Only addresses are compared here, so the freed window is not read.
    EXPECT_NE(static_cast<const void*>(&ServerServices::InfoWindow()), freedWindow);
    // A stale registry entry would make this call run on freed memory, which the sanitizer
    // reports; the null action must be accepted too.
    ServerServices::InfoWindow().Show("h", "m", "", nullptr);
  }

  LocalizationService* localization = nullptr;
  InfoWindow* window = nullptr;
};

// Run under the address sanitizer: neither order reads or writes freed memory.
TEST_F(AppContextTest, ObjectsAndContextGoInEitherOrder) {
  for (bool contextFirst : {true, false}) {
    SCOPED_TRACE(contextFirst ? "context torn down first" : "objects destroyed first");
    const void* freedWindow = nullptr;
    {
      // The inner block sets the moment of the context's teardown: its closing brace.
      AppContext context;
      EXPECT_TRUE(AppContext::Alive());
      Install();
      MakeInstalledObjects();
      freedWindow = window;
      if (!contextFirst) {
        DestroyObjects();
        // Checked while the context is still alive, so its teardown cannot be what cleared these
        // two entries.
        EXPECT_EQ(ServerServices::localization, nullptr);
        EXPECT_EQ(ServerServices::infoWindow, nullptr);
      }
    }
    EXPECT_FALSE(AppContext::Alive());
    // In the first pass the service and the window still exist here, so the teardown itself must
    // have cleared the entries they had set.
    EXPECT_TRUE(AppContext::Empty());
    // The objects now go with the registries already empty; ExpectStandIns then checks that their
    // destruction put nothing back.
    if (contextFirst) DestroyObjects();
    ExpectStandIns(freedWindow);
  }
}

// Stand-ins for entries that are never called: the registries only hold them.
template <class T>
T* Placeholder() {
  // Each T gets its own static byte, aligned for any ordinary type. It gives a non-null address,
  // but no T is ever constructed there, so nothing may call through it.
  alignas(std::max_align_t) static unsigned char slot[1];
  return reinterpret_cast<T*>(slot);
}

// Every entry of every registry, set one at a time: each counts as an entry, and a reset
// clears it.
TEST_F(AppContextTest, ResetClearsEveryEntry) {
  // The name only labels failures. A registry entry without a row here is not covered by this
  // test. The last row makes a real object, because make_shared hands over ownership and a
  // placeholder could not be deleted.
  const std::vector<std::pair<std::string, std::function<void()>>> entries = {
      {"ServerServices::build", [] { ServerServices::build = Placeholder<IBuildConfiguration>(); }},
      {"ServerServices::infoWindow", [] { ServerServices::infoWindow = Placeholder<IInfoWindow>(); }},
      {"ServerServices::localization", [] { ServerServices::localization = Placeholder<ILocalization>(); }},
      {"ServerServices::device", [] { ServerServices::device = Placeholder<IDeviceServices>(); }},
      {"ServerServices::identity", [] { ServerServices::identity = Placeholder<IPlatformIdentity>(); }},
      {"ServerServices::userDataManager", [] { ServerServices::userDataManager = Placeholder<IUserDataManager>(); }},
      {"ServerServices::emulator", [] { ServerServices::emulator = Placeholder<IServerEmulator>(); }},
      {"ServerServices::store", [] { ServerServices::store = Placeholder<engine::KeyValueStore>(); }},
      {"GameFlowServices::curtain", [] { GameFlowServices::curtain = Placeholder<ISceneCurtain>(); }},
      {"GameFlowServices::screens", [] { GameFlowServices::screens = Placeholder<IScreens>(); }},
      {"GameFlowServices::rewards", [] { GameFlowServices::rewards = Placeholder<IRewardsPresentation>(); }},
      {"GameFlowServices::analytics", [] { GameFlowServices::analytics = Placeholder<IAnalytics>(); }},
      {"GameFlowServices::offers", [] { GameFlowServices::offers = Placeholder<IOffersClient>(); }},
      {"GameFlowServices::leaderboards", [] { GameFlowServices::leaderboards = Placeholder<IEventsLeaderboards>(); }},
      {"GameFlowServices::language", [] { GameFlowServices::language = Placeholder<ILanguage>(); }},
      {"GameFlowServices::level", [] { GameFlowServices::level = Placeholder<ILevelLaunch>(); }},
      {"ShellServices::meta", [] { ShellServices::meta = Placeholder<IMetaController>(); }},
      {"ShellServices::tutorial", [] { ShellServices::tutorial = Placeholder<ITutorialState>(); }},
      {"ShellServices::rewards", [] { ShellServices::rewards = Placeholder<IRewardsState>(); }},
      {"ShellServices::analytics", [] { ShellServices::analytics = Placeholder<IScreenAnalytics>(); }},
      {"ShellServices::console", [] { ShellServices::console = Placeholder<IDeveloperConsole>(); }},
      {"ShellServices::browser", [] { ShellServices::browser = Placeholder<ISystemBrowser>(); }},
      {"ShellServices::goals", [] { ShellServices::goals = Placeholder<ILevelGoals>(); }},
      {"ShellServices::liveOps", [] { ShellServices::liveOps = Placeholder<ILiveOpsScreens>(); }},
      {"ShellServices::display", [] { ShellServices::display = Placeholder<IDisplayMode>(); }},
      {"LauncherServices::platform", [] { LauncherServices::platform = Placeholder<ILauncherPlatform>(); }},
      {"LauncherServices::terms", [] { LauncherServices::terms = Placeholder<ITermsGate>(); }},
      {"LauncherServices::ads", [] { LauncherServices::ads = Placeholder<IInterstitialAds>(); }},
      {"LauncherServices::levelFlow", [] { LauncherServices::levelFlow = Placeholder<ILauncherLevelFlow>(); }},
      {"LauncherServices::startFieldSaveData",
       [] { LauncherServices::startFieldSaveData = std::make_shared<GameFieldSaveData>(); }},
  };
  // Anything the fixture's SetUp had installed would fail the first emptiness check in the loop.
  AppContext::Reset();
  for (const auto& [name, set] : entries) {
    ASSERT_TRUE(AppContext::Empty()) << "before " << name;
    set();
    // Shows that Empty() notices this entry; without that, the check after the reset would prove
    // nothing about it.
    EXPECT_FALSE(AppContext::Empty()) << name;
    AppContext::Reset();
    EXPECT_TRUE(AppContext::Empty()) << name;
  }

  // The fixture's own reset between tests leaves none of them behind either.
  for (const auto& entry : entries) entry.second();
  // Called by hand with the whole table set at once. The framework runs TearDown again after the
  // test body, so SetUp below gives it a prepared fixture to take down.
  TearDown();
  EXPECT_TRUE(AppContext::Empty());
  SetUp();
}

}  // namespace

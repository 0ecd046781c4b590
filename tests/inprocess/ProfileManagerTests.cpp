// The profile manager: its views, its events index, its predicates and flags, and the
// server-parameters step.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "client/UserDataUpdateListener.h"
#include "tests/inprocess/InProcessFixture.h"

namespace inprocess_test {
namespace {

// Logs each notification as the object's name and the level seen, such as "early:7", so one
// comparison checks who was called, in what order and with which profile.
struct RecordingView : UserDataUpdateListener {
  // Static because the views are made by AddComponent and all write to one list, which keeps the
  // order of calls across views. While it is null, notifications leave no trace.
  static inline std::vector<std::string>* log = nullptr;
  // Runs after the call is logged, so a view that changes the others from here still has its own
  // entry ahead of theirs.
  std::function<void()> onUpdate;
  void UserDataUpdated(const UserData& u) override {
    if (log) log->push_back(name() + ":" + std::to_string(u.GameLevel));
    if (onUpdate) onUpdate();
  }
};

// Each test gets a loaded configuration and an empty call log, but no profile: a test that needs
// one calls Login or SetUserData itself.
class ProfileManagerTest : public InProcessTest {
 public:
  void SetUp() override {
    InProcessTest::SetUp();
    RecordingView::log = &calls;
    LoadConfiguration();
  }
  // The log pointer outlives the fixture while `calls` does not, so it is cleared first; a view
  // notified during the base teardown then writes nothing.
  void TearDown() override {
    RecordingView::log = nullptr;
    InProcessTest::TearDown();
  }
  // The object's name becomes the prefix of the view's log entries, so names should differ within
  // a test.
  RecordingView* View(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<RecordingView>();
  }
  // A reference to the live profile: a write through it changes the manager's copy at once, but
  // neither notifies the views nor reaches the server. It throws when there is no profile, so log
  // in first.
  UserData& Me() { return UserDataManager::UserData(); }
  UserEventData Event(const std::string& id, EventState state, int64_t end) {
    UserEventData e;
    e.Id = id;
    e.State = state;
    e.EndTime = end;
    return e;
  }
  std::vector<std::string> calls;
};

TEST_F(ProfileManagerTest, ViewsMirrorTheProfileWhileEnabled) {
  RecordingView* early = View("early");  // enabled before any profile: registered, not called
  EXPECT_TRUE(calls.empty());
  Login();
  RecordingView* late = View("late");  // called at once on enabling
  // Only the late view is listed: logging in does not by itself call a view that was already
  // registered.
  EXPECT_EQ(calls, std::vector<std::string>{"late:1"});
  calls.clear();
  Me().GameLevel = 7;
  users->SendDataUpdatedEvent();
  EXPECT_EQ(calls, (std::vector<std::string>{"early:7", "late:7"}));

  // Disabled views stop; one removed during a notification still gets this one (the list is
  // copied), one destroyed during it does not.
  calls.clear();
  RecordingView* third = View("third");
  RecordingView* fourth = View("fourth");
  // Both new views were called on enabling, since a profile exists by now; those entries are
  // dropped so that only the notification below is counted.
  calls.clear();
  early->onUpdate = [&] {
    late->gameObject()->SetActive(false);
    engine::Destroy(third->gameObject());
  };
  users->SendDataUpdatedEvent();
  // "late" was switched off by the hook but is in the copied list; "third" was destroyed and is
  // passed over; "fourth" shows that the walk goes on after the destroyed one.
  EXPECT_EQ(calls, (std::vector<std::string>{"early:7", "late:7", "fourth:7"}));
  calls.clear();
  users->SendDataUpdatedEvent();
  EXPECT_EQ(calls, (std::vector<std::string>{"early:7", "fourth:7"}));
  (void)fourth;
}

TEST_F(ProfileManagerTest, SetUserDataIndexesEventsAndAnnouncesTheProfile) {
  int ready = 0;
  auto token = engine::EventBus<UserDataReadyEvent>::Subscribe([&](const UserDataReadyEvent&) {
    ++ready;
    // The profile is in place before the event goes out, so a subscriber may read it from its
    // handler.
    EXPECT_TRUE(users->HasProfile());
  });
  UserData profile;
  const int64_t now = kStartTime;
  // "B" comes twice, first ending in the future and then in the past, so the checks below can tell
  // which record was kept.
  profile.SetUserEvents({Event("B", EventState::Active, now + 1000), Event("A", EventState::Active, now - 1000),
                         Event("C", EventState::Available, now + 1000), Event("B", EventState::Active, now - 5)});
  users->SetUserData(profile);
  engine::EventBus<UserDataReadyEvent>::Unsubscribe(token);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(leaderboards.resets, 1);
  // A later record of the same id replaces the earlier one in its place.
  ASSERT_EQ(users->UserEventsDictionary().size(), 3u);
  EXPECT_EQ(users->GetUserEvent("B")->EndTime, now - 5);
  // "B" stays ahead of "A" because the replacement took the first record's slot; "C" is only
  // Available and is left out.
  EXPECT_EQ(users->GetActiveEvents(), (std::vector<std::string>{"B", "A"}));
  // "A" ended 1000 before now and the kept "B" 5 before. Had the first "B" won, with its end at
  // now + 1000, it would be listed here.
  EXPECT_TRUE(users->GetActiveAndNotEndEvents().empty());
  EXPECT_FALSE(users->GetUserEvent("Z"));

  // No list empties the index, and with false the leaderboards are not reset again: the count
  // stays at 1.
  users->SetUserEvents(std::nullopt, false);
  EXPECT_TRUE(users->UserEventsDictionary().empty());
  EXPECT_EQ(leaderboards.resets, 1);
}

TEST_F(ProfileManagerTest, UnlockLevelsAndTheDeveloperOverride) {
  Login();
  struct Case {
    BoosterType type;
    int level;
  };
  // Each booster is tried on both sides of its threshold: the hammer is locked at level 7 and open
  // at level 8.
  for (Case c : {Case{BoosterType::Hammer, 8}, Case{BoosterType::Hand, 14}, Case{BoosterType::VerticalLine, 17},
                 Case{BoosterType::HorizontalLine, 19}}) {
    EXPECT_EQ(UserDataManager::GetBoosterUnlockLevel(c.type), c.level);
    Me().GameLevel = c.level - 1;
    EXPECT_FALSE(users->BoosterUnlocked(c.type));
    Me().GameLevel = c.level;
    EXPECT_TRUE(users->BoosterUnlocked(c.type));
  }
  Me().GameLevel = 6;
  EXPECT_FALSE(UserDataManager::StartBonusesUnlocked(0));
  EXPECT_TRUE(UserDataManager::StartBonusesUnlocked(3));  // no such pack: never locked
  // Level 1 is below every booster threshold checked above, so what is open now is open through
  // the override alone.
  Me().GameLevel = 1;
  UserDataManager::SetBoostersForceUnlocked(true);
  EXPECT_TRUE(store.HasKey("BoosterForceUnlocked"));
  EXPECT_TRUE(users->BoosterUnlocked(BoosterType::HorizontalLine));
  EXPECT_TRUE(UserDataManager::StartBonusesUnlocked(2));
  UserDataManager::SetBoostersForceUnlocked(false);
  // Switching the override off removes the key instead of storing a zero, so its presence is what
  // can be tested.
  EXPECT_FALSE(store.HasKey("BoosterForceUnlocked"));
  EXPECT_FALSE(users->BoosterUnlocked(BoosterType::Hammer));
}

TEST_F(ProfileManagerTest, FeaturePredicates) {
  Login();
  // The reward list stays the same for both checks, so the level alone decides between 22 and 23.
  Me().DailyBonus->DailyBonusReadyRewards = "1,0,0,0,0,0,0";
  Me().GameLevel = 22;
  EXPECT_FALSE(UserDataManager::DailyBonusAvailableForTake());
  Me().GameLevel = 23;
  EXPECT_TRUE(UserDataManager::DailyBonusAvailableForTake());

  Me().GameLevel = 4;
  EXPECT_FALSE(UserDataManager::InterstitialAdAvailable());
  Me().GameLevel = 5;
  EXPECT_TRUE(UserDataManager::InterstitialAdAvailable());
  // The level still allows the ad; the platform mode alone turns it off.
  build.platformMode = PlatformMode::MOBILE;
  EXPECT_FALSE(UserDataManager::InterstitialAdAvailable());
  EXPECT_EQ(UserDataManager::Platform(), "ANDROID");

  // Levels count from 1, so the last one with moves data equals the number of entries, and the
  // next has nothing to run.
  Me().GameLevel = static_cast<int>(MovesDataLoader::MovesData().moves.size());
  EXPECT_TRUE(UserDataManager::LevelCanBeRun(Me()));
  Me().GameLevel += 1;
  EXPECT_FALSE(UserDataManager::LevelCanBeRun(Me()));
}

TEST_F(ProfileManagerTest, BuildingsOfALocation) {
  Login();
  Me().MetaLevel = 1;  // four buildings of up to level 2
  // The first value is not a building level. The next four are Building1 to Building4 at their top
  // level; the zeros after them do not count against completion at this location.
  Me().Buildings = UserBuildings{0, 2, 2, 2, 2, 0, 0};
  EXPECT_TRUE(users->AllBuildingsComplete());
  // A finished building has no next level to buy, and INT_MAX keeps it from looking affordable.
  EXPECT_EQ(users->GetBuildingPrice(0), INT_MAX);
  Me().Buildings->Building2 = -2;  // attacked
  EXPECT_FALSE(users->AllBuildingsComplete());
  Me().Buildings->Building3 = 1;
  // Indexes count from 0 and fields from 1, so index 2 is Building3; it stands at level 1 and the
  // price is for level 2.
  EXPECT_EQ(users->GetBuildingPrice(2), 2);  // location 1, level 2
  UserDataManager::AttackBuilding(*Me().Buildings, 2);
  // An attack flips the sign and keeps the level: 1 becomes -1.
  EXPECT_EQ(Me().Buildings->Building3, -1);
  UserDataManager::AttackBuilding(*Me().Buildings, 4);  // level 0: nothing to attack
  EXPECT_EQ(Me().Buildings->Building5, 0);
  EXPECT_EQ(ServerParametersLoader::MaxMetaLevel, 3);
  EXPECT_TRUE(users->NextMetaLevelAvailable());
  Me().MetaLevel = 3;
  EXPECT_FALSE(users->NextMetaLevelAvailable());
}

TEST_F(ProfileManagerTest, BoostersStartBonusesAndTheirNotifications) {
  Login();
  View("view");
  calls.clear();
  users->UseBooster(BoosterType::Hand);
  // Amounts start at 3, so one use leaves 2; below, 3 + 2 gives 5 and 3 + 4 gives 7.
  EXPECT_EQ(users->GetBoosterAmount(BoosterType::Hand), 2);
  users->UseBooster(static_cast<BoosterType>(7));  // no amount changes, the views still hear of it
  EXPECT_EQ(calls.size(), 2u);
  users->GiveBooster(BoosterType::None, 5);
  users->GiveBooster(BoosterType::VerticalLine, 2);
  EXPECT_EQ(users->GetBoosterAmount(BoosterType::VerticalLine), 5);
  users->AddStartBonusesAmount(1, 4);
  EXPECT_EQ(users->GetStartBonusesAmount(1), 7);
  EXPECT_EQ(users->GetStartBonusesAmount(3), 0);
  // Index 2 is start booster 3. Its end is exclusive: one millisecond before it the bonus is
  // endless, at the end itself it no longer is.
  Me().Boosters->EndlessStartBooster3EndTime = kStartTime + 1;
  EXPECT_TRUE(users->StartBonusIsEndless(2));
  clock.AdvanceMs(1);
  EXPECT_FALSE(users->StartBonusIsEndless(2));
}

TEST_F(ProfileManagerTest, UploadsSettingsAndTheShownSeasonPassProgress) {
  Login();
  language.current = "ru";
  // Settings go from the game's language to the profile and the server here; UpdateUserSettings at
  // the end of the test goes the other way, from profile to language.
  users->SendUserSettings();
  EXPECT_EQ(Me().Settings->Lang, "ru");
  EXPECT_EQ(StoredProfile().Settings->Lang, "ru");

  Me().UserSeasonPass = UserSeasonPass{};
  const std::string storedBefore = server.StoredText();
  users->UpdateLastShowedSeasonPass();  // equal counters: nothing posted
  EXPECT_EQ(server.StoredText(), storedBefore);
  Me().UserSeasonPass->MagicSticks = 4;
  // Edits through Me() stay local, so the server's copy is given the same season pass and counter
  // before the update is posted.
  UserData kept = StoredProfile();
  kept.UserSeasonPass = UserSeasonPass{};
  kept.UserSeasonPass->MagicSticks = 4;
  server.Save(kept);
  users->UpdateLastShowedSeasonPass();
  EXPECT_EQ(Me().UserSeasonPass->LastShowedMagicSticks, 4);
  EXPECT_EQ(StoredProfile().UserSeasonPass->LastShowedMagicSticks, 4);

  Me().Settings->Lang = "de";
  users->UpdateUserSettings();
  EXPECT_EQ(language.current, "de");
}

TEST_F(ProfileManagerTest, PurchasedRewardsGoToThePresentation) {
  Login();
  users->GivePurchasedRewardFromServer("starterpack");
  EXPECT_EQ(rewards.queued, (std::vector<RewardData>{{RewardType::Gold, 2000},
                                                     {RewardType::BoosterHammer, 2},
                                                     {RewardType::BoosterHand, 2},
                                                     {RewardType::StartBonuses1, 2}}));
  ASSERT_EQ(analytics.gold.size(), 1u);
  EXPECT_EQ(analytics.gold[0], std::make_pair(2000, 3000));
  rewards.queued.clear();
  // Neither a season pass nor an unknown pack queues a reward.
  users->GivePurchasedRewardFromServer("seasonpass1");
  users->GivePurchasedRewardFromServer("nosuchpack");
  EXPECT_TRUE(rewards.queued.empty());

  users->ShowPurchasedRewards("starterpack");
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"closeAll", "show 1"}));
  EXPECT_EQ(rewards.calls, std::vector<std::string>{"show 0.000000"});
  screens.calls.clear();
  rewards.calls.clear();
  // Without the main meta screen only the current screen is closed, and the queued rewards are
  // reset instead of shown.
  screens.mainMetaExists = false;
  users->ShowPurchasedRewards("starterpack");
  EXPECT_EQ(screens.calls, std::vector<std::string>{"closeCurrent"});
  EXPECT_EQ(rewards.calls, std::vector<std::string>{"reset"});

  users->GiveRewardFromServerChest({{RewardType::Star, 3}});
  EXPECT_EQ(rewards.queued.back(), (RewardData{RewardType::Star, 3}));
}

TEST_F(ProfileManagerTest, FlagsInTheStore) {
  EXPECT_TRUE(UserDataManager::GetAttackUsedPool().empty());
  // A stored "null" reads as an empty pool, just like a missing key.
  store.SetString("ATTACK_USED_POOLS", "null");
  EXPECT_TRUE(UserDataManager::GetAttackUsedPool().empty());
  UserDataManager::SaveAttackUsedPool({3, 1, 2});
  // The pool comes back in the order it was saved, not sorted.
  EXPECT_EQ(UserDataManager::GetAttackUsedPool(), (std::vector<int>{3, 1, 2}));
  EXPECT_FALSE(UserDataManager::ShowEventPopupNeed());
  UserDataManager::SetShowEventPopupNeed(true);
  EXPECT_TRUE(UserDataManager::ShowEventPopupNeed());
  EXPECT_EQ(store.GetInt("need_event_popup_show"), 1);
}

TEST_F(ProfileManagerTest, TheDeveloperViewSwitchStoresTheProfile) {
  Login();
  Me().Buildings = UserBuildings{0, 0, 2, 1, 0, 3, 0};
  users->UpdateView();
  // Building1 and Building4 go from 0 to 1 while Building2, Building3 and Building5 drop to 0; the
  // first and last values stay 0.
  EXPECT_EQ(Converter::Write(*Me().Buildings), Converter::Write(UserBuildings{0, 1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(Converter::Write(*StoredProfile().Buildings), Converter::Write(*Me().Buildings));
}

TEST_F(ProfileManagerTest, AFirstInstanceWinsAndLaterOnesGo) {
  engine::GameObject* go = engine::GameObject::Create("Another");
  go->AddComponent<UserDataManager>();
  Step();
  EXPECT_EQ(UserDataManager::Instance(), users);
  // Nobody has logged in here, so asking for the profile throws instead of returning an empty one.
  EXPECT_THROW(UserDataManager::UserData(), std::logic_error);
}

TEST_F(ProfileManagerTest, ServerParametersAreAppliedOrRefused) {
  APIMessage ok;
  ok.Code = 200;
  ok.Content = Json::parse(R"({"MaxMetaLevel":7,"XMLVersion":12,"AssetBundlesVersions":{"location2":4}})");
  EXPECT_TRUE(ServerParametersLoader::Apply(ok));
  EXPECT_EQ(ServerParametersLoader::MaxMetaLevel, 7);
  EXPECT_EQ(XMLVersions::Version, 12);
  EXPECT_EQ(BundleVersions::GetBundlesVersion("location2"), 4);
  // A bundle the server did not list has version 0.
  EXPECT_EQ(BundleVersions::GetBundlesVersion("location9"), 0);

  APIMessage refused;
  refused.Code = 505;
  EXPECT_FALSE(ServerParametersLoader::Apply(refused));
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].message, "Server parameters load error: " + APIMessageCodes::GetCodeMessage(505));
  // A refused answer shows its message and leaves the values applied before it.
  EXPECT_EQ(ServerParametersLoader::MaxMetaLevel, 7);
  // These are static and outlive the fixture, so they are put back by hand for the tests that run
  // after this one.
  XMLVersions::Version = 0;
  BundleVersions::bundlesVersions.clear();
}

}  // namespace
}  // namespace inprocess_test

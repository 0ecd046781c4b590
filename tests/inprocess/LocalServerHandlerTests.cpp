// The in-process handlers, family by family, on the shipped configuration.
#include <gtest/gtest.h>

#include <limits>

#include "rules/EventsUtil.h"
#include "engine/io/Log.h"
#include "rules/BankUtil.h"
#include "rules/BuildingsUtil.h"
#include "rules/SeasonPassUtil.h"
#include "localserver/LocalServerHandlers.h"
#include "rules/UserDataUtil.h"
#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

// In milliseconds, the unit of the clock and of the stored times.
constexpr int64_t kMinute = 60000;

// Each test begins with a login, which creates the stored profile that Edit() changes and
// StoredProfile() reads. The usual pattern is to set the fields that matter, ask one endpoint,
// then compare both the answer and the store, since a handler could get one right and the other
// wrong.
class HandlerTest : public LocalServerTest {
 public:
  void SetUp() override {
    LocalServerTest::SetUp();
    Ask<APILoginMessage>("login");
  }
  // The test clock, which moves when a test advances it, so times can be compared exactly.
  int64_t Now() const { return clock.NowMs(); }
};

// ---- levels and buildings ----

TEST_F(HandlerTest, LevelStartTakesALifeOnlyInReleaseBuildsWithoutEndlessLives) {
  // The first two rows differ just in the endless lives: without lives a release start is refused
  // with 502, but with endless lives running for another minute it passes and the count stays 0.
  // The third row takes one life (3 to 2), and a developer build starts without one.
  struct Case {
    BuildMode mode;
    int lives;
    int64_t endless;
    int code;
    int livesAfter;
  } cases[] = {
      {BuildMode::RELEASE, 0, 0, 502, 0},
      {BuildMode::RELEASE, 0, kStartTime + kMinute, 200, 0},
      {BuildMode::RELEASE, 3, 0, 200, 2},
      {BuildMode::DEVELOPER, 0, 0, 200, 0},
  };
  for (const Case& c : cases) {
    build.buildMode = c.mode;
    Edit([&](UserData& p) {
      p.Live->EnergyAmount = c.lives;
      p.Live->EndlessLiveEndTime = c.endless;
      // With no refill due, the start is the only thing that can change the number of lives.
      p.Live->AddEnergyTime = 0;
    });
    auto a = Ask<APIStartLevelMessage>("level_start");
    EXPECT_EQ(a.Code, c.code);
    EXPECT_EQ(StoredProfile().Live->EnergyAmount, c.livesAfter);
    if (c.code == 200) {
      EXPECT_EQ(a.Live->EnergyAmount, c.livesAfter);
      // The season pass is in the answer exactly when the stored profile has one.
      EXPECT_TRUE(a.Boosters && a.SeasonPass.has_value() == StoredProfile().UserSeasonPass.has_value());
    }
  }
  // A life taken from full lives starts the refill timer.
  EXPECT_EQ(StoredProfile().Live->AddEnergyTime, 0);
  build.buildMode = BuildMode::RELEASE;
  Edit([](UserData& p) { p.Live->EnergyAmount = 5; });
  Ask<APIStartLevelMessage>("level_start");
  // Five lives are full here, so the start leaves four and the first refill is due 30 minutes
  // later.
  EXPECT_EQ(StoredProfile().Live->AddEnergyTime, Now() + 30 * kMinute);
}

TEST_F(HandlerTest, LevelStartSpendsTheChosenStartBonusesAndParksTheStreak) {
  Edit([](UserData& p) {
    // The second bonus is chosen although none is left: the start is not refused for it and the
    // amount stays at 0.
    p.Boosters->StartBonuses2Amount = 0;
    p.Boosters->WinStack = 2;
  });
  FormData chosen{{"startBonuses1", true}, {"startBonuses2", true}, {"startBonuses3", false}};
  auto a = Ask<APIStartLevelMessage>("level_start", chosen);
  ASSERT_EQ(a.Code, 200);
  // The stock begins at 3, so the chosen first bonus goes to 2 and the third, sent as false, keeps
  // its 3.
  EXPECT_EQ(a.Boosters->StartBonuses1Amount, 2);
  EXPECT_EQ(a.Boosters->StartBonuses2Amount, 0);  // never below 0
  EXPECT_EQ(a.Boosters->StartBonuses3Amount, 3);
  // The streak of 2 is moved to LastWinStack and WinStack is set to 0 for the length of the level.
  // Winning brings it back one higher, so a level that is never completed costs the streak.
  EXPECT_EQ(a.Boosters->LastWinStack, 2);
  EXPECT_EQ(a.Boosters->WinStack, 0);
  // The same fields as text, as they come over HTTP.
  Ask<APIStartLevelMessage>("level_start", FormData{{"startBonuses3", "True"}});
  // The text "True" counts as true, so the third bonus goes from 3 to 2.
  EXPECT_EQ(StoredProfile().Boosters->StartBonuses3Amount, 2);
}

// What a level's end counts, as the client sends it: kinds by name (any letter case) or by
// number; a repeated key takes its last value once; a bad entry is skipped and the rest kept.
TEST(EventEntitiesTest, KindsByNameOrNumberAndBadEntriesSkipped) {
  using E = EventEntityType;
  // The name ColorChipRed and the number 4 are different keys of one kind, so 2 and 3 add up to 5,
  // while the same key written twice takes the last value, 7, and not 9. Sums stop at the limits
  // of int: 2147483647 + 1 stays 2147483647, and -2147483648 - 1 stays at the minimum. A single
  // value of 2147483648 does not fit and is skipped; text that is no JSON object gives an empty
  // map.
  struct Case {
    const char* text;
    std::map<E, int> counted;
  };
  const Case cases[] = {
      {R"({"LevelComplete":1,"ColorChipRed":12})", {{E::LevelComplete, 1}, {E::ColorChipRed, 12}}},
      {R"({"colorchipred":2,"4":3})", {{E::ColorChipRed, 5}}},
      {R"({"ColorChipRed":2,"LevelComplete":1,"ColorChipRed":7})", {{E::ColorChipRed, 7}, {E::LevelComplete, 1}}},
      {R"({"NoSuchKind":2,"LevelComplete":"x","ColorChipBlue":1.5,"RocketInit":[1],"BonusInit":4})", {{E::BonusInit, 4}}},
      {R"({"1":2147483647,"BonusInit":1,"2":-2147483648,"GatherByRainbow":-1})",
       {{E::BonusInit, 2147483647}, {E::GatherByRainbow, std::numeric_limits<int>::min()}}},
      {R"({"LevelComplete":2147483648})", {}},
      {R"({"a":{"b":[1,2]},"LevelComplete":3})", {{E::LevelComplete, 3}}},
      {"[1,2]", {}},
      {"{\"LevelComplete\":", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadEventEntities(c.text), c.counted) << c.text;
}

TEST_F(HandlerTest, LevelCompletePaysCoinsAndAStarAndGivesTheLifeBack) {
  struct Case {
    // Level 1 with full lives keeps 5. The hard level 10 goes from 3 to 4 lives, still below the
    // maximum, so its timer goes on. Level 2 goes from 4 to 5, which is full and stops the timer,
    // and its 7 bonus coins make 20 + 7 = 27.
    int gameLevel;
    int lives;
    std::optional<int64_t> bonus;
    int coins;
    int livesAfter;
    bool timerKept;
  } cases[] = {
      {1, 5, std::nullopt, 20, 5, false},
      {10, 3, std::nullopt, 40, 4, true},  // a hard level
      {2, 4, 7, 27, 5, false},             // a bonus level's coins + 20
  };
  for (const Case& c : cases) {
    Edit([&](UserData& p) {
      p.GameLevel = c.gameLevel;
      p.Live->EnergyAmount = c.lives;
      // A timer runs in each case, so a 0 afterwards means that full lives have stopped it.
      p.Live->AddEnergyTime = Now() + kMinute;
    });
    const UserData before = StoredProfile();
    FormData f;
    // The field is left out, not sent as 0, when the case has no bonus; the handler has to accept
    // both forms.
    if (c.bonus) f.Set("bonus_amount", *c.bonus);
    auto a = Ask<APILevelCompleteMessage>("level_complete", f);
    ASSERT_EQ(a.Code, 200);
    // The coins come first and the star last.
    EXPECT_EQ(a.Rewards->front(), (RewardData{RewardType::Gold, c.coins})) << c.gameLevel;
    EXPECT_EQ(a.Rewards->back(), (RewardData{RewardType::Star, 1}));
    EXPECT_EQ(a.Wallet->MoneyAmount, before.Wallet->MoneyAmount + c.coins);
    EXPECT_EQ(a.Wallet->StarsAmount, before.Wallet->StarsAmount + 1);
    EXPECT_EQ(a.GameLevel, c.gameLevel + 1);
    EXPECT_EQ(a.Live->EnergyAmount, c.livesAfter);
    EXPECT_EQ(a.Live->AddEnergyTime != 0, c.timerKept);
  }
}

TEST_F(HandlerTest, TheWinStreakComesBackOneHigherUpToThree) {
  struct Case {
    int level, last, expected;
  };
  // At level 20 a last streak of 3 stays at the limit of 3 and 1 becomes 2. At level 14 the streak
  // is not available yet, so a parked 2 is lost and not restored.
  for (Case c : {Case{20, 3, 3}, Case{20, 1, 2}, Case{14, 2, 0}}) {
    Edit([&](UserData& p) {
      p.GameLevel = c.level;
      p.Boosters->LastWinStack = c.last;
    });
    auto a = Ask<APILevelCompleteMessage>("level_complete");
    EXPECT_EQ(a.UserBoosters->WinStack, c.expected) << c.level << "/" << c.last;
    // The parked value is used up by the win in all three cases, so a second completion cannot
    // bring the same streak back again.
    EXPECT_EQ(a.UserBoosters->LastWinStack, 0);
  }
  // The developer override makes the streak available below level 15.
  Edit([](UserData& p) {
    p.GameLevel = 3;
    p.Boosters->LastWinStack = 0;
  });
  // A parked streak of 0 becomes 1 at level 3. Release builds ignore the same field.
  auto a = Ask<APILevelCompleteMessage>("level_complete", FormData{{"stack_bonus_override_by_cheat", true}});
  EXPECT_EQ(a.UserBoosters->WinStack, 1);
}

TEST_F(HandlerTest, AChestLevelPaysAKeyAndLeavesTheMainProgress) {
  Edit([](UserData& p) {
    p.GameLevel = 40;
    // A new record replaces whatever the login left, so the run, its level and its keys are known.
    // It has to be active and not yet ended for the win to count as a chest level.
    p.UserChestLevels = UserChestLevels{};
    p.UserChestLevels->State = static_cast<int>(ChestsState::Active);
    p.UserChestLevels->LevelGroup = 1;
    p.UserChestLevels->Level = 3;
    p.UserChestLevels->EndTime = kStartTime + 60 * kMinute;
  });
  auto a = Ask<APILevelCompleteMessage>("level_complete");
  ASSERT_EQ(a.Code, 200);
  ASSERT_EQ(a.Rewards->size(), 2u);
  // The second reward is a key where a main level gives a star. The chest level goes from 3 to 4,
  // while GameLevel stays at 40 and no star is added.
  EXPECT_EQ(a.Rewards->at(1), (RewardData{RewardType::ChestKey, 1}));
  EXPECT_EQ(a.GameLevel, 40);
  EXPECT_EQ(a.Wallet->StarsAmount, 0);
  EXPECT_EQ(a.UserChestLevels->Level, 4);
  EXPECT_EQ(a.UserChestLevels->KeysAmount, 1);
}

TEST_F(HandlerTest, CoinsOfTheFinalBlastAndOfTheRewardedVideo) {
  auto bonus = Ask<APILevelCompleteMessage>("level_bonus", FormData{{"level_bonus", int64_t{35}}});
  // A new profile has 3000 coins, and the bonus of 35 makes 3035.
  EXPECT_EQ(bonus.Wallet->MoneyAmount, 3035);
  // The answer leaves GameLevel at 0: it is not filled in for a bonus, so a client must not take
  // this 0 for the player's progress.
  EXPECT_EQ(bonus.GameLevel, 0);
  // The client names 99 coins but 19 are paid, so the amount sent does not decide the reward. The
  // wallet goes from 3035 to 3054.
  auto video = Ask<APIRewardMessage>("level_complete_rewarded_video", FormData{{"level_reward", int64_t{99}}});
  EXPECT_EQ(*video.Rewards, (std::vector<RewardData>{{RewardType::Gold, 19}}));
  UserWallet wallet;
  ASSERT_TRUE(video.ReadContent(wallet));
  EXPECT_EQ(wallet.MoneyAmount, 3054);
}

TEST_F(HandlerTest, BuildingTheLastBuildingMovesToTheNextLocation) {
  Edit([](UserData& p) {
    // Three buildings are finished at level 2 and the fourth stands at 1, so one more step at
    // index 3 completes the location. That step costs two stars, 5 down to 3.
    p.Buildings = UserBuildings{0, 2, 2, 2, 1, 0, 0};
    p.Wallet->StarsAmount = 5;
  });
  auto a = Ask<APIBuildMessage>("build", FormData{{"buildingIndex", int64_t{3}}});
  ASSERT_EQ(a.Code, 200);
  EXPECT_EQ(a.UserBuildings->Building4, 2);  // the completed location, as the client shows it
  EXPECT_EQ(a.UserWallet->StarsAmount, 3);
  ASSERT_TRUE(a.Rewards);
  EXPECT_TRUE(a.Rewards->empty());
  // The store is already a step further than the answer: it holds location 2 with untouched
  // buildings, while the answer still shows the completed ones.
  UserData kept = StoredProfile();
  EXPECT_EQ(kept.MetaLevel, 2);
  // Both sides are written as JSON, so all the written fields are compared at once.
  EXPECT_EQ(Converter::Write(*kept.Buildings), Converter::Write(UserBuildings{}));
}

TEST_F(HandlerTest, TheBuildingIndexGuardAtTheEndsOfEachLocation) {
  // Location 1 has four buildings, with indexes 0 to 3, and location 2 has five, 0 to 4. The rows
  // test both ends of the range and the first index past it, so index 4 is refused in one location
  // and accepted in the other.
  struct Case {
    int location, index, code;
  } cases[] = {{1, -1, 505}, {1, 0, 200}, {1, 3, 200}, {1, 4, 505}, {1, 5, 505},
               {2, 3, 200}, {2, 4, 200}, {2, 5, 505}};
  for (const Case& c : cases) {
    Edit([&](UserData& p) {
      p.MetaLevel = c.location;
      p.Buildings = UserBuildings{};
      // Plenty of stars, so a refusal can come from the index alone and not from the price.
      p.Wallet->StarsAmount = 1000;
    });
    // Taken after the edit, so a refused build can be shown to have stored nothing.
    const std::string before = server.StoredText();
    auto a = Ask<APIBuildMessage>("build", FormData{{"buildingIndex", int64_t{c.index}}});
    EXPECT_EQ(a.Code, c.code) << "location " << c.location << " index " << c.index;
    if (c.code == 200)
      EXPECT_EQ(BuildingsUtil::GetBuildingLevel(StoredProfile(), c.index), 1) << c.location << "/" << c.index;
    else
      EXPECT_EQ(server.StoredText(), before) << c.location << "/" << c.index;
  }
}

TEST_F(HandlerTest, ABadSeasonPassRewardIsSkippedAndLevelsStillComplete) {
  std::string text = XMLUtil::xmlCache.at("seasonPassData");
  const size_t first = text.find("Reward=\"Gold\"");
  ASSERT_NE(first, std::string::npos);
  // The 13 characters are the whole matched text, so the attribute is replaced exactly and the
  // file stays well-formed XML.
  text.replace(first, 13, "Reward=\"Bogus\"");
  // A copy, taken before the text is changed and the parsed configuration forgotten; a reference
  // would not keep the shipped values for the comparison.
  const SeasonPassData shipped = SeasonPassDataLoader::SeasonPassData();
  XMLUtil::AddToCache("seasonPassData", text);
  ForgetParsedConfiguration();
  // Opened before the loader is asked again, because the message is logged while the file is being
  // parsed.
  engine::LogCapture log(false);
  const SeasonPassData& read = SeasonPassDataLoader::SeasonPassData();
  EXPECT_TRUE(log.Contains("SeasonPassReward[0] FreeReward[0] skipped"));
  // The step keeps its place and its other rewards.
  ASSERT_EQ(read.rewards.size(), shipped.rewards.size());
  EXPECT_EQ(read.rewards[0].magicSticksCount, shipped.rewards[0].magicSticksCount);
  // One free reward fewer in the first step, while the number of steps is unchanged: steps are
  // found by position, so dropping the whole step would shift all the later ones.
  EXPECT_EQ(read.rewards[0].freeRewards.size() + 1, shipped.rewards[0].freeRewards.size());
  EXPECT_EQ(read.rewards[0].paidRewards.size(), shipped.rewards[0].paidRewards.size());
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(Ask<APIStartLevelMessage>("level_start").Code, 200);
    auto done = Ask<APILevelCompleteMessage>("level_complete");
    EXPECT_EQ(done.Code, 200);
  }
  // Three completed levels take the profile from level 1 to 4, despite the bad entry.
  EXPECT_EQ(StoredProfile().GameLevel, 4);
}

// ---- boosters, lives and coins ----

TEST_F(HandlerTest, PurchasesForCoins) {
  struct Case {
    const char* endpoint;
    const char* field;
    int value;
    int coinsAfter;
  } cases[] = {
      {"buy_booster", "booster", static_cast<int>(BoosterType::HorizontalLine), 5000 - 3900},
      {"buy_booster", "booster", static_cast<int>(BoosterType::Hand), 5000 - 1900},
      {"buy_start_bonus", "start_bonus_index", 1, 5000 - 1500},
      {"buy_start_bonus", "start_bonus_index", 0, 5000 - 900},
  };
  for (const Case& c : cases) {
    Edit([](UserData& p) {
      p.Wallet->MoneyAmount = 5000;
      // Fresh boosters for each case, so the amounts checked after the loop come from the last
      // purchase alone.
      p.Boosters = UserBoosters{};
    });
    FormData f;
    f.Set(c.field, c.value);
    auto a = Ask<APIBuyBoostersMessage>(c.endpoint, f);
    ASSERT_EQ(a.Code, 200);
    EXPECT_EQ(a.UserWallet->MoneyAmount, c.coinsAfter) << c.endpoint << " " << c.value;
    EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, c.coinsAfter);
  }
  // The last case bought index 0, which is StartBonuses1Amount: indexes count from 0 and field
  // names from 1. One purchase adds 3 to the 3 a fresh profile has.
  EXPECT_EQ(StoredProfile().Boosters->StartBonuses1Amount, 6);
  auto used = Ask<APIMessage>("use_booster", FormData{{"used_booster", int64_t{0}}});
  EXPECT_EQ(used.Code, 200);
  // Booster 0 is the hammer; one use takes it from 3 to 2.
  EXPECT_EQ(StoredProfile().Boosters->HammerBooster, 2);
}

TEST_F(HandlerTest, AContinueIsChargedOnTheStoredProfileNotTheClientsCopy) {
  // The client's copy is behind: it lacks a change the server made without sending it back.
  Login();
  // The two copies differ on purpose: a charge worked out from the client's 99999 would show in
  // the answer at once.
  UserDataManager::UserData().Wallet->MoneyAmount = 99999;
  Edit([](UserData& p) {
    p.Wallet->MoneyAmount = 4000;
    p.UserStat->EventsLostStat = R"({"WildWest":2})";
  });
  // The price rises with the counter: 900 at 0 and 2000 at 2. A counter past the end of the price
  // list (7) and a negative one (-1) both get the highest price, 3800, so a bad counter never
  // makes a continue cheaper.
  for (auto [counter, price] : {std::pair{0, 900}, std::pair{2, 2000}, std::pair{7, 3800}, std::pair{-1, 3800}}) {
    const int before = StoredProfile().Wallet->MoneyAmount;
    auto a = Ask<APIBuyBoostersMessage>("buy_continue_moves", FormData{{"continue_counter", int64_t{counter}}});
    ASSERT_EQ(a.Code, 200);
    EXPECT_EQ(a.UserWallet->MoneyAmount, before - price) << counter;
    // A continue changes no boosters, so the answer leaves them out.
    EXPECT_FALSE(a.UserBoosters);
  }
  // The statistic exists in the store alone. It would be gone if the handler saved the client's
  // profile over the stored one.
  EXPECT_EQ(StoredProfile().UserStat->EventsLostStat, R"({"WildWest":2})");
}

TEST_F(HandlerTest, CountsSaturateAndAmountsBelowZeroStopAtZero) {
  constexpr int kMax = std::numeric_limits<int>::max();
  server.allowCheats = true;
  // Adding stops at the int limit and taking away stops at 0. For example, 5 on top of kMax - 3
  // would wrap round to a negative wallet and must give kMax; -5 on 3 coins gives 0, but -5 on 8
  // gives the plain result, 3. The amount is 64 bits wide here, as it is in the request.
  struct Case {
    const char* endpoint;
    const char* field;
    int64_t amount;
    int coinsBefore;
    int coinsAfter;
  } cases[] = {
      {"level_complete", "bonus_amount", kMax, 100, kMax},
      {"level_complete", "bonus_amount", 5, kMax - 3, kMax},
      {"level_bonus", "level_bonus", kMax, kMax - 1, kMax},
      {"level_bonus", "level_bonus", -500, 100, 0},
      {"cheat_add_money", "moneyAmount", kMax, kMax, kMax},
      {"cheat_add_money", "moneyAmount", -1000000000, 100, 0},
      {"cheat_add_money", "moneyAmount", -5, 3, 0},
      {"cheat_add_money", "moneyAmount", -5, 8, 3},
      {"level_complete_rewarded_video", "level_reward", kMax, kMax - 10, kMax},
  };
  for (const Case& c : cases) {
    Edit([&](UserData& p) {
      // Set again for each case because level_complete raises it.
      p.GameLevel = 2;
      p.Wallet->MoneyAmount = c.coinsBefore;
    });
    FormData f;
    f.Set(c.field, c.amount);
    // Read as the plain APIMessage, which is enough for the code, so endpoints with different
    // answer types can share the loop.
    ASSERT_EQ(Ask<APIMessage>(c.endpoint, f).Code, 200) << c.endpoint;
    EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, c.coinsAfter) << c.endpoint << " " << c.amount << " on " << c.coinsBefore;
  }
  // Stars, spins, keys and the level counter at their limit.
  Edit([&](UserData& p) {
    p.Wallet->StarsAmount = kMax;
    p.GameLevel = kMax;
    p.FortuneWheel->SpinsAmount = kMax;
  });
  Ask<APIMessage>("cheat_add_spins", FormData{{"spinsAmount", int64_t{kMax}}});
  // The stars cheat takes its count under the name moneyAmount.
  Ask<APIMessage>("cheat_add_stars", FormData{{"moneyAmount", int64_t{1}}});
  EXPECT_EQ(StoredProfile().FortuneWheel->SpinsAmount, kMax);
  EXPECT_EQ(StoredProfile().Wallet->StarsAmount, kMax);
  // The subtraction is done in 64 bits and gives -2147483648, the lowest int. Added to kMax spins
  // that makes -1, which is stopped at 0.
  Ask<APIMessage>("cheat_add_spins", FormData{{"spinsAmount", int64_t{-1} - kMax}});
  EXPECT_EQ(StoredProfile().FortuneWheel->SpinsAmount, 0);
  Edit([&](UserData& p) {
    p.GameLevel = 40;
    p.UserChestLevels = UserChestLevels{};
    p.UserChestLevels->State = static_cast<int>(ChestsState::Active);
    p.UserChestLevels->LevelGroup = 1;
    p.UserChestLevels->Level = 3;
    p.UserChestLevels->KeysAmount = kMax;
    p.UserChestLevels->EndTime = kStartTime + 60 * kMinute;
  });
  // In a chest run the win pays a key, so this completion tries to raise the full key count.
  ASSERT_EQ(Ask<APILevelCompleteMessage>("level_complete").Code, 200);
  EXPECT_EQ(StoredProfile().UserChestLevels->KeysAmount, kMax);
}

TEST_F(HandlerTest, EndTimesNearTheLimitOfTimeSaturate) {
  server.allowCheats = true;
  // End times stored at the end of time (a long grant, a broken store) are extended without wrapping.
  constexpr int64_t kEnd = std::numeric_limits<int64_t>::max() - 1000;
  Edit([](UserData& p) {
    // TimeLapse is in seconds and is turned into milliseconds for the game clock. At the int limit
    // that product no longer fits in 32 bits.
    p.Settings->TimeLapse = std::numeric_limits<int>::max();
    p.Live->EndlessLiveEndTime = kEnd;
    p.Boosters->EndlessMultiplierX2 = kEnd;
  });
  auto lives = Ask<APIMessage>("give_endless_lives", FormData{{"minutes", int64_t{30}}});
  ASSERT_EQ(lives.Code, 200);
  // The stored end is 1000 ms below the limit and 30 minutes are 1800000 ms, so a plain sum would
  // wrap to a negative time and end the lives at once. The result has to be the limit itself.
  EXPECT_EQ(StoredProfile().Live->EndlessLiveEndTime, std::numeric_limits<int64_t>::max());
  Ask<APIMessage>("give_endless_multiplier_x2", FormData{{"minutes", int64_t{30}}});
  EXPECT_EQ(StoredProfile().Boosters->EndlessMultiplierX2, std::numeric_limits<int64_t>::max());
  // The saturated times stay in the profile, and the everyday requests still have to work with
  // them.
  EXPECT_EQ(Ask<APIMessage>("level_start").Code, 200);
  EXPECT_EQ(Ask<APILevelCompleteMessage>("level_complete").Code, 200);
}

TEST_F(HandlerTest, ReleaseBuildsCheckWhatTheClientAsserts) {
  // The checks below belong to release builds; a developer build takes the client's word for some
  // of these values, such as the streak override.
  build.buildMode = BuildMode::RELEASE;
  Edit([](UserData& p) {
    p.GameLevel = 3;
    p.Wallet->MoneyAmount = 20000;
    p.Live->EnergyAmount = 5;
    p.Boosters->LastWinStack = 0;
  });
  // Continues are priced by the server's own count since the level started.
  ASSERT_EQ(Ask<APIStartLevelMessage>("level_start").Code, 200);
  // The client sends counter 0 each time, yet the price climbs: the server counts the continues
  // itself, so repeating the first counter does not keep the price at 900.
  for (int price : {900, 1200, 2000}) {
    const int before = StoredProfile().Wallet->MoneyAmount;
    auto a = Ask<APIBuyBoostersMessage>("buy_continue_moves", FormData{{"continue_counter", int64_t{0}}});
    ASSERT_EQ(a.Code, 200);
    EXPECT_EQ(a.UserWallet->MoneyAmount, before - price);
  }
  // A higher count from the client is taken as it is.
  int before = StoredProfile().Wallet->MoneyAmount;
  // Three continues have been counted by now and the client says 5. The larger of the two is used,
  // which gives the highest price.
  Ask<APIBuyBoostersMessage>("buy_continue_moves", FormData{{"continue_counter", int64_t{5}}});
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, before - 3800);
  // The developer's streak override is not honoured.
  auto done = Ask<APILevelCompleteMessage>("level_complete", FormData{{"stack_bonus_override_by_cheat", true}});
  ASSERT_EQ(done.Code, 200);
  // The last streak was 0 and level 3 is below the level where streaks begin, so with the override
  // ignored nothing is left to raise.
  EXPECT_EQ(done.UserBoosters->WinStack, 0);
  // The bonus coins: once after a completed level, at most what one level can give.
  before = StoredProfile().Wallet->MoneyAmount;
  Ask<APILevelCompleteMessage>("level_bonus", FormData{{"level_bonus", int64_t{1000000}}});
  // A claim of a million is cut to the limit and not refused, so the player still gets a bonus.
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, before + kMaxLevelBonusCoins);
  Ask<APILevelCompleteMessage>("level_bonus", FormData{{"level_bonus", int64_t{50}}});
  // The completed level allowed one bonus and that one is spent, so the second claim is answered
  // but adds nothing.
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, before + kMaxLevelBonusCoins);
  // A new level starts the continue prices again; a bonus level's coins are bounded too.
  ASSERT_EQ(Ask<APIStartLevelMessage>("level_start").Code, 200);
  before = StoredProfile().Wallet->MoneyAmount;
  Ask<APIBuyBoostersMessage>("buy_continue_moves", FormData{{"continue_counter", int64_t{0}}});
  // The server's count was reset by level_start, so the first continue of this level costs 900
  // again.
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, before - 900);
  before = StoredProfile().Wallet->MoneyAmount;
  auto bonusLevel = Ask<APILevelCompleteMessage>("level_complete", FormData{{"bonus_amount", int64_t{-7}}});
  // A negative bonus counts as 0, so the level pays its own 20 coins and takes nothing away.
  EXPECT_EQ(bonusLevel.Rewards->front(), (RewardData{RewardType::Gold, 20}));
  // This amount does not fit in an int. Narrowing it before the check would turn it into 0, so the
  // limit has to be applied to the 64-bit value.
  Ask<APILevelCompleteMessage>("level_complete", FormData{{"bonus_amount", int64_t{1} << 40}});
  // The first completion adds 20 coins, the second the bonus limit plus 20.
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, before + 20 + kMaxLevelBonusCoins + 20);
}

// One bad entry of a configuration file is left out; every other entry and every login stay.
TEST_F(HandlerTest, ABadConfigurationEntryIsSkippedAndLoginGoesOn) {
  // Each row spoils one entry of one file and names the message that must be logged. Renaming the
  // opening and the closing Conditions tags together keeps the XML well-formed, so the offer fails
  // for its missing part and not the whole file for its syntax.
  struct Case {
    const char* what;
    const char* file;
    std::vector<std::pair<std::string, std::string>> edits;  // the first match of each is replaced
    const char* logged;
  } cases[] = {
      {"an offer without conditions", "offersData",
       {{"<Conditions>", "<NotConditions>"}, {"</Conditions>", "</NotConditions>"}}, "Offer[0] skipped"},
      {"an event of a kind this build does not know", "eventsData",
       {{R"(Target="ColorChipRed")", R"(Target="Pumpkin")"}}, "Event[0] skipped"},
      {"a bank item with a broken amount", "bankData", {{R"(Amount=")", R"(Amount="x)"}}, "Item[0] skipped"},
  };
  Edit([](UserData& p) { p.GameLevel = 20; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A reference into the cache, so the edits change the very text the loaders parse. The shipped
    // text is copied first and put back at the end of the pass.
    std::string& text = XMLUtil::xmlCache.at(c.file);
    const std::string shipped = text;
    for (const auto& [from, to] : c.edits) {
      const size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    // Events and offers keep their parsed form, so it has to be dropped after the text has changed
    // or the edits would not be seen.
    EventsDataLoader::Forget();
    OffersDataLoader::Forget();
    // A new capture for each case, opened before the login that parses the files, so a message
    // from an earlier case cannot satisfy the check.
    engine::LogCapture log(false);
    EXPECT_EQ(Ask<APILoginMessage>("login").Code, 200);
    EXPECT_EQ(Ask<APIStartLevelMessage>("level_start").Code, 200);
    // The rest of the file is read.
    const EventsData& events = EventsDataLoader::EventsData();
    // An event further on in the same file is still found: skipping ends with the bad entry.
    EXPECT_TRUE(EventsUtil::GetEvent(events, "FasterThenRocket"));
    EXPECT_FALSE(OffersDataLoader::OffersData().offers.empty());
    EXPECT_FALSE(XMLUtil::LoadXmlData<BankData>("bankData").items.empty());
    EXPECT_TRUE(log.Contains(c.logged));
    // Compared as std::string because the field is a character pointer; comparing two pointers
    // would not compare the names.
    if (c.file == std::string("eventsData")) {
      EXPECT_FALSE(EventsUtil::GetEvent(events, "WildWest"));
    }
    if (c.file == std::string("offersData")) {
      // With the first offer skipped, another one stands at the front.
      EXPECT_NE(OffersDataLoader::OffersData().offers.front().offerID, "StartPack");
    }
    text = shipped;
  }
  // The last pass restored the text but left the parsed offers and events of the spoiled one, so
  // these are dropped as well.
  EventsDataLoader::Forget();
  OffersDataLoader::Forget();
}

// Past the last main level a login starts a chest run on the shipped levels; a moves file
// without chest levels starts none, and the player is not sent to levels that do not exist.
TEST_F(HandlerTest, AChestRunStartsOnlyWithChestLevelsConfigured) {
  Edit([](UserData& p) { p.GameLevel = 36; });
  auto login = Ask<APILoginMessage>("login");
  ASSERT_EQ(login.Code, 200);
  ASSERT_TRUE(StoredProfile().UserChestLevels);
  EXPECT_EQ(StoredProfile().UserChestLevels->LevelGroup, 1);

  // Removes the run the first login started; otherwise the next login would find one and the check
  // for none would mean nothing.
  Edit([](UserData& p) { p.UserChestLevels.reset(); });
  std::string& moves = XMLUtil::xmlCache.at("movesData");
  const std::string shipped = moves;
  // Cuts out each ChestMoves element from its opening up to and including the two characters of
  // its closing "/>", until none is found. The main levels stay in the file.
  for (size_t at; (at = moves.find("<ChestMoves ")) != std::string::npos;)
    moves.erase(at, moves.find("/>", at) + 2 - at);
  MovesDataLoader::Forget();
  engine::LogCapture log(false);
  EXPECT_EQ(Ask<APILoginMessage>("login").Code, 200);
  EXPECT_FALSE(StoredProfile().UserChestLevels);
  // Without a chest run the level to play is still the main one the profile stands at.
  EXPECT_EQ(UserDataUtil::GetLevelIdToRun(StoredProfile()), "36");
  EXPECT_TRUE(log.Contains("No chest run starts"));
  moves = shipped;
  MovesDataLoader::Forget();
}

TEST_F(HandlerTest, TheLivesRefill) {
  // Refills come every 30 minutes, counted from the due time and not from the request. Due 10
  // minutes ago gives one life and the next in 30 - 10 = 20 minutes. Due 65 minutes ago covers the
  // times 65, 35 and 5 minutes back, but the second life already makes 5, so the count stops there
  // and the timer ends. When endless lives run out with 2 lives left, a timer of a full 30 minutes
  // starts.
  struct Case {
    const char* what;
    int lives;
    int64_t dueIn;
    int64_t endless;
    int livesAfter;
    int64_t nextDueIn;  // -1: no timer
    bool endlessCleared;
  } cases[] = {
      {"due 10 minutes ago", 3, -10 * kMinute, 0, 4, 20 * kMinute, false},
      {"due 65 minutes ago", 3, -65 * kMinute, 0, 5, -1, false},
      {"due in 10 minutes", 3, 10 * kMinute, 0, 3, 10 * kMinute, false},
      {"endless lives over", 2, 0, kStartTime - kMinute, 2, 30 * kMinute, true},
  };
  for (const Case& c : cases) {
    Edit([&](UserData& p) {
      p.Live->EnergyAmount = c.lives;
      p.Live->AddEnergyTime = c.dueIn == 0 ? 0 : Now() + c.dueIn;
      p.Live->EndlessLiveEndTime = c.endless;
    });
    auto a = Ask<APIMessage>("update_live_timer");
    UserLive live;
    ASSERT_TRUE(a.ReadContent(live)) << c.what;
    EXPECT_EQ(live.EnergyAmount, c.livesAfter) << c.what;
    EXPECT_EQ(live.AddEnergyTime, c.nextDueIn < 0 ? 0 : Now() + c.nextDueIn) << c.what;
    EXPECT_EQ(live.EndlessLiveEndTime, 0) << c.what;
    // The answer and the store must agree, or the next request would work out the same refill
    // again from old times.
    EXPECT_EQ(Converter::Write(*StoredProfile().Live), Converter::Write(live)) << c.what;
  }
  // Full lives: answered, nothing stored.
  Edit([](UserData& p) { p.Live = UserLive{}; });
  // Nothing changes at full lives, so the text has to stay the same to the byte.
  const std::string before = server.StoredText();
  EXPECT_EQ(Ask<APIMessage>("update_live_timer").Code, 200);
  EXPECT_EQ(server.StoredText(), before);
}

TEST_F(HandlerTest, BoughtLivesFillToTheSeasonPassMaximum) {
  Edit([&](UserData& p) {
    p.Live->EnergyAmount = 2;
    p.Live->AddEnergyTime = Now() + kMinute;
    p.UserSeasonPass = UserSeasonPass{};
    // A purchased pass that has not ended raises the maximum to 8. Filling up to the usual 5 would
    // give the player less than was paid for.
    p.UserSeasonPass->Purchased = true;
    p.UserSeasonPass->EndTime = Now() + 60 * kMinute;
  });
  auto a = Ask<APIBuyLiveMessage>("buy_lives");
  EXPECT_EQ(a.UserLive->EnergyAmount, 8);
  EXPECT_EQ(a.UserLive->AddEnergyTime, 0);
  // The lives cost 900 coins, 3000 down to 2100, whatever number was missing; the video then adds
  // 50.
  EXPECT_EQ(a.UserWallet->MoneyAmount, 2100);
  auto video = Ask<APIMessage>("rewarded_video");
  UserWallet wallet;
  ASSERT_TRUE(video.ReadContent(wallet));
  EXPECT_EQ(wallet.MoneyAmount, 2150);  // what the rewarded-video popup shows
}

// ---- daily bonus and fortune wheel ----

TEST_F(HandlerTest, TheDailyAndMonthlyBonus) {
  Edit([&](UserData& p) {
    // An hour ago is still the same day, so the request opens no new day and the flags set here
    // are the only ones taken.
    p.DailyBonus->DailyBonusEnterTime = Now() - 60 * kMinute;  // no new day yet
    p.DailyBonus->MonthlyBonusEnterTime = Now() - 60 * kMinute;
    p.DailyBonus->DailyBonusReadyRewards = "0,0,1,0,0,0,0";
    p.DailyBonus->MonthlyBonusReadyRewards = "1,0,1,0";
  });
  auto a = Ask<APITakeDailyBonusMessage>("take_daily_bonus");
  ASSERT_EQ(a.Code, 200);
  EXPECT_EQ(*a.Rewards, (std::vector<RewardData>{{RewardType::Gold, 100}}));
  // The first and third flags of the month are set and each gives its own reward: 1500 coins and 2
  // spins. The week's third flag gives the 100 coins above.
  EXPECT_EQ(*a.MonthlyRewards, (std::vector<RewardData>{{RewardType::Gold, 1500}, {RewardType::SpinPoint, 2}}));
  EXPECT_EQ(a.DailyBonus->DailyBonusReadyRewards, "0,0,0,0,0,0,0");
  // Taken flags go back to 0 in both lists, which is why the second request finds nothing to
  // grant.
  EXPECT_EQ(a.DailyBonus->MonthlyBonusReadyRewards, "0,0,0,0");
  EXPECT_EQ(a.UserWallet->MoneyAmount, 3000 + 100 + 1500);
  EXPECT_EQ(a.UserFortuneWheel->SpinsAmount, 2);
  // Nothing ready: still 200, nothing granted.
  auto none = Ask<APITakeDailyBonusMessage>("take_daily_bonus");
  EXPECT_EQ(none.Code, 200);
  EXPECT_TRUE(none.Rewards->empty());
  EXPECT_TRUE(none.MonthlyRewards->empty());
}

TEST_F(HandlerTest, TheDailyTimerAnswerIsNotStored) {
  const std::string before = server.StoredText();
  auto timer = Ask<APIMessage>("update_daily_reward_timer");
  UserDailyBonus bonus;
  ASSERT_TRUE(timer.ReadContent(bonus));
  // The answer shows the enter time as now, while the store keeps its old text: asking for the
  // timer alone must not use up the day.
  EXPECT_EQ(bonus.DailyBonusEnterTime, Now());
  EXPECT_EQ(server.StoredText(), before);
}

TEST_F(HandlerTest, TheWheelPaysItsSector) {
  Edit([](UserData& p) {
    p.FortuneWheel->SpinsAmount = 2;
    p.UserStat->AttackAmount = 1;  // past the first attack: the second spin is the first raid
  });
  auto a = Ask<APIRollFortuneWheelMessage>("roll_fortune_wheel");
  ASSERT_EQ(a.Code, 200);
  // The profile fixes the outcome of this spin, so the sector can be compared exactly; the reward
  // has to be the one that belongs to it.
  EXPECT_EQ(a.RewardIndex, 4);
  EXPECT_EQ(*a.Rewards, (std::vector<RewardData>{{RewardType::StealPoints, 1}}));
  EXPECT_EQ(a.UserFortuneWheel->SpinsAmount, 1);
}

// ---- season pass, money events, chest levels ----

TEST_F(HandlerTest, ChestLevelsUnlockAndRewards) {
  Edit([](UserData& p) {
    p.Wallet->MoneyAmount = 700;
    p.UserChestLevels = UserChestLevels{};
    p.UserChestLevels->State = static_cast<int>(ChestsState::Active);
    p.UserChestLevels->EndTime = kStartTime + 60 * kMinute;
    // The reward was given earlier and waits in the profile until it is fetched.
    p.UserChestLevels->SetRewardForGiven(std::vector<RewardData>{{RewardType::Gold, 250}});
  });
  auto first = Ask<APITakeSeasonPassRewardMessage>("chest_levels_get_reward");
  EXPECT_EQ(first.Code, 200);
  EXPECT_EQ(*first.Rewards, (std::vector<RewardData>{{RewardType::Gold, 250}}));
  EXPECT_EQ(first.UserWallet->MoneyAmount, 950);
  // Fetching clears the waiting reward, so the second request is refused with 505 and pays
  // nothing.
  EXPECT_EQ(Ask<APITakeSeasonPassRewardMessage>("chest_levels_get_reward").Code, 505);

  Edit([](UserData& p) { p.Wallet->MoneyAmount = 700; });
  auto unlocked = Ask<APIChestLevelsUnlockMessage>("chest_levels_unlock");
  EXPECT_EQ(unlocked.Code, 200);
  // The wallet holds exactly the price of 700: having just enough is accepted and leaves 0.
  EXPECT_EQ(unlocked.UserWallet->MoneyAmount, 0);
}

TEST_F(HandlerTest, SeasonPassStates) {
  Edit([](UserData& p) {
    p.UserSeasonPass = UserSeasonPass{};
    p.UserSeasonPass->State = static_cast<int>(SeasonPassState::Complete);
    p.UserSeasonPass->MagicSticks = 6;
  });
  Ask<APIMessage>("season_pass_activate");
  // Activation does not bring a completed pass back to an earlier state.
  EXPECT_EQ(StoredProfile().UserSeasonPass->State, static_cast<int>(SeasonPassState::Complete));
  Ask<APIMessage>("season_pass_tutorial_watched");
  Ask<APIMessage>("update_lase_showed_season_pass");
  UserData kept = StoredProfile();
  EXPECT_TRUE(kept.UserSeasonPass->TutorialWatched);
  // The number last shown is taken from the sticks the player has now, 6, and not sent by the
  // client.
  EXPECT_EQ(kept.UserSeasonPass->LastShowedMagicSticks, 6);
  const std::string before = server.StoredText();
  EXPECT_EQ(Ask<APIMessage>("money_event_screen_showed", FormData{{"eventId", "Nope"}}).Code, 200);
  // An event that is not known is answered with 200, but the store is not touched.
  EXPECT_EQ(server.StoredText(), before);
}

// ---- offers and purchases ----

TEST_F(HandlerTest, StartingAndBuyingAnOfferOfTwoPacks) {
  auto started = Ask<APIOffersUpdateMessage>("start_offer_new", FormData{{"offer_id", "GoldPack1"}});
  ASSERT_EQ(started.Code, 200);
  std::vector<UserOffer> offers;
  ASSERT_TRUE(started.ReadContent(offers));
  ASSERT_EQ(offers.size(), 1u);
  // One state for each pack of the offer, 0 for not bought. The offer runs for 86400000 ms, which
  // is 24 hours.
  EXPECT_EQ(offers[0].GetSlotsStates(), (std::vector<int>{0, 0}));
  EXPECT_EQ(offers[0].EndTime, Now() + 86400000);

  auto bought = Ask<APIOffersUpdateMessage>("buy_offer_slot", FormData{{"offer_id", "GoldPack1"}, {"slot", int64_t{1}}});
  ASSERT_EQ(bought.Code, 200);
  ASSERT_TRUE(bought.ReadContent(offers));
  // Slots count from 0, so slot 1 marks the second pack and leaves the first one open.
  EXPECT_EQ(offers[0].GetSlotsStates(), (std::vector<int>{0, 1}));
  ASSERT_EQ(bought.PaymentsData->size(), 1u);
  // The payment is recorded with the price the bank gives for this pack's own item, not with an
  // amount from the client.
  EXPECT_FLOAT_EQ(bought.PaymentsData->at(0).PaymentAmount, BankUtil::GetItemPrice("offergoldpack12"));
  // Index 2 is the first past the two packs and is refused.
  EXPECT_EQ(Ask<APIOffersUpdateMessage>("buy_offer_slot", FormData{{"offer_id", "GoldPack1"}, {"slot", int64_t{2}}}).Code,
            505);

  // Started again: the one record, new times, last chance and slots reset.
  clock.AdvanceMs(kMinute);
  // The last chance is used just before the restart, so the restart has something to reset; the
  // clock was moved on so that the new start time differs from the old one.
  Ask<APIOffersUpdateMessage>("use_offer_last_chance", FormData{{"offer_id", "GoldPack1"}});
  auto again = Ask<APIOffersUpdateMessage>("start_offer_new", FormData{{"offer_id", "GoldPack1"}});
  ASSERT_TRUE(again.ReadContent(offers));
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].StartTime, Now());
  EXPECT_FALSE(offers[0].LastChanceUsed);
  EXPECT_EQ(offers[0].GetSlotsStates(), (std::vector<int>{0, 0}));
  EXPECT_EQ(Ask<APIOffersUpdateMessage>("start_offer_new", FormData{{"offer_id", "Nope"}}).Code, 408);
}

TEST_F(HandlerTest, BuyingTheSeasonPassFillsTheLives) {
  Edit([](UserData& p) { p.Live->EnergyAmount = 3; });
  auto a = Ask<APIPurchaseMessage>("androidpay", FormData{{"itemId", "seasonpass2"}});
  ASSERT_EQ(a.Code, 200);
  EXPECT_TRUE(a.SeasonPass->Purchased);
  EXPECT_TRUE(a.SeasonPass->FirstPurchased);
  // The maximum is worked out from the profile after the purchase, so it already includes the
  // pass. The lives were 3 before and are filled to that higher number.
  EXPECT_EQ(a.UserLive->EnergyAmount, UserDataUtil::GetMaxLives(StoredProfile()));
  EXPECT_EQ(a.UserLive->AddEnergyTime, 0);
  EXPECT_EQ(*a.ItemId, "seasonpass2");
  // The request names no token, and the answer still carries a fixed one.
  EXPECT_EQ(*a.PurchaseToken, "purchaseToken");
  EXPECT_EQ(a.PaymentsData->size(), 1u);
}

// ---- developer cheats ----

TEST_F(HandlerTest, TheEventPlaceCheatPutsThePlayerJustAboveAnOpponent) {
  Edit([](UserData& p) {
    UserEventData e;
    e.Id = "KnightsTournament";
    e.State = EventState::Active;
    e.EventOpponentsData = std::vector<UserEventOpponentData>(4);
    // Ids count from 1. The counters are left as they are, since the cheat sets them.
    for (int i = 0; i < 4; ++i) (*e.EventOpponentsData)[static_cast<size_t>(i)].UserId = i + 1;
    p.SetUserEvent(e);
  });
  auto a = Ask<APIMessage>("cheat_set_event_place", FormData{{"eventId", "KnightsTournament"},
                                                             {"place", int64_t{2}},
                                                             {"minScore", int64_t{10}},
                                                             {"maxScore", int64_t{100}}});
  ASSERT_EQ(a.Code, 200);
  UserEventData e = *StoredProfile().GetUserEvent("KnightsTournament");
  std::vector<int> counters;
  for (auto& o : *e.EventOpponentsData) counters.push_back(o.Counter);
  // The opponents are spaced evenly, 25 apart, from the first down. Place 2 puts the player one
  // point above the second of them, 85 + 1 = 86, and still below the 110 of the first.
  EXPECT_EQ(counters, (std::vector<int>{110, 85, 60, 35}));
  EXPECT_EQ(e.ActiveEventCounter, 86);
  // The shared counter follows the player's own, so both show the same score.
  EXPECT_EQ(e.ShareCounter, 86);
}

TEST_F(HandlerTest, TimedCheats) {
  auto started = Ask<APIMessage>("cheat_start_event", FormData{{"eventId", "ShootingRange"}, {"duration", 0.0}});
  ASSERT_TRUE(started.Content.is_string());  // the events part as JSON text
  // A duration of 0 stands for the event's usual length, here 2880 minutes or 48 hours.
  EXPECT_EQ(StoredProfile().GetUserEvent("ShootingRange")->EndTime, Now() + 2880 * kMinute);

  Ask<APIMessage>("cheat_set_chest_group_and_level", FormData{{"group", int64_t{-1}}, {"level", int64_t{5}}});
  // A negative group is raised to 0; the level is taken as sent.
  EXPECT_EQ(StoredProfile().UserChestLevels->LevelGroup, 0);
  EXPECT_EQ(StoredProfile().UserChestLevels->Level, 5);

  Ask<APIMessage>("cheat_start_season_pass", FormData{{"duration", 0.0}});
  const bool first = StoredProfile().UserSeasonPass->Purchased;
  Ask<APIMessage>("cheat_season_pass_toggle_pass");
  Ask<APIMessage>("cheat_season_pass_toggle_pass");
  EXPECT_EQ(StoredProfile().UserSeasonPass->Purchased, first);
  // Two toggles cancel out, and FirstPurchased has to follow Purchased there and back.
  EXPECT_EQ(StoredProfile().UserSeasonPass->FirstPurchased, first);

  Edit([](UserData& p) { p.Settings->TimeLapse = 60; });
  const std::string before = server.StoredText();
  auto time = Ask<APIMessage>("cheat_get_server_time");
  // The lapse of 60 seconds is added as 60000 ms, and asking for the time stores nothing.
  EXPECT_EQ(time.ContentText(), std::to_string(Now() + 60000));
  EXPECT_EQ(server.StoredText(), before);

  // The event duration comes from the stored record; a record that is not there is refused.
  EXPECT_EQ(Ask<APIMessage>("cheat_set_event_duration", FormData{{"eventId", "Nope"}, {"duration", 5.0}}).Code, 510);
  Ask<APIMessage>("cheat_set_event_duration", FormData{{"eventId", "ShootingRange"}, {"duration", 5000.0}});
  // The duration is in milliseconds and runs from the game clock, so the lapse is part of the end
  // time: 60000 + 5000 after the test clock.
  EXPECT_EQ(StoredProfile().GetUserEvent("ShootingRange")->EndTime, Now() + 60000 + 5000);  // game clock
}

TEST_F(HandlerTest, DailyBonusDataFromTheDeveloperWindow) {
  // All the values come as text, some of them bad on purpose. A day that is not a number becomes 0
  // while the other fields are still taken.
  auto a = Ask<APIMessage>("cheat_set_daily_bonus_data", FormData{{"dailyBonusEnterTime", "12345"},
                                                                  {"dailyBonusCurrentDay", "x"},
                                                                  {"dailyBonusReadyRewards", "1,1,1,1,1,1,1,1,1"},
                                                                  {"monthlyBonusCurrentDay", "8"},
                                                                  {"monthlyBonusReadyRewards", "1,0"}});
  UserDailyBonus bonus;
  ASSERT_TRUE(a.ReadContent(bonus));
  EXPECT_EQ(bonus.DailyBonusEnterTime, 12345);
  // No enter time was sent for the month: the daily one is used for both.
  EXPECT_EQ(bonus.MonthlyBonusEnterTime, 12345);
  EXPECT_EQ(bonus.DailyBonusCurrentDay, 0);
  EXPECT_EQ(bonus.MonthlyBonusCurrentDay, 8);
  // A flag list longer than the week is taken without running past it.
  Edit([](UserData& p) { p.DailyBonus->DailyBonusEnterTime = kStartTime; });
  // Nine flags are set for a week of seven days. The last two have no day behind them and must add
  // nothing.
  auto taken = Ask<APITakeDailyBonusMessage>("take_daily_bonus");
  EXPECT_EQ(taken.Code, 200);
  EXPECT_EQ(taken.Rewards->size(), 9u);  // the seven days' contents
}

}  // namespace
}  // namespace inprocess_test

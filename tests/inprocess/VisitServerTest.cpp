// The in-process server's visits: previews of the seeded bots by id and as a drawn target,
// the coins of an attack and of a whole steal, what it refuses, and what it keeps.
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "rules/BuildingsUtil.h"
#include "localserver/VisitBots.h"
#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

// Each test starts from a logged-in player and checks effects in the stored profile, not only in
// the answer, so a payment that is reported but never saved would show.
class VisitServerTest : public LocalServerTest {
 public:
  void SetUp() override {
    LocalServerTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a player
    // who could not log in.
    ASSERT_EQ(Ask<APILoginMessage>("login").Code, 200);
  }
  // Any code but 200 becomes an empty optional, and lastCode is set before that early return, so a
  // caller can check first that a preview was refused and then why.
  std::optional<UserDataPreview> Preview(FormData fields) {
    APIMessage a = Ask<APIMessage>("user_preview", fields);
    lastCode = a.Code;
    if (a.Code != 200) return std::nullopt;
    UserDataPreview p;
    EXPECT_TRUE(a.ReadContent(p));
    return p;
  }
  static FormData Id(int64_t id) { return FormData{{"userId", id}}; }
  int Coins() { return StoredProfile().Wallet->MoneyAmount; }
  int lastCode = 0;
};

TEST_F(VisitServerTest, PreviewByIdAndDrawnTargets) {
  auto mira = Preview(Id(900001));
  ASSERT_TRUE(mira);
  EXPECT_EQ(mira->UserName, "Mira");
  EXPECT_EQ(mira->MetaLevel, 1);
  // These levels set up the attack test: index 1 is built and can be wrecked, while index 2 stands
  // at 0, never built.
  EXPECT_EQ(BuildingsUtil::GetBuildingsData(*mira->Buildings).data, (std::array<int, 5>{2, 1, 0, 2, 0}));
  EXPECT_EQ(Preview(Id(900003))->UserName, "Lena <3");  // names as the file writes them

  EXPECT_FALSE(Preview(Id(123)));
  EXPECT_EQ(lastCode, APIMessageCodes::USER_NOT_EXIST);
  EXPECT_FALSE(Preview(Id(StoredProfile().Id)));  // the player's own id
  EXPECT_EQ(lastCode, APIMessageCodes::BAD_REQUEST);
  EXPECT_FALSE(Preview(Id(-3)));
  EXPECT_FALSE(Preview(FormData{}));

  // -1 any bot; -2 another than the one shown; attack targets never carry a shield.
  std::set<int> any, attackable;
  // The draws are random, so the sets gather distinct ids over many rounds. With ten equally
  // likely bots, 200 draws would miss a given one with a chance of 0.9^200, about 7 in ten
  // billion.
  for (int i = 0; i < 200; ++i) {
    any.insert(Preview(Id(-1))->Id);
    auto other = Preview(FormData{{"userId", int64_t{-2}}, {"exceptId", int64_t{900002}}});
    EXPECT_NE(other->Id, 900002);
    attackable.insert(Preview(FormData{{"userId", int64_t{-1}}, {"forAttack", true}})->Id);
  }
  EXPECT_EQ(any.size(), VisitBots::Shipped().size());
  EXPECT_FALSE(attackable.count(900004));
  EXPECT_FALSE(attackable.count(900006));
  // Together with the two checks above, the size proves that the shielded pair is all that is left
  // out: every other bot can be drawn for an attack.
  EXPECT_EQ(attackable.size(), VisitBots::Shipped().size() - 2);
}

TEST_F(VisitServerTest, AttackPaysWrecksAndIsKept) {
  const int before = Coins();
  FormData attack{{"userId", int64_t{900001}}, {"buildingIndex", int64_t{1}}};
  auto a = Ask<APIRewardMessage>("attack", attack);
  ASSERT_EQ(a.Code, 200);
  UserWallet wallet;
  ASSERT_TRUE(a.ReadContent(wallet));
  ASSERT_TRUE(a.Rewards && a.Rewards->size() == 1);
  EXPECT_EQ((*a.Rewards)[0].reward, RewardType::Gold);
  EXPECT_EQ((*a.Rewards)[0].rewardAmount, 200);  // half of location 1's 400
  EXPECT_EQ(wallet.MoneyAmount, before + 200);
  EXPECT_EQ(Coins(), before + 200);
  EXPECT_EQ(StoredProfile().UserStat->AttackAmount, 1);
  // A wrecked building reads -1, which keeps it apart from 0, a building never built.
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(*Preview(Id(900001))->Buildings, 1), -1);

  // The same building again, a building never built, one outside the location, a shielded
  // bot, an unknown one: refused and nothing paid.
  for (const FormData& bad : {attack, FormData{{"userId", int64_t{900001}}, {"buildingIndex", int64_t{2}}},
                              FormData{{"userId", int64_t{900001}}, {"buildingIndex", int64_t{4}}},
                              FormData{{"userId", int64_t{900001}}, {"buildingIndex", int64_t{-1}}},
                              FormData{{"userId", int64_t{900004}}, {"buildingIndex", int64_t{0}}},
                              FormData{{"userId", int64_t{5}}, {"buildingIndex", int64_t{0}}}})
    EXPECT_NE(Ask<APIRewardMessage>("attack", bad).Code, 200);
  // One balance check after all six refusals is enough, since a payment by any of them would have
  // raised it.
  EXPECT_EQ(Coins(), before + 200);

  // A new process over the same store: the wreck is still there.
  Restart();
  LoadConfiguration();
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(*Preview(Id(900001))->Buildings, 1), -1);
  // The untouched building keeps its level, so what came back is the single wreck and not a bot
  // with everything lost.
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(*Preview(Id(900001))->Buildings, 0), 2);
}

TEST_F(VisitServerTest, EveryBotWreckedMeansTheyRebuiltForTheNextAttack) {
  // The answers are ignored on purpose, as many of these attacks are refused: shielded bots,
  // unbuilt places and indexes outside a location.
  for (const VisitBot& bot : VisitBots::Shipped())
    for (int i = 0; i < 5; ++i)
      Ask<APIRewardMessage>("attack", FormData{{"userId", int64_t{bot.Id}}, {"buildingIndex", int64_t{i}}});
  auto target = Preview(FormData{{"userId", int64_t{-1}}, {"forAttack", true}});
  ASSERT_TRUE(target);
  // The loop wrecked this building, so level 2 shows that the bots were rebuilt by the time a
  // target had been drawn.
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(*Preview(Id(900001))->Buildings, 0), 2);
}

TEST_F(VisitServerTest, StealPaysTheVisitsPercentsOfTheOwnLocation) {
  const int before = Coins();
  auto a = Ask<APIRewardMessage>("steal", FormData{{"userId", int64_t{900002}}, {"percent", int64_t{80}}});
  ASSERT_EQ(a.Code, 200);
  // 80 percent of location 1's 400 is 320.
  EXPECT_EQ((*a.Rewards)[0].rewardAmount, 320);
  EXPECT_EQ(Coins(), before + 320);
  EXPECT_EQ(StoredProfile().UserStat->RaidAmount, 1);
  // Sums no visit can draw, and unknown players, are refused.
  for (int64_t bad : {int64_t{0}, int64_t{60}, int64_t{120}, int64_t{-100}, int64_t{INT_MAX}})
    EXPECT_EQ(Ask<APIRewardMessage>("steal", FormData{{"userId", int64_t{900002}}, {"percent", bad}}).Code,
              APIMessageCodes::BAD_REQUEST) << bad;
  // The percent is a valid one here, so the unknown id alone decides the code.
  EXPECT_EQ(Ask<APIRewardMessage>("steal", FormData{{"userId", int64_t{1}}, {"percent", int64_t{100}}}).Code,
            APIMessageCodes::USER_NOT_EXIST);
  EXPECT_EQ(Coins(), before + 320);
  // A balance at the top stays there.
  UserData p = StoredProfile();
  // A full steal adds 400, which would pass INT_MAX by 390 and overflow an int; the sum has to
  // stop at INT_MAX instead.
  p.Wallet->MoneyAmount = INT_MAX - 10;
  server.Save(p);
  ASSERT_EQ(Ask<APIRewardMessage>("steal", FormData{{"userId", int64_t{900002}}, {"percent", int64_t{100}}}).Code, 200);
  EXPECT_EQ(Coins(), INT_MAX);
}

TEST(VisitBotsData, BadEntriesAreSkippedAndValuesKeptInRange) {
  engine::LogCapture log(false);
  std::string error;
  auto bots = VisitBots::Parse(R"(<VisitBotsData>
    <VisitBot Id="1" UserName="Ok" MetaLevel="2" Buildings="9,-4,1" Shields="-3" />
    <VisitBot Id="1" UserName="Twice" MetaLevel="1" />
    <VisitBot Id="0" UserName="Zero" MetaLevel="1" />
    <VisitBot Id="2147483647999" UserName="Huge" MetaLevel="1" />
    <VisitBot Id="3" UserName="" MetaLevel="1" />
    <VisitBot Id="4" UserName="NoLevel" />
    <VisitBot Id="5" UserName="Loc1" MetaLevel="1" Buildings="2,2,2,2,2" />
  </VisitBotsData>)", &error);
  EXPECT_TRUE(error.empty());
  // Only the first and the last entry survive. The others fall to a repeated id, a zero id, an id
  // beyond 32 bits, an empty name and a missing level.
  ASSERT_EQ(bots.size(), 2u);
  // "9,-4,1" becomes 3, 0, 1: each level is held between 0 and 3, and places the list doesn't name
  // are 0.
  EXPECT_EQ(BuildingsUtil::GetBuildingsData(bots[0].Buildings).data, (std::array<int, 5>{3, 0, 1, 0, 0}));
  EXPECT_EQ(bots[0].Shields, 0);
  EXPECT_EQ(bots[1].Buildings.Building5, 0);  // location 1 has four buildings
  EXPECT_TRUE(log.Contains("twice"));
  EXPECT_TRUE(VisitBots::Parse("<Other/>", &error).empty());
  EXPECT_FALSE(error.empty());
  // XML that breaks off inside a tag gives an empty list too, not the entries read so far.
  EXPECT_TRUE(VisitBots::Parse("<VisitBotsData><VisitBot", &error).empty());
}

}  // namespace
}  // namespace inprocess_test

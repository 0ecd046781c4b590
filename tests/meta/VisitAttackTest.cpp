// Visits and the world map under attack: a release server pays one attack or steal per drawn
// target, and the world map with no, one, and INT_MAX locations.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "inprocess/LocalServerFixture.h"
#include "meta/WorldMapRules.h"
#include "rules/BuildingsUtil.h"
#include "localserver/VisitBots.h"

namespace {

using inprocess_test::LocalServerTest;

class VisitAttackServerTest : public LocalServerTest {
 public:
  void SetUp() override {
    LocalServerTest::SetUp();
    ASSERT_EQ(Ask<APILoginMessage>("login").Code, 200);
  }
  int Draw(bool forAttack) {
    APIMessage a = Ask<APIMessage>("user_preview", FormData{{"userId", int64_t{-1}}, {"forAttack", forAttack}});
    UserDataPreview p;
    EXPECT_EQ(a.Code, 200);
    EXPECT_TRUE(a.ReadContent(p));
    return p.Id;
  }
  int Steal(int id) {
    return Ask<APIRewardMessage>("steal", FormData{{"userId", int64_t{id}}, {"percent", int64_t{100}}}).Code;
  }
  int Attack(int id, int building) {
    return Ask<APIRewardMessage>("attack", FormData{{"userId", int64_t{id}}, {"buildingIndex", int64_t{building}}}).Code;
  }
  int FirstStanding(int id) {
    for (const VisitBot& b : VisitBots::Shipped())
      if (b.Id == id)
        for (int i = 0; i < 5; ++i)
          if (BuildingsUtil::GetBuildingLevel(b.Buildings, i) > 0) return i;
    return -1;
  }
  int Coins() { return StoredProfile().Wallet->MoneyAmount; }
};

// A release build pays a steal only on the bot the visit drew, once: cashing it again, or a
// steal with no visit, is refused and pays nothing.
TEST_F(VisitAttackServerTest, AReleaseServerPaysOneStealPerDrawnTarget) {
  build.buildMode = BuildMode::RELEASE;
  const int start = Coins();
  EXPECT_EQ(Steal(900002), APIMessageCodes::BAD_REQUEST) << "no visit drew a target";
  const int target = Draw(false);
  const int other = target == 900002 ? 900001 : 900002;
  EXPECT_EQ(Steal(other), APIMessageCodes::BAD_REQUEST) << "not the drawn target";
  EXPECT_EQ(Coins(), start);
  EXPECT_EQ(Steal(target), 200);
  const int paid = Coins();
  EXPECT_GT(paid, start);
  EXPECT_EQ(Steal(target), APIMessageCodes::BAD_REQUEST) << "the same steal cashed twice";
  EXPECT_EQ(Coins(), paid);
  EXPECT_EQ(StoredProfile().UserStat->RaidAmount, 1);
  // A new visit pays again.
  EXPECT_EQ(Steal(Draw(false)), 200);
  EXPECT_GT(Coins(), paid);
}

TEST_F(VisitAttackServerTest, AReleaseServerPaysOneAttackPerDrawnTarget) {
  build.buildMode = BuildMode::RELEASE;
  const int target = Draw(true);
  const int building = FirstStanding(target);
  ASSERT_GE(building, 0);
  // A refused attack (a wrecked or missing building) keeps the visit's attack.
  EXPECT_EQ(Attack(target, 7), APIMessageCodes::BAD_REQUEST);
  EXPECT_EQ(Attack(target, building), 200);
  const int paid = Coins();
  int second = -1;
  for (int i = building + 1; i < 5 && second < 0; ++i) {
    if (BuildingsUtil::GetBuildingLevel(VisitBots::Find(VisitBots::Shipped(), target)->Buildings, i) > 0) second = i;
  }
  if (second >= 0) {
    EXPECT_EQ(Attack(target, second), APIMessageCodes::BAD_REQUEST) << "a second attack without a visit";
  }
  EXPECT_EQ(Steal(target), APIMessageCodes::BAD_REQUEST) << "the attack's visit pays no steal";
  EXPECT_EQ(Coins(), paid);
  EXPECT_EQ(StoredProfile().UserStat->AttackAmount, 1);
}

// A developer build keeps paying steals asked for directly (tests and tools do).
TEST_F(VisitAttackServerTest, ADeveloperServerStillPaysAStealWithoutAVisit) {
  build.buildMode = BuildMode::DEVELOPER;
  EXPECT_EQ(Steal(900002), 200);
  EXPECT_EQ(Steal(900002), 200);
}

// The strip holds one card per location and the coming-soon card, at most
// kMaxWorldMapLocations locations: a server's INT_MAX would ask for gigabytes of card sizes.
TEST(WorldMapAttack, CardCountAtTheEnds) {
  struct Case {
    int maxMetaLevel, cards;
  } cases[] = {{INT_MIN, 1}, {-1, 1}, {0, 1}, {1, 2},
               {kMaxWorldMapLocations - 1, kMaxWorldMapLocations}, {kMaxWorldMapLocations, kMaxWorldMapLocations + 1},
               {kMaxWorldMapLocations + 1, kMaxWorldMapLocations + 1}, {INT_MAX, kMaxWorldMapLocations + 1}};
  for (const Case& c : cases) EXPECT_EQ(WorldMapCardCount(c.maxMetaLevel), c.cards) << c.maxMetaLevel;
}

// The nearest card is an int whatever the strip: a card width of 0, a position that is no
// number, or a drag far past either end.
TEST(WorldMapAttack, TheNearestCardStaysAnInt) {
  WorldMapScroller s;
  s.w = 1080;
  s.c = 400;
  s.W = 400;  // one card
  s.Initiate(1);
  EXPECT_EQ(s.NearestLevel(), 1);
  EXPECT_FLOAT_EQ(s.Clamp(-1e9f), s.CentreOf(1)) << "one card: both ends centre it";
  s.W = 0;  // no card at all
  EXPECT_FLOAT_EQ(s.Clamp(123), s.w / 2 - s.c / 2);
  struct Case {
    float c, x;
    int level;
  } cases[] = {{0, 0, 1}, {-400, 0, 1}, {400, NAN, 1}, {400, -1e30f, INT_MAX}, {400, 1e30f, INT_MIN}, {400, -1e12f, INT_MAX}};
  for (const Case& c : cases) {
    s.c = c.c;
    s.x = c.x;
    EXPECT_EQ(s.NearestLevel(), c.level) << c.c << " " << c.x;
  }
  // Dragged far past the first card, the snap still comes back to it.
  s.c = 400;
  s.W = 400 * 3;
  s.Initiate(1);
  s.Press(0);
  s.Drag(1e9f, 10);
  s.EndDrag();
  for (int i = 0; i < 200; ++i) s.Update(0.02f);
  EXPECT_FLOAT_EQ(s.x, s.CentreOf(1));
}

}  // namespace

namespace {

// A bot's shields past int or the file's usual range still shield it; below 0, or no number,
// none.
TEST(VisitBotsAttack, ShieldsAtTheEndsOfTheRange) {
  struct Case {
    const char* shields;
    int read;
  } cases[] = {{"2147483647", INT_MAX}, {"99999999999", INT_MAX}, {"1000001", 1000001}, {"1", 1},
               {"0", 0},                {"-1", 0},                {"-2147483648", 0},       {"x", 0}, {"", 0}};
  for (const Case& c : cases) {
    const std::string xml = std::string(R"(<VisitBotsData><VisitBot Id="5" UserName="A" MetaLevel="1" Buildings="1" Shields=")") +
                            c.shields + R"(" /></VisitBotsData>)";
    std::vector<VisitBot> bots = VisitBots::Parse(xml, nullptr);
    ASSERT_EQ(bots.size(), 1u) << c.shields;
    EXPECT_EQ(bots[0].Shields, c.read) << c.shields;
    EXPECT_EQ(VisitBots::Attackable(bots[0]), c.read == 0) << c.shields;
  }
  // No Shields attribute at all: none.
  EXPECT_EQ(VisitBots::Parse(R"(<VisitBotsData><VisitBot Id="5" UserName="A" MetaLevel="1" Buildings="1" /></VisitBotsData>)",
                             nullptr)[0].Shields, 0);
}

}  // namespace

/*
 * Checks how offers are selected, ended and matched to products, using profiles and configurations
 * built by the helpers at the top. OffersExtension evaluates condition trees against a profile,
 * drawing on the same kind of history that the OffersUtil queries read from UserOffers.
 * UpdateOffersData brings these together: it closes finished records first, then sorts the
 * configured offers whose conditions hold into those ready to start and those pending. Slot states
 * tie purchases to that process, because an offer with every slot bought ends before its time. The
 * last test runs the same path from XML.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rules/RulesFixture.h"
#include "rules/OffersExtension.h"
#include "rules/OffersUtil.h"

using namespace rules_test;

namespace {

ConditionPtr Level(int min) {
  auto c = std::make_shared<LevelCondition>();
  c->minLevel = min;
  return c;
}
// A maximum of 0 means no upper limit, so (10, 0) reads as "at least 10". The pair (0, 0) is a
// case of its own and holds only for a player who never paid.
ConditionPtr Payment(float min, float max) {
  auto c = std::make_shared<PaymentCondition>();
  c->minPaymentAmount = min;
  c->maxPaymentAmount = max;
  return c;
}
// A null child is allowed here and the condition table uses it: a null condition holds, so its
// negation does not.
ConditionPtr Negative(ConditionPtr child) {
  auto c = std::make_shared<NegativeCondition>();
  c->condition = std::move(child);
  return c;
}
// C is a condition class with a list of children, in these tests OrCondition or AndCondition.
template <class C>
ConditionPtr List(std::vector<ConditionPtr> children) {
  auto c = std::make_shared<C>();
  c->conditions = std::move(children);
  return c;
}

// Leaves group, order and type at their defaults, and always attaches a condition list, even an
// empty one, which counts as met.
Offer MakeOffer(const std::string& id, std::vector<ConditionPtr> conditions, bool pending = false,
                std::vector<std::string> products = {"offergoldpack11"}) {
  Offer o;
  o.offerID = id;
  o.lifeTime = 3600;
  o.pendingOffer = pending;
  o.conditions = Conditions{std::move(conditions)};
  // The pack container has to exist before the loop reaches through it.
  o.offerPacks.emplace();
  for (const auto& p : products) o.offerPacks->offerPacks.push_back(Pack{p, false, 0, {{RewardType::Gold, 100}}});
  return o;
}

class OffersUtilTest : public RulesTest {
 protected:
  // Pins the clock for each test, so that ages written as Now() minus some hours give the same
  // result on every run.
  void SetUp() override {
    RulesTest::SetUp();
    SetNow(Utc(2024, 3, 6, 13));
  }
  // The end is always one day after the start, whatever lifetime a configured offer has. A start
  // two days ago combined with the default Active state thus gives a record that is overdue and
  // waiting to be closed. The default single slot is unbought.
  UserOffer Started(const std::string& id, int group, int order, const std::string& type, int64_t start,
                    SpecialOfferState state = SpecialOfferState::Active, std::vector<int> slots = {0}) {
    UserOffer o;
    o.OfferId = id;
    o.OfferGroup = group;
    o.OfferOrder = order;
    o.Type = type;
    o.StartTime = start;
    o.EndTime = start + kDay;
    o.State = static_cast<int>(state);
    o.SetSlotStates(slots);
    return o;
  }
  UserPaymentData Paid(int64_t time, float amount) {
    UserPaymentData p;
    p.PaymentTime = time;
    p.PaymentAmount = amount;
    return p;
  }
  static std::vector<std::string> Ids(const std::vector<Offer>& offers) {
    std::vector<std::string> ids;
    for (const auto& o : offers) ids.push_back(o.offerID);
    return ids;
  }
};

// ---- conditions ----

TEST_F(OffersUtilTest, ConditionTreeHoldsAsEachClassSays) {
  UserData payer;
  payer.GameLevel = 30;
  // The two payments total 14.98, and the payment rows compare that sum: it reaches 10 although
  // neither payment does, fits 0..15 and misses 15..20.
  payer.PaymentsData = {Paid(Now() - 2 * kDay, 4.99f), Paid(Now() - kHour, 9.99f)};
  // The first record has a bought slot and is over; the second is active with nothing bought and
  // has group 0. Group 0 does not act as a search criterion, which is why "never started a
  // HelpPack" holds although a record with group 0 exists.
  payer.UserOffers = {Started("gold1", 2, 1, "GoldPack", Now() - 3 * kHour, SpecialOfferState::Ended, {1, 0}),
                      Started("start1", 0, 0, "StartPack", Now() - kHour)};
  UserData fresh;

  // The period is in seconds while profile times are in milliseconds. For the record started 3
  // hours ago, 7200 is satisfied and 4 * 3600 is not.
  auto timeSince = [](int group, std::string id, OfferType type, int timeAgo) {
    auto c = std::make_shared<TimeSinceOfferStartCondition>();
    c->group = group, c->offerID = std::move(id), c->type = type, c->timeAgo = timeAgo;
    return ConditionPtr(c);
  };
  auto groupOrder = [](int group, int previous) {
    auto c = std::make_shared<GroupOrderCondition>();
    c->group = group, c->previousStartedOffer = previous;
    return ConditionPtr(c);
  };
  // Looks at the oldest payment, here 2 days old, so a 2 hour window fails in spite of the payment
  // made an hour ago, and a 3 day window holds.
  auto paymentTime = [](int timeAgo) {
    auto c = std::make_shared<PaymentTimeCondition>();
    c->timeAgo = timeAgo;
    return ConditionPtr(c);
  };
  // Looks at the newest payment and holds when it is older than the period. Thirty days is
  // 2,592,000 seconds, or 2,592,000,000 ms, against a signed 32-bit maximum of 2,147,483,647, so
  // the product needs 64-bit arithmetic.
  auto lastPayment = [](int timeAgo) {
    auto c = std::make_shared<LastPaymentCondition>();
    c->timeAgo = timeAgo;
    return ConditionPtr(c);
  };
  auto neverStarted = [](int group, std::string id, OfferType type) {
    auto c = std::make_shared<OfferNeverStartCondition>();
    c->group = group, c->offerID = std::move(id), c->type = type;
    return ConditionPtr(c);
  };
  // An offer that was started but never bought satisfies this for any period, as the start1 row
  // shows with 999999 seconds.
  auto lastBuy = [](int group, std::string id, int timeAgo) {
    auto c = std::make_shared<LastOfferBuyCondition>();
    c->group = group, c->offerID = std::move(id), c->timeAgo = timeAgo;
    return ConditionPtr(c);
  };
  auto notActive = [](int group, std::string id, OfferType type) {
    auto c = std::make_shared<OfferNotActiveCondition>();
    c->group = group, c->offerID = std::move(id), c->type = type;
    return ConditionPtr(c);
  };

  // With no children, "or" is false and "and" is true, the usual neutral results, so an offer with
  // an empty condition list is open to everyone.
  struct Case {
    const char* name;
    ConditionPtr condition;
    bool payerHolds, freshHolds;
  } cases[] = {
      {"null", nullptr, true, true},
      {"base", std::make_shared<Condition>(), true, true},
      {"level 30", Level(30), true, false},
      {"payment 0/0: never paid", Payment(0, 0), false, true},
      {"payment at least 10", Payment(10, 0), true, false},
      {"payment 15..20", Payment(15, 20), false, false},
      {"payment 0..15", Payment(0, 15), true, true},
      {"paid within 2 h", paymentTime(7200), false, false},  // the first payment counts
      {"paid within 3 days", paymentTime(3 * 86400), true, false},
      {"nothing paid in 30 min", lastPayment(1800), true, true},
      {"nothing paid in 2 h", lastPayment(7200), false, true},
      // 30 days in milliseconds is past the 32-bit range; the period must not wrap.
      {"nothing paid in 30 days", lastPayment(30 * 86400), false, true},
      {"has payments", std::make_shared<HasPaymentsCondition>(), true, false},
      {"group 2 last started order 1", groupOrder(2, 1), true, false},
      {"group 2 never started", groupOrder(2, 0), false, true},
      {"group 2 started 2 h ago or more", timeSince(2, "", OfferType::None, 7200), true, true},
      {"group 2 started 4 h ago or more", timeSince(2, "", OfferType::None, 4 * 3600), false, true},
      {"id start1 started 2 h ago or more", timeSince(0, "start1", OfferType::None, 7200), false, true},
      {"never started gold1", neverStarted(0, "gold1", OfferType::None), false, true},
      {"never started a HelpPack", neverStarted(0, "", OfferType::HelpPack), true, true},
      {"group 2 bought 1 h ago or more", lastBuy(2, "", 3600), true, true},
      {"start1 bought (never)", lastBuy(0, "start1", 999999), true, true},
      {"no active StartPack", notActive(0, "", OfferType::StartPack), false, true},
      {"no active gold1", notActive(0, "gold1", OfferType::None), true, true},
      {"negative of level 30", Negative(Level(30)), false, true},
      {"negative without child", Negative(nullptr), false, false},
      {"or, empty", List<OrCondition>({}), false, false},
      {"or", List<OrCondition>({Level(99), Payment(0, 0)}), false, true},
      {"and, empty", List<AndCondition>({}), true, true},
      {"and", List<AndCondition>({Level(1), std::make_shared<HasPaymentsCondition>()}), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OffersExtension::CheckCondition(c.condition, payer), c.payerHolds) << c.name;
    EXPECT_EQ(OffersExtension::CheckCondition(c.condition, fresh), c.freshHolds) << c.name;
  }
}

// Group 7 matches nothing and no id is set, so the search falls through to the type. With 3600
// seconds required, a NoAds offer started 10 minutes ago fails and one started 2 hours ago passes.
// If the default type matched nothing, the first check would hold as for a player without offers.
TEST_F(OffersUtilTest, AnAbsentTypeMeansNoAdsWhenTheGroupHasNoOffers) {
  // Only "Group" and "TimeAgo" given: the type criterion is NoAds.
  auto c = std::make_shared<TimeSinceOfferStartCondition>();
  c->group = 7;
  c->timeAgo = 3600;
  UserData u;
  u.UserOffers = {Started("noads", 0, 0, "NoAds", Now() - 10 * kMinute)};
  EXPECT_FALSE(OffersExtension::CheckCondition(c, u));
  u.UserOffers->front().StartTime = Now() - 2 * kHour;
  EXPECT_TRUE(OffersExtension::CheckCondition(c, u));
}

// ---- offer tests over the profile ----

TEST_F(OffersUtilTest, OfferTestsTryGroupThenIdThenTypeAndTakeTheLatestStart) {
  UserData u;
  u.UserOffers = {Started("a", 1, 1, "GoldPack", Now() - 5 * kHour, SpecialOfferState::Ended),
                  Started("b", 1, 2, "GoldPack", Now() - 3 * kHour, SpecialOfferState::Ended),
                  Started("c", 1, 3, "GoldPack", Now() - 3 * kHour, SpecialOfferState::Ended),  // tie: b counts
                  Started("d", 0, 0, "ItemPack", Now() - kHour, SpecialOfferState::Active, {0, 1})};
  EXPECT_EQ(OffersUtil::GetLastStartedGroupOffer(u, 1), 2);
  // 0 stands for a group in which nothing has started, which is also what GroupOrderCondition is
  // given to ask for a first start.
  EXPECT_EQ(OffersUtil::GetLastStartedGroupOffer(u, 9), 0);
  EXPECT_EQ(OffersUtil::GetLastStartedGroupOffer(u, 0), 0);

  EXPECT_EQ(OffersUtil::TimeSinceOfferStarted(u, 1, "d", "ItemPack"), 3 * kHour);  // the group decides
  EXPECT_EQ(OffersUtil::TimeSinceOfferStarted(u, 5, "a", "ItemPack"), 5 * kHour);  // no group 5: the id
  EXPECT_EQ(OffersUtil::TimeSinceOfferStarted(u, 5, "zz", "ItemPack"), kHour);     // then the type
  // No match by any criterion gives 0, so 0 does not mean that an offer has just started.
  EXPECT_EQ(OffersUtil::TimeSinceOfferStarted(u, 5, "zz", "HelpPack"), 0);

  EXPECT_FALSE(OffersUtil::IsOfferNeverStarted(u, 9, "", "GoldPack"));
  EXPECT_TRUE(OffersUtil::IsOfferNeverStarted(u, 9, "zz", "HelpPack"));

  // The age of a purchase is counted from the offer's start: the record with a bought slot began
  // an hour ago, and that hour is the answer.
  EXPECT_EQ(OffersUtil::TimeSinceOfferBought(u, 1, "d"), kHour);  // group 1 has nothing bought: the id
  EXPECT_EQ(OffersUtil::TimeSinceOfferBought(u, 1, ""), 0);

  // Only active records count as a match here, so a group whose offers have all ended does not
  // stop the search from going on to the type.
  EXPECT_TRUE(OffersUtil::IsOfferActive(u, 1, "", "ItemPack"));  // group 1 has none active, the type has
  EXPECT_FALSE(OffersUtil::IsOfferActive(u, 1, "a", "GoldPack"));
}

// ---- the update ----

TEST_F(OffersUtilTest, UpdateEndsExpiredAndFullyBoughtOffersAndSplitsTheEligibleOnes) {
  OffersData config;
  config.offers = {MakeOffer("open", {}), MakeOffer("levelled", {Level(50)}), MakeOffer("waiting", {}, true),
                   MakeOffer("running", {}), MakeOffer("again", {})};
  UserData u;
  u.UserOffers = {Started("running", 0, 0, "NoAds", Now() - kHour),
                  Started("again", 0, 0, "NoAds", Now() - 2 * kDay),              // expired
                  Started("bought", 0, 0, "NoAds", Now() - kHour, SpecialOfferState::Active, {1, 1}),
                  Started("noSlots", 0, 0, "NoAds", Now() - kHour, SpecialOfferState::Active, {})};
  // An empty slot string counts as fully bought, so this record ends although its time has not run
  // out.
  u.UserOffers->back().SlotsState.clear();
  auto lists = OffersUtil::UpdateOffersData(config, u);
  EXPECT_EQ(Ids(lists.readyToStart), (std::vector<std::string>{"open", "again"}));
  EXPECT_EQ(Ids(lists.pending), (std::vector<std::string>{"waiting"}));
  const auto& offers = *u.UserOffers;
  EXPECT_EQ(offers[0].State, static_cast<int>(SpecialOfferState::Active));
  EXPECT_EQ(offers[1].State, static_cast<int>(SpecialOfferState::Ended));
  EXPECT_EQ(offers[2].State, static_cast<int>(SpecialOfferState::Ended));
  EXPECT_EQ(offers[3].State, static_cast<int>(SpecialOfferState::Ended));

  UserData noList;
  // A profile without an offer list gets an empty one. It stays empty although "open" is eligible,
  // which shows that the update only reports offers and starts none.
  noList.UserOffers.reset();
  OffersUtil::UpdateOffersData(config, noList);
  EXPECT_TRUE(noList.UserOffers && noList.UserOffers->empty());
}

// The first check runs one millisecond before EndTime and the second exactly on it, so the end is
// exclusive: an offer is over as soon as the clock equals EndTime.
TEST_F(OffersUtilTest, AnOfferEndsExactlyAtItsEndTime) {
  UserData u;
  u.UserOffers = {Started("o", 0, 0, "NoAds", Now() - kDay + 1)};
  OffersUtil::CompleteExpiredOffers(u);
  EXPECT_EQ(u.UserOffers->front().State, static_cast<int>(SpecialOfferState::Active));
  Advance(1);
  OffersUtil::CompleteExpiredOffers(u);
  EXPECT_EQ(u.UserOffers->front().State, static_cast<int>(SpecialOfferState::Ended));
}

// ---- slots ----

TEST_F(OffersUtilTest, EveryPackGetsItsOwnPurchaseSlot) {
  struct Case {
    int packs;
    const char* slots;
  } cases[] = {{0, "[0]"}, {1, "[0]"}, {2, "[0,0]"}, {3, "[0,0,0]"}, {5, "[0,0,0,0,0]"}};
  for (const auto& c : cases) {
    UserOffer o;
    OffersUtil::CreateSlots(o, c.packs);
    EXPECT_EQ(o.SlotsState, c.slots) << c.packs;
    OffersUtil::CreateSlots(o, 9);  // only once
    EXPECT_EQ(o.SlotsState, c.slots);
  }
}

// Buying out of order takes the slots from [0,0,0] to [0,0,1] and then [1,0,1], and the offer
// stays active both times. It ends only once the last zero is gone.
TEST_F(OffersUtilTest, AThreePackOfferStaysUntilEveryPackIsBought) {
  UserOffer o = Started("triple", 0, 0, "ItemPack", Now());
  o.SlotsState.clear();
  OffersUtil::CreateSlots(o, 3);
  UserData u;
  u.UserOffers = {o};
  for (int slot : {2, 0}) {
    auto states = u.UserOffers->front().GetSlotsStates();
    // The checked access fails the test with an exception if too few slots were created.
    states.at(static_cast<size_t>(slot)) = 1;
    u.UserOffers->front().SetSlotStates(states);
    OffersUtil::CompleteExpiredOffers(u);
    EXPECT_EQ(u.UserOffers->front().State, static_cast<int>(SpecialOfferState::Active)) << slot;
    EXPECT_TRUE(OffersUtil::IsAnySlotsWasBought(states));
    EXPECT_FALSE(OffersUtil::IsAllSlotsWasBought(states));
  }
  u.UserOffers->front().SetSlotStates({1, 1, 1});
  OffersUtil::CompleteExpiredOffers(u);
  EXPECT_EQ(u.UserOffers->front().State, static_cast<int>(SpecialOfferState::Ended));
  // An empty list is "all bought" by definition, which matches the way a record without slots is
  // ended.
  EXPECT_TRUE(OffersUtil::IsAllSlotsWasBought({}));
  EXPECT_FALSE(OffersUtil::IsAnySlotsWasBought({0, 0}));
}

// The slot is the pack's zero-based position in its offer. "offergoldpack12" appears in both
// offers and resolves to the later one.
TEST_F(OffersUtilTest, ProductsMapToTheirSlotWithTheLastOfferWinning) {
  OffersData config;
  config.offers = {MakeOffer("first", {}, false, {"offergoldpack11", "offergoldpack12"}),
                   MakeOffer("second", {}, false, {"offeritempack11", "offergoldpack12", "offergoldpack21"})};
  EXPECT_EQ(OffersUtil::GetOfferSlotByProductID(config, "offergoldpack12"), (std::pair<std::string, int>{"second", 1}));
  EXPECT_EQ(OffersUtil::GetOfferSlotByProductID(config, "offergoldpack11"), (std::pair<std::string, int>{"first", 0}));
  EXPECT_EQ(OffersUtil::GetOfferSlotByProductID(config, "offergoldpack21"), (std::pair<std::string, int>{"second", 2}));
  // Slot 0 is also a valid answer, so a caller has to test the returned id to recognise an unknown
  // product.
  EXPECT_EQ(OffersUtil::GetOfferSlotByProductID(config, "nothing"), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(OffersUtil::GetOfferData(config, "second")->offerPacks->offerPacks.size(), 3u);
  EXPECT_EQ(OffersUtil::GetOfferData(config, "third"), nullptr);
}

// ---- the offers file ----

TEST_F(OffersUtilTest, TheOffersFileFeedsTheUpdateAndPendingOffersKeepTheirTriggers) {
  InstallXml("offersData", R"(<OffersData>
    <Offer OfferID="starter" LifeTime="86400" Type="StartPack" Group="1" OrderInGroup="1">
      <OfferPacks><Pack ProductID="offerstartpack1"><Reward Reward="Gold" Amount="500"/></Pack></OfferPacks>
      <Conditions><LevelCondition MinLevel="5"/><OfferNeverStartCondition Group="1"/></Conditions>
    </Offer>
    <Offer OfferID="rescue" Type="HelpPack" PendingOffer="true">
      <OfferPacks><Pack ProductID="HelpPack_1"/><Pack ProductID="offeritempack11"/><Pack ProductID="offeritempack12"/></OfferPacks>
      <Conditions><NegativeCondition><HasPaymentsCondition/></NegativeCondition></Conditions>
      <Triggers><SpentAllMovesTrigger/><ChangeScreenTrigger Direction="FromM3"/></Triggers>
      <Actions><BankSlotModifyAction/></Actions>
    </Offer>
  </OffersData>)");
  UserData u;
  u.GameLevel = 4;
  auto lists = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), u);
  EXPECT_TRUE(lists.readyToStart.empty());
  ASSERT_EQ(Ids(lists.pending), (std::vector<std::string>{"rescue"}));
  const auto& triggers = lists.pending[0].triggers->triggers;
  ASSERT_EQ(triggers.size(), 2u);
  EXPECT_EQ(triggers[0]->Kind(), TriggerKind::SpentAllMovesTrigger);
  // The kind is asserted before the static_cast below, which does no run-time check of its own.
  ASSERT_EQ(triggers[1]->Kind(), TriggerKind::ChangeScreenTrigger);
  EXPECT_EQ(static_cast<const ChangeScreenTrigger&>(*triggers[1]).direction, "FromM3");

  u.GameLevel = 5;
  EXPECT_EQ(Ids(OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), u).readyToStart), (std::vector<std::string>{"starter"}));
  // Even a record that ended long ago counts as started, so the offer does not come back after it
  // has run once.
  u.UserOffers->push_back(Started("starter", 1, 1, "StartPack", Now() - 2 * kDay, SpecialOfferState::Ended));
  EXPECT_TRUE(OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), u).readyToStart.empty());  // group 1 was started once
  EXPECT_EQ(OffersUtil::GetOfferSlotByProductID(OffersDataLoader::OffersData(), "offeritempack12"), (std::pair<std::string, int>{"rescue", 2}));
  EXPECT_EQ(OffersDataLoader::OffersData().offers.size(), 2u);
}

}  // namespace

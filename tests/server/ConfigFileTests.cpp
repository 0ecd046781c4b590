/*
 * Checks the shipped XML configuration against the numbers and ids that the rules count on, and
 * checks the XML reader with small texts written in place. The ContentConfig tests load whole
 * files through ReadContentFile and compare them with each other, for example shop products with
 * the bank or bots with events. The ConfigRecords tests pin down defaults, ranges and what happens
 * to bad input: a list file drops the bad entry and logs it, while a file read as one record fails
 * whole. The last test covers offer conditions, triggers and actions as JSON.
 */
#include <gtest/gtest.h>

#include <set>

#include "field/DataParser.h"
#include "field/FieldBuilder.h"
#include "field/MoveSearch.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "rules/ChestLevelsUtil.h"
#include "client/LevelsDataManager.h"
#include "tests/board/BoardFixtures.h"
#include "protocol/ConfigRecords.h"
#include "client/DataLoaders.h"
#include "client/DataStorage.h"
#include "protocol/OffersData.h"
#include "protocol/XMLUtil.h"

namespace {

// Reads one shipped file into a record of type T. A missing file is reported and then parsed as
// empty text, so the caller still gets a record, possibly an empty one. That is why callers assert
// sizes before they index. ASSERT macros cannot be used here, since they return without a value.
template <class T>
T ReadContentFile(const std::string& name) {
  std::string path = DataStorage::AppDataXmlPath(name);
  auto text = engine::Paths::ReadTextFile(path);
  EXPECT_TRUE(text) << path;
  T out{};
  std::string error;
  EXPECT_TRUE(XMLUtil::TryGetDataFromXml(text.value_or(""), out, &error)) << name << ": " << error;
  return out;
}

// The ids the event rules know, and the groups of them that may not run together.
const std::set<std::string> kEventIds = {"WildWest",      "Regatta",          "FasterThenRocket",
                                         "ShootingRange", "AristocratTreasure", "AristocratTreasureBlue",
                                         "Aerobatics",    "PinataHoliday",    "KnightsTournament",
                                         "FarmTournament", "BoomTime",        "DiscoParty"};
// Each known id stands in exactly one of these five groups. With at most one event allowed per
// group, the events file can hold no more than five events.
const std::vector<std::set<std::string>> kConflicts = {
    {"AristocratTreasure", "AristocratTreasureBlue", "Aerobatics", "FasterThenRocket"},
    {"KnightsTournament", "FarmTournament"},
    {"WildWest", "Regatta"},
    {"ShootingRange", "PinataHoliday"},
    {"BoomTime", "DiscoParty"}};
// Compared in one direction only: a bank item must be in this list, but an entry here that the
// bank lacks is not reported. A new bank item needs its id added here.
const std::set<std::string> kPricedProducts = {
    "HelpPack_1",      "crystalspack1",   "crystalspack2",   "crystalspack3",   "crystalspack4",   "crystalspack5",
    "crystalspack6",   "moneyeventpack1", "moneyeventpack2", "moneyeventpack3", "moneyeventpack4", "moneyeventpack5",
    "moneyeventpack6", "moneyeventpack7", "moneyeventpack8", "moneypack1",      "moneypack2",      "moneypack3",
    "moneypack4",      "moneypack5",      "moneypack6",      "noads",           "offergoldpack11", "offergoldpack12",
    "offergoldpack21", "offergoldpack22", "offergoldpack31", "offergoldpack32", "offergoldpack41", "offergoldpack42",
    "offeritempack11", "offeritempack12", "offeritempack21", "offeritempack22", "offeritempack31", "offeritempack32",
    "offeritempack41", "offeritempack42", "offerstartpack1", "offerstartpack21", "offerstartpack22", "offerstartpack3",
    "offerstartpack41", "offerstartpack42", "offerstartpack5", "offerstartpack61", "offerstartpack62", "onetimeoffer",
    "seasonpass1",     "seasonpass2",     "specialOffer1",   "starterpack"};

TEST(ContentConfig, EventsUseKnownIdsWithoutConflictsAndRacesAndCompetitionsAreComplete) {
  auto events = ReadContentFile<EventsData>("eventsData");
  auto bots = ReadContentFile<EventsBotsData>("eventsBotsData");
  ASSERT_FALSE(events.events.empty());
  std::set<std::string> ids;
  for (const auto& e : events.events) {
    EXPECT_TRUE(kEventIds.count(e.id)) << e.id;
    // insert returns false in second when the id is already in the set, which is how a repeated
    // event shows up.
    EXPECT_TRUE(ids.insert(e.id).second) << "twice: " << e.id;
    EXPECT_FALSE(e.schedule.empty()) << e.id;
    EXPECT_FALSE(e.eventRewards.empty()) << e.id;
    if (e.activeDuration) { EXPECT_LT(e.activeDuration->duration, 597) << e.id; }
    if (e.id == "WildWest" || e.id == "Regatta") { EXPECT_GT(e.targetAmount, 0) << e.id; }
    // More than one player makes the event a competition, which needs an entry in the bots file
    // under the same event id.
    if (e.players > 1) {
      bool hasBots = false;
      for (const auto& b : bots.EventsBots) hasBots |= b.EventID == e.id;
      EXPECT_TRUE(hasBots) << "competition without bots: " << e.id;
    }
    EXPECT_LE(e.unlockLevel, 10) << "reachable early: " << e.id;
  }
  for (const auto& group : kConflicts) {
    int n = 0;
    // Counts over the set of distinct ids, so an event listed twice is reported once above and not
    // a second time as a conflict.
    for (const auto& id : ids) n += group.count(id) ? 1 : 0;
    EXPECT_LE(n, 1) << "two events of one conflict group";
  }
  for (const auto& entry : bots.EventsBots) {
    EXPECT_FALSE(entry.Bots.empty()) << entry.EventID;
    for (const auto& bot : entry.Bots) {
      // A bot needs at least one action with a probability other than zero, otherwise there would
      // be nothing to choose for it.
      bool chosen = false;
      for (const auto& a : bot.Actions) {
        chosen |= a.Probability != 0;
        if (!a.Range.empty()) {
          int lo = 0, hi = 0;
          char dash = 0;
          // A range such as "3-7" gives three conversions: 3, the dash and 7. A single number
          // gives one, and "3 - 7" stops after two, because %c takes the space instead of skipping
          // it.
          EXPECT_EQ(std::sscanf(a.Range.c_str(), "%d%c%d", &lo, &dash, &hi), 3) << a.Range;
          EXPECT_EQ(dash, '-');
          EXPECT_LT(lo, hi) << a.Range;
        }
      }
      EXPECT_TRUE(chosen) << entry.EventID << " bot " << bot.LevelHard;
    }
  }
}

TEST(ContentConfig, ShopFilesNameOnlyPricedProductsThatTheBankHas) {
  auto bank = ReadContentFile<BankData>("bankData");
  auto money = ReadContentFile<MoneyEventsData>("moneyEventsData");
  auto offers = ReadContentFile<OffersData>("offersData");
  auto special = ReadContentFile<SpecialOfferData>("specialOffersData");
  for (const auto& item : bank.items) EXPECT_TRUE(kPricedProducts.count(item.itemId)) << item.itemId;
  EXPECT_TRUE(bank.Find("seasonpass1") && bank.Find("seasonpass2"));
  ASSERT_EQ(money.events.size(), 2u);
  for (const auto& e : money.events) {
    ASSERT_FALSE(e.schedule.empty()) << e.id;
    for (const auto& step : e.eventRewards) {
      // An empty purchaseItemId marks a step that is not tied to a purchase, so only a filled one
      // is looked up. Either way the step must end up with rewards.
      if (!step.purchaseItemId.empty()) { EXPECT_TRUE(bank.Find(step.purchaseItemId)) << step.purchaseItemId; }
      EXPECT_FALSE(step.GetRewards(bank).empty()) << e.id;
    }
  }
  // The first schedules of the two money events must differ in evenWeek, so that they do not fall
  // on the same kind of week.
  EXPECT_NE(money.events[0].schedule[0].evenWeek, money.events[1].schedule[0].evenWeek);
  ASSERT_FALSE(offers.offers.empty());
  // The conditional at the end of the loop picks which of the two flags to set. The file must
  // contain at least one pending offer and one that is not.
  bool pending = false, ready = false;
  for (const auto& o : offers.offers) {
    // Both are optional members that are dereferenced below, so the test has to stop here when one
    // is absent.
    ASSERT_TRUE(o.offerPacks && o.conditions) << o.offerID;
    size_t packs = o.offerPacks->offerPacks.size();
    EXPECT_TRUE(packs == 1 || packs == 2) << o.offerID;  // slots exist for one or two packs only
    for (const auto& p : o.offerPacks->offerPacks) {
      EXPECT_TRUE(bank.Find(p.productID)) << p.productID;
      EXPECT_FALSE(p.rewards.empty()) << p.productID;
    }
    (o.pendingOffer ? pending : ready) = true;
  }
  EXPECT_TRUE(pending && ready);
  ASSERT_EQ(special.items.size(), 1u);
}

TEST(ContentConfig, CountsTheRulesHardCode) {
  auto daily = ReadContentFile<DailyBonusData>("dailyBonusData");
  ASSERT_EQ(daily.items.size(), 7u);
  ASSERT_EQ(daily.monthlyItems.size(), 4u);
  std::vector<int> days;
  for (const auto& m : daily.monthlyItems) days.push_back(m.rewardDay);
  // The order counts as well as the values: the monthly rewards must be listed by rising day.
  EXPECT_EQ(days, (std::vector<int>{8, 15, 22, 30}));

  auto wheel = ReadContentFile<FortuneWheelsRewardsData>("fortuneWheelRewardsData");
  ASSERT_EQ(wheel.packs.size(), 8u);
  // These two packs are checked by their position, so reordering the file breaks the test even
  // when the contents stay the same.
  EXPECT_EQ(wheel.packs[0].items.at(0).reward, RewardType::AttackPoints);
  EXPECT_EQ(wheel.packs[4].items.at(0).reward, RewardType::StealPoints);
  // A single pack may have a pool amount of 0, but not all of them, or the total to draw from
  // would be empty.
  int pool = 0;
  for (const auto& p : wheel.packs) pool += p.poolAmount;
  EXPECT_GT(pool, 0);

  auto prices = ReadContentFile<BuildingsPriceData>("buildingsPriceData");
  auto maxMeta = ReadContentFile<MaxMetaLevelData>("maxMetaLevel");
  // The two files must change together: a new location needs its prices in one and a higher
  // MaxMetaLevel in the other.
  ASSERT_EQ(static_cast<int>(prices.locations.size()), maxMeta.MaxMetaLevel);
  // The first location has two prices and the later ones have three.
  EXPECT_EQ(prices.locations[0].prices.size(), 2u);
  for (size_t i = 1; i < prices.locations.size(); ++i) EXPECT_EQ(prices.locations[i].prices.size(), 3u);

  auto moves = ReadContentFile<MovesData>("movesData");
  ASSERT_FALSE(moves.moves.empty());
  // Main level ids run from "1" without gaps, so the entry at index i belongs to level i + 1.
  for (size_t i = 0; i < moves.moves.size(); ++i) EXPECT_EQ(moves.moves[i].levelId, std::to_string(i + 1));
  // 45 entries are three groups of 15, which is why the last id is group 03, level 15.
  ASSERT_EQ(moves.chestMoves.size(), 45u);
  EXPECT_EQ(moves.chestMoves.back().levelId, "Chest_03_15");
  // One entry per shipped main level file, when the level files are there.
  auto levels = engine::Paths::ListFolder(engine::Paths::Join(engine::Paths::AppDataPath(), "korrin/XML/Levels/Main"));
  if (!levels.empty()) { EXPECT_EQ(levels.size(), moves.moves.size()); }

  auto season = ReadContentFile<SeasonPassData>("seasonPassData");
  ASSERT_FALSE(season.rewards.empty());
  for (const auto& step : season.rewards) {
    EXPECT_GT(step.magicSticksCount, 0);
    EXPECT_EQ(step.freeRewards.size(), 1u);
    EXPECT_EQ(step.paidRewards.size(), 1u);
  }
  auto chests = ReadContentFile<ChestsData>("chestsData");
  bool location = false;
  for (const auto& c : chests.chests) location |= c.chestId == "LocationComplete";
  EXPECT_TRUE(location);
}

// Every chest level the moves file names has a file that the board reads and builds, and the
// moves file lists whole groups of 15 in order.
TEST(ConfigFiles, EveryChestLevelOfTheMovesFileIsThereAndBuilds) {
  engine::LogCapture log(false);
  const auto moves = ReadContentFile<MovesData>("movesData");
  ASSERT_EQ(moves.chestMoves.size() % ChestLevelsUtil::kLevelsPerGroup, 0u);
  for (size_t i = 0; i < moves.chestMoves.size(); ++i) {
    const std::string& id = moves.chestMoves[i].levelId;
    SCOPED_TRACE(id);
    // Group and level both count from 1. Index 16 gives 16 / 15 + 1 = 2 and 16 % 15 + 1 = 2, the
    // second level of the second group.
    const int group = static_cast<int>(i) / ChestLevelsUtil::kLevelsPerGroup + 1;
    EXPECT_EQ(id, ChestLevelsUtil::LevelId(group, static_cast<int>(i) % ChestLevelsUtil::kLevelsPerGroup + 1));
    const std::string path = DataStorage::AppDataXmlPath(LevelsDataManager::GetLevelFileName(id));
    GameFieldSaveData level;
    std::string error;
    // The level is used right below, so an unreadable file ends the whole test; the trace names
    // the level it stopped at.
    ASSERT_TRUE(DataParser::ReadLevelFile(path, level, error)) << error;
    EXPECT_FALSE(level.levelGoals.goals.empty());
    // A level file can hold several field parts, and each one is built and checked as a board of
    // its own.
    for (const FieldPart& part : FieldBuilder::SplitFieldParts(level)) {
      BuiltField f = FieldBuilder::GenerateField(part, level.availableColors, boardtest::ShippedPatterns());
      ASSERT_TRUE(f.fieldData);
      EXPECT_TRUE(f.settled);
      // A built part must already offer a match of three, so that the player has a move at the
      // start.
      EXPECT_TRUE(MoveSearch::Match3MovesExist(*f.fieldData, boardtest::ShippedPatterns())) << f.fieldData->ToString();
    }
  }
  EXPECT_EQ(ChestLevelsUtil::GetChestMaxGroup(moves), 3);
}

TEST(ConfigRecords, EdgeCasesOfTheFormat) {
  auto events = XMLUtil::GetDataFromXml<EventsData>(R"(<Events><Event Id="E"><Schedule Day="Monday" Duration="24" EvenWeek="true" />
      <EventRewards TargetAmount="5"><Reward Reward="Gold" Amount="100" /></EventRewards></Event></Events>)");
  ASSERT_EQ(events.events.size(), 1u);
  const EventData& e = events.events[0];
  // Schedule and EventRewards stand directly under Event with no list element around them, and
  // even a single one is read into a list.
  EXPECT_EQ(e.schedule.size(), 1u);
  EXPECT_EQ(e.schedule[0].day, DayOfWeek::Monday);
  // An element that is absent leaves the optional empty, the list empty and the enum at None; none
  // of these is an error.
  EXPECT_FALSE(e.activeDuration);
  EXPECT_TRUE(e.activationRewards.empty());
  ASSERT_EQ(e.eventRewards.size(), 1u);
  EXPECT_EQ(e.eventRewards[0].rewards.at(0), (RewardData{RewardType::Gold, 100}));
  EXPECT_EQ(e.target, EventEntityType::None);

  auto moves = XMLUtil::GetDataFromXml<MovesData>(R"(<Moves><Moves Id="1" Moves="20" Hard="2" /><Moves Id="2" Hard="1" /></Moves>)");
  // Hard is not a simple flag: 1 counts as hard, 2 does not.
  EXPECT_FALSE(moves.moves[0].IsHard());
  EXPECT_TRUE(moves.moves[1].IsHard());

  auto wheel = XMLUtil::GetDataFromXml<FortuneWheelsRewardsData>(
      "<WheelRewards><Pack><Item><RewardType>Gold</RewardType><Amount>5</Amount></Item></Pack></WheelRewards>");
  // The wheel file keeps its values in child elements where the moves file uses attributes. A
  // missing pool amount reads as 0.
  EXPECT_EQ(wheel.packs.at(0).poolAmount, 0);
  EXPECT_EQ(wheel.packs[0].items.at(0).amount, 5);

  EXPECT_EQ((RewardData{RewardType::StartBonuses1, 2}).ToString(), "StartBonuses1, 2");

  BankData bank;
  MoneyEventRewards step;
  step.purchaseItemId = "nothing";
  step.rewards = {{RewardType::Gold, 3}};
  // When the bank has no item with the step's id, the step's own rewards are used.
  EXPECT_EQ(step.GetRewards(bank), step.rewards);

  ChestData chest{"X", {{RewardType::Gold, 1}}};
  // Clone copies the rewards but leaves the id empty, so a clone cannot be found by the id of its
  // source.
  EXPECT_EQ(chest.Clone().chestId, "");
  EXPECT_EQ(chest.Clone().rewards, chest.rewards);
}

TEST(ConfigRecords, BadFilesGiveClearErrors) {
  // A file that cannot be read fails whole with a clear error; a bad entry of a readable file
  // is left out and logged with the reason.
  struct Case {
    std::string text;
    bool readable;
    const char* expected;  // in the error, or in the log line of the skipped entry
  } cases[] = {
      {"<Events><Event Id=\"E\" UnlockLevel=\"x\" /></Events>", true, "Event[0] skipped: UnlockLevel"},
      {"<Events><Event Id=\"E\"><Schedule Day=\"Someday\" /></Event></Events>", true, "Someday"},
      {"<Moves><Moves Id=\"1\" Moves=\"2\"", false, ""},
      {"<Other />", false, "Events"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log(false);
    EventsData out;
    std::string error;
    // Readable means that the file as a whole was accepted. It is true even when its only entry
    // was skipped, so the list is empty in both outcomes.
    EXPECT_EQ(XMLUtil::TryGetDataFromXml(c.text, out, &error), c.readable);
    EXPECT_TRUE(out.events.empty());
    if (c.readable) {
      EXPECT_TRUE(log.Contains(c.expected));
    } else {
      EXPECT_FALSE(error.empty());
      // Searching for an empty text succeeds at once, so for the rows with "" only the check that
      // there is an error message has any effect.
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
  }
  // Opens and closes 100 conditions evenly, so the XML is well formed and the depth is the only
  // reason to refuse the offer.
  std::string deep = "<OffersData><Offer><OfferPacks /><Conditions>";
  for (int i = 0; i < 100; ++i) deep += "<AndCondition>";
  for (int i = 0; i < 100; ++i) deep += "</AndCondition>";
  deep += "</Conditions></Offer></OffersData>";
  const struct {
    std::string text;
    const char* logged;
  } offerCases[] = {
      {"<OffersData><Offer OfferID=\"A\"><OfferPacks /></Offer></OffersData>", "no Conditions element"},
      {"<OffersData><Offer OfferID=\"A\" LifeTime=\"soon\"><OfferPacks /><Conditions /></Offer></OffersData>",
       "LifeTime"},
      {deep, "nested deeper"},
  };
  for (const auto& c : offerCases) {
    engine::LogCapture log(false);
    std::string error;
    OffersData offers;
    // The call still reports success, since one bad offer does not make the file unreadable; the
    // reason is found in the log alone.
    EXPECT_TRUE(OffersData::FromXml(c.text, offers, &error)) << error;
    EXPECT_TRUE(offers.offers.empty());
    EXPECT_TRUE(log.Contains(std::string("Offer[0] skipped: ")));
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }

  // The cache is shared by the whole process, so the name is removed first to make the outcome
  // independent of the tests that ran before.
  XMLUtil::xmlCache.erase("nothingLoaded");
  // A try block is used instead of EXPECT_THROW because the exact message matters. FAIL is reached
  // only if nothing was thrown.
  try {
    XMLUtil::LoadXmlData<EventsData>("nothingLoaded");
    FAIL();
  } catch (const XmlDataError& e) {
    EXPECT_STREQ(e.what(), "XML nothingLoaded doesn't exist in cache!");
  }
}

TEST(ConfigRecords, NumbersOutOfRangeRefuseTheirRecordOrTheirFile) {
  // Entries of a list file are skipped; a file read as one record fails whole, with the field.
  for (const char* price : {"-5", "-2147483648", "1000000001"}) {
    // The smallest int is included because its negation does not fit an int; it must appear in the
    // message unchanged. 1000000001 is one past the top, and the two ends of the range are
    // accepted below.
    SCOPED_TRACE(price);
    std::string error;
    BuildingsPriceData prices;
    EXPECT_FALSE(XMLUtil::TryGetDataFromXml(
        std::string("<BuildingsPrice><Location><Price>1</Price><Price>") + price + "</Price></Location></BuildingsPrice>",
        prices, &error));
    EXPECT_NE(error.find(std::string("Price ") + price + " is out of 0..1000000000"), std::string::npos) << error;
  }
  BuildingsPriceData edge;
  EXPECT_TRUE(XMLUtil::TryGetDataFromXml(
      "<BuildingsPrice><Location><Price>0</Price><Price>1000000000</Price></Location></BuildingsPrice>", edge, nullptr));
  EXPECT_EQ(edge.locations.at(0).prices, (std::vector<int>{0, 1000000000}));

  engine::LogCapture log(false);
  BankData bank;
  // A bad reward takes its whole bank item with it. Item b then sits at index 0 of the list, while
  // the log counts positions in the file.
  ASSERT_TRUE(XMLUtil::TryGetDataFromXml(
      "<BankData><Item Id=\"a\"><Reward Reward=\"Gold\" Amount=\"-100\" /></Item><Item Id=\"b\"><Reward "
      "Reward=\"Gold\" Amount=\"100\" /></Item></BankData>",
      bank, nullptr));
  ASSERT_EQ(bank.items.size(), 1u);
  EXPECT_EQ(bank.items[0].itemId, "b");
  EXPECT_TRUE(log.Contains("Item[0] skipped: Amount -100 is out of"));
  SeasonPassData pass;
  // Here a bad entry is dropped at its own level. The step with -1 sticks goes as a whole, but in
  // the step with 5 only the reward of -3 goes and the reward of 3 stays, moving from index 1 to
  // 0.
  ASSERT_TRUE(XMLUtil::TryGetDataFromXml(
      "<SeasonPass><SeasonPassReward MagicSticksCount=\"-1\" /><SeasonPassReward MagicSticksCount=\"5\"><FreeReward "
      "Reward=\"Gold\" Amount=\"-3\" /><FreeReward Reward=\"Gold\" Amount=\"3\" /></SeasonPassReward></SeasonPass>",
      pass, nullptr));
  ASSERT_EQ(pass.rewards.size(), 1u);
  EXPECT_EQ(pass.rewards[0].magicSticksCount, 5);
  ASSERT_EQ(pass.rewards[0].freeRewards.size(), 1u);
  EXPECT_EQ(pass.rewards[0].freeRewards[0].rewardAmount, 3);
  EXPECT_TRUE(log.Contains("SeasonPassReward[0] skipped: MagicSticksCount -1"));
  // The log line gives the full path of nested entries, so that a bad reward can be found in a
  // long file.
  EXPECT_TRUE(log.Contains("SeasonPassReward[1] FreeReward[0] skipped: Amount -3"));
}

TEST(ConfigRecords, OfferNumbersOutOfRangeSkipTheirOffer) {
  // Each whole number of an offer, its packs, rewards and conditions: at the top of the range,
  // one past it, and below 0. A bad one skips its offer, logged; the next offer still reads.
  const struct {
    const char* offer;  // the offer's attributes
    const char* pack;   // the pack's attributes
    const char* reward;
    const char* condition;
  } places[] = {
      {"LifeTime=\"N\"", "", "1", "<LevelCondition MinLevel=\"1\" />"},
      {"LastChance=\"N\" Group=\"1\"", "", "1", "<LevelCondition MinLevel=\"1\" />"},
      {"Group=\"N\" OrderInGroup=\"N\"", "", "1", "<LevelCondition MinLevel=\"1\" />"},
      {"", "Discount=\"N\"", "1", "<LevelCondition MinLevel=\"1\" />"},
      {"", "", "N", "<LevelCondition MinLevel=\"1\" />"},
      {"", "", "1", "<AndCondition><LevelCondition MinLevel=\"N\" /></AndCondition>"},
      {"", "", "1", "<LastOfferBuyCondition Group=\"1\" OfferID=\"x\" TimeAgo=\"N\" />"},
      {"", "", "1", "<GroupOrderCondition Group=\"1\" PreviousStartedOffer=\"N\" />"},
  };
  auto replaced = [](std::string text, const std::string& number) {
    // Searches for the N with its quotes, then replaces the one letter between them, so names that
    // contain an N are left alone. All places in the text get the same number.
    for (size_t at; (at = text.find("\"N\"")) != std::string::npos;) text.replace(at + 1, 1, number);
    return text;
  };
  for (const auto& place : places) {
    for (const char* number : {"1000000000", "1000000001", "-1"}) {
      SCOPED_TRACE(std::string(place.offer) + place.pack + place.reward + place.condition + " = " + number);
      // The reward column holds a bare value without quotes, so it is compared with "N" instead of
      // going through replaced. Offer B has nothing to refuse and shows that reading goes on after
      // a skipped offer.
      const std::string text = "<OffersData><Offer OfferID=\"A\" " + replaced(place.offer, number) +
                               "><OfferPacks><Pack ProductID=\"p\" " + replaced(place.pack, number) +
                               "><Reward Reward=\"Gold\" Amount=\"" +
                               (std::string(place.reward) == "N" ? std::string(number) : "1") +
                               "\" /></Pack></OfferPacks><Conditions>" + replaced(place.condition, number) +
                               "</Conditions></Offer><Offer OfferID=\"B\"><OfferPacks /><Conditions /></Offer></OffersData>";
      engine::LogCapture log(false);
      OffersData offers;
      std::string error;
      ASSERT_TRUE(OffersData::FromXml(text, offers, &error)) << error;
      if (std::string(number) == "1000000000") {
        ASSERT_EQ(offers.offers.size(), 2u);
        EXPECT_EQ(offers.offers[0].offerID, "A");
      } else {
        // With A dropped, B moves to the front, so the id is checked as well as the count.
        ASSERT_EQ(offers.offers.size(), 1u);
        EXPECT_EQ(offers.offers[0].offerID, "B");
        EXPECT_TRUE(log.Contains("Offer[0] skipped: "));
        EXPECT_TRUE(log.Contains(std::string(number) + " is out of 0..1000000000"));
      }
    }
  }
}

// Kind tells which class a condition pointer really holds. static_cast does not check this itself,
// so a cast to the wrong class would be undefined behaviour.
TEST(ConfigRecords, OfferConditionsReadIntoTheirClasses) {
  auto offers = ReadContentFile<OffersData>("offersData");
  // Points into the offers list, so the list must not be changed while the pointer is in use.
  const Offer* gold = nullptr;
  for (const auto& o : offers.offers)
    if (o.offerID == "GoldPack1") gold = &o;
  ASSERT_TRUE(gold);
  const auto& c = gold->conditions->conditions;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0]->Kind(), ConditionKind::LevelCondition);
  EXPECT_EQ(static_cast<LevelCondition&>(*c[0]).minLevel, 5);
  ASSERT_EQ(c[3]->Kind(), ConditionKind::OrCondition);
  const auto& orc = static_cast<OrCondition&>(*c[3]);
  ASSERT_EQ(orc.conditions.size(), 2u);
  ASSERT_EQ(orc.conditions[0]->Kind(), ConditionKind::NegativeCondition);
  EXPECT_EQ(static_cast<NegativeCondition&>(*orc.conditions[0]).condition->Kind(), ConditionKind::HasPaymentsCondition);
  EXPECT_EQ(static_cast<LastPaymentCondition&>(*orc.conditions[1]).timeAgo, 259200);
  EXPECT_EQ(gold->offerPacks->offerPacks.size(), 2u);
  EXPECT_EQ(gold->actions->actions.at(0)->Kind(), ActionKind::BankSlotModifyAction);

  // An absent Type means NoAds; triggers keep their direction.
  for (const auto& o : offers.offers) {
    if (o.offerID != "HelpPack") continue;
    const auto& t = o.triggers->triggers;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2]->Kind(), TriggerKind::ChangeScreenTrigger);
    EXPECT_EQ(static_cast<ChangeScreenTrigger&>(*t[2]).direction, "FromM3");
    const auto& andc = static_cast<AndCondition&>(*o.conditions->conditions[2]);
    EXPECT_EQ(static_cast<OfferNotActiveCondition&>(*andc.conditions[0]).type, OfferType::HelpPack);
  }
  OffersData plain;
  ASSERT_TRUE(OffersData::FromXml(
      "<OffersData><Offer OfferID=\"A\"><OfferPacks /><Conditions><OfferNeverStartCondition Group=\"2\" />"
      "</Conditions></Offer></OffersData>",
      plain, nullptr));
  // The default covers the type inside the condition and the type of the offer itself, both left
  // out in this text.
  EXPECT_EQ(static_cast<OfferNeverStartCondition&>(*plain.offers[0].conditions->conditions[0]).type, OfferType::NoAds);
  EXPECT_EQ(plain.offers[0].type, OfferType::NoAds);
}

}  // namespace

TEST(ConfigRecords, OfferConditionsWriteAsTheirTreesAndReadBackAsTheirBaseKinds) {
  // Moves a concrete object into a shared pointer of its own type, which then converts to the base
  // pointer of the list. The object keeps its real class, and the writer depends on that to find
  // the members of each condition.
  auto make = [](auto c) { return std::make_shared<decltype(c)>(std::move(c)); };
  PaymentCondition pay;
  pay.minPaymentAmount = 9.99f;
  TimeSinceOfferStartCondition since;
  since.group = 2;
  since.offerID = "Gold \"1\"";
  since.type = OfferType::GoldPack;
  since.timeAgo = 60;
  NegativeCondition negative;
  negative.condition = make(HasPaymentsCondition{});
  OrCondition either;
  // A null entry is part of the test: it must be written as null and keep its place in the list.
  either.conditions = {make(LevelCondition{}), nullptr};
  Offer offer;
  offer.conditions.emplace();
  offer.conditions->conditions = {make(pay), make(since), make(negative), make(either)};
  ChangeScreenTrigger screen;
  screen.direction = "FromM3";
  offer.triggers.emplace();
  offer.triggers->triggers = {make(screen)};
  offer.actions.emplace();
  offer.actions->actions = {make(BankSlotModifyAction{}), nullptr};

  // The text holds values but no class names, so a condition without members is just {}. The float
  // 9.99f is written in its short form, not as the longer double nearest to it, and a zero float
  // keeps its fraction as 0.0. GoldPack appears as the number 1.
  const std::string conditions =
      R"({"conditions":[{"minPaymentAmount":9.99,"maxPaymentAmount":0.0},)"
      R"({"group":2,"offerID":"Gold \"1\"","type":1,"timeAgo":60},{"condition":{}},)"
      R"({"conditions":[{"minLevel":0},null]}]})";
  EXPECT_EQ(Converter::Write(*offer.conditions), conditions);
  EXPECT_EQ(Converter::Write(*offer.triggers), R"({"triggers":[{"direction":"FromM3"}]})");
  EXPECT_EQ(Converter::Write(*offer.actions), R"({"actions":[{},null]})");
  // A tree of the offer holds the same values as its text.
  EXPECT_EQ(Converter::Dump(Converter::ToJson(offer)), Converter::Write(offer));

  // Read back from a text or a tree: objects as the base kind, nulls as null, else an error.
  for (bool fromTree : {false, true}) {
    Conditions back;
    std::string error;
    // The same content is read once as text and once as a parsed tree, and both ways must give the
    // same result and the same error.
    ASSERT_TRUE(fromTree ? Converter::ReadParsed(Json::parse(conditions), back, &error)
                         : Converter::Read(conditions, back, &error))
        << error;
    ASSERT_EQ(back.conditions.size(), 4u);
    // The class cannot be recovered from JSON, so code that needs the real conditions has to take
    // them from the XML.
    for (const auto& c : back.conditions) EXPECT_EQ(c->Kind(), ConditionKind::Condition);
    Actions actions;
    // Members the base class does not know, even nested ones, are passed over without an error.
    ASSERT_TRUE(Converter::Read(R"({"actions":[{"x":[1,{"y":2}]},null]})", actions));
    ASSERT_EQ(actions.actions.size(), 2u);
    EXPECT_TRUE(actions.actions[0] && !actions.actions[1]);
    EXPECT_FALSE(fromTree ? Converter::ReadParsed(Json::parse(R"({"conditions":[1]})"), back, &error)
                          : Converter::Read(R"({"conditions":[1]})", back, &error));
    // Only null and objects are accepted as entries. A number fails the read, and the error gives
    // the list and the index of the entry.
    EXPECT_EQ(error, "conditions[0]: expected an object");
  }
}

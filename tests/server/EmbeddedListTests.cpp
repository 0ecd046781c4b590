// The event lists' texts: what a setter leaves in the profile is the writer's own text of the
// list, whichever records it took from the text written before; the list read in place.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "protocol/Converter.h"
#include "protocol/UserData.h"

namespace {

using Events = std::vector<UserEventData>;

UserEventOpponentData Opponent(int id, const char* bot) {
  UserEventOpponentData o;
  o.UserId = id;
  o.Counter = id * 3;
  o.SavedPlace = id;
  if (bot) o.BotPlayerData = bot;
  return o;
}

UserEventData Event(OptText id, int counter, bool opponents = false) {
  UserEventData e;
  e.Id = std::move(id);
  e.State = EventState::Active;
  e.ActiveEventCounter = counter;
  e.EndTime = 1700000000000 + counter;
  if (opponents)
    e.EventOpponentsData = std::vector<UserEventOpponentData>{
        Opponent(1, nullptr), Opponent(-2, R"({"UserName":"b\"o"})"), Opponent(3, "\xff\xfe broken")};
  return e;
}

// Records with texts the writer escapes or replaces (broken UTF-8), an absent id, opponents.
Events Start() {
  return {Event("WildWest", 1, true), Event("Q\"\\\n\xc3\xa9", 2), Event(std::nullopt, 3), Event("Bad\xc3", 4, true),
          Event("KnightsTournament", 5, true)};
}

// Sets `list` (by copy or by move) and checks the text against the writer's and the list
// kept against `list`.
void SetAndCheck(UserData& u, const Events& list, bool move) {
  if (move) {
    Events moved = list;
    u.SetUserEvents(std::move(moved));
  } else {
    u.SetUserEvents(list);
  }
  ASSERT_EQ(*u.UserEvents->UserEventsJson, Converter::Write(list));
  ASSERT_EQ(u.UserEventList(), list);
}

TEST(EventListText, EveryKindOfChangeLeavesTheWritersText) {
  struct Step {
    const char* what;
    std::function<void(Events&)> change;
  };
  const Step steps[] = {
      {"unchanged", [](Events&) {}},
      {"one counter in the middle", [](Events& l) { l[2].ActiveEventCounter += 10; }},
      {"deep in an opponent", [](Events& l) { (*l[0].EventOpponentsData)[1].Counter = 99; }},
      {"an opponent's broken text", [](Events& l) { (*l[3].EventOpponentsData)[2].BotPlayerData = "\xc0x"; }},
      {"appended", [](Events& l) { l.push_back(Event("FasterThenRocket", 6)); }},
      {"first dropped, the rest move up", [](Events& l) { l.erase(l.begin()); }},
      {"last dropped", [](Events& l) { l.pop_back(); }},
      {"two swapped", [](Events& l) { std::swap(l[0], l[1]); }},
      {"the first changed", [](Events& l) { l[0].State = EventState::Complete; }},
      {"all changed",
       [](Events& l) {
         for (auto& e : l) e.SavedPlace += 1;
       }},
      {"emptied", [](Events& l) { l.clear(); }},
      {"filled again", [](Events& l) { l = Start(); }},
      {"an id taken away", [](Events& l) { l[1].Id.reset(); }},
  };
  for (bool move : {false, true}) {
    UserData u;
    Events list = Start();
    SetAndCheck(u, list, move);
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(s.what) + (move ? " (moved)" : " (copied)"));
      s.change(list);
      SetAndCheck(u, list, move);
    }
  }
}

TEST(EventListText, TheNextRequestsProfileAndATextReplacedByHandAreWrittenAsTheWriterWrites) {
  UserData first;
  Events list = Start();
  SetAndCheck(first, list, true);
  // The next request's profile, read from the stored text: its list comes from this thread.
  UserData next;
  ASSERT_TRUE(Converter::Read(Converter::Write(first), next));
  list[4].ActiveEventCounter = 50;
  SetAndCheck(next, list, true);
  // A text put in by hand (another form, other records) is read and written as it stands.
  next.UserEvents->UserEventsJson = R"([{"id":"WildWest","ActiveEventCounter":1},{"Id":"Z"}])";
  Events fromHand = next.GetUserEvents();
  ASSERT_EQ(fromHand.size(), 2u);
  fromHand[1].SavedPlace = 4;
  SetAndCheck(next, fromHand, false);
  // A text replaced by hand after a set: the last written list's records still give their
  // text, the new text is the writer's.
  next.UserEvents->UserEventsJson = "[]";
  SetAndCheck(next, list, false);
}

TEST(EventListText, GeneratedChangesLeaveTheWritersText) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    UserData u;
    Events list = Start();
    for (int step = 0; step < 400; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
      const Events pool = Start();
      switch (list.empty() ? 0 : pick(6)) {
        case 0:
          list.insert(list.begin() + pick(static_cast<int>(list.size()) + 1), pool[pick(5)]);
          break;
        case 1:
          list.erase(list.begin() + pick(static_cast<int>(list.size())));
          break;
        case 2:
          list[pick(static_cast<int>(list.size()))].ShareCounter += 1;
          break;
        case 3: {
          auto& e = list[pick(static_cast<int>(list.size()))];
          if (e.EventOpponentsData && !e.EventOpponentsData->empty()) (*e.EventOpponentsData)[0].Counter += 1;
          break;
        }
        case 4:
          list[pick(static_cast<int>(list.size()))] = pool[pick(5)];
          break;
        default:
          break;  // unchanged
      }
      SetAndCheck(u, list, pick(2) == 0);
    }
  }
}

TEST(EventListText, TheListInPlaceStaysWhileAnotherProfileSetsItsOwn) {
  UserData u;
  u.SetUserEvents(Start());
  const Events& inPlace = u.UserEventList();
  const std::string text = *u.UserEvents->UserEventsJson;
  // A copy shares the list until it sets its own; this profile's list and text stay.
  UserData copy = u;
  UserEventData changed = Start()[0];
  changed.ActiveEventCounter = 77;
  copy.SetUserEvent(changed);
  EXPECT_EQ(copy.GetUserEvent("WildWest")->ActiveEventCounter, 77);
  EXPECT_EQ(inPlace, Start());
  EXPECT_EQ(&u.UserEventList(), &inPlace);
  EXPECT_EQ(*u.UserEvents->UserEventsJson, text);
  // Setting the list in place back keeps it and its text.
  u.SetUserEvents(inPlace);
  EXPECT_EQ(&u.UserEventList(), &inPlace);
  EXPECT_EQ(*u.UserEvents->UserEventsJson, text);
  // Without a part or a text the list in place is empty.
  EXPECT_TRUE(UserData{}.UserEventList().empty());
  EXPECT_TRUE(UserData{}.UserMoneyEventList().empty());
}

TEST(OfferSlotsText, SlotStatesReadAsTheReaderReadsThem) {
  const char* texts[] = {"[0]",  "[1,0]",  "[9,2,0,1]", "[]",  "",      "[10]",    "[0,]",
                         "[,0]", "[ 0]",   "[0 ,1]",    "[a]", "[-1]",  "[0,1",    "0,1]",
                         "[00]", "[0,,1]", "[1]x",      "x",   "[0.5]", "[\"1\"]", "[1,2,3,4,5,6,7,8,9,0,1]"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::vector<int> plain;
    const bool readable = std::string_view(text).empty() || Converter::Read(text, plain);
    if (!readable) plain.clear();
    UserOffer offer;
    offer.SlotsState = text;
    engine::LogCapture log(false);
    EXPECT_EQ(offer.GetSlotsStates(), plain);
    EXPECT_EQ(log.Contains("Unreadable embedded SlotsState"), !readable);
  }
}

}  // namespace

// The floating "+N" texts of the level's event counts, which events count now, and the exit
// confirmation's view of the event items the player would lose.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "field/GameParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "level/EventCountTexts.h"
#include "level/LevelEvents.h"
#include "level/LostEventItems.h"
#include "protocol/ConfigRecords.h"
#include "protocol/UserData.h"
#include "support/EngineFixture.h"

namespace {

using E = EventEntityType;

EventData Event(const std::string& id, E target) {
  EventData e;
  e.id = id;
  e.target = target;
  return e;
}

// Callers pass only 0 or a far future as the end time, so no case depends on what the clock reads
// while the test runs.
UserEventData UserEvent(EventState state, int64_t endTime) {
  UserEventData e;
  e.State = state;
  e.EndTime = endTime;
  return e;
}

TEST(LevelEvents, AnEventCountsAKindWhenItTargetsItAndMayCountNow) {
  EventsData config;
  config.events = {Event("AristocratTreasure", E::ColorChipRed), Event("Aerobatics", E::AirplaneInit)};
  UserData profile;
  // Half the maximum is far ahead of any real clock and still leaves room for sums with it not to
  // overflow.
  const int64_t future = INT64_MAX / 2;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, UserEventData>> events;
    E kind;
    bool expected;
  };
  // The second, third and fourth rows each change one thing from the first: the kind asked about,
  // the state, or the end time. A failure there points at that one condition.
  const Case cases[] = {
      {"active and running", {{"AristocratTreasure", UserEvent(EventState::Active, future)}}, E::ColorChipRed, true},
      {"another kind", {{"AristocratTreasure", UserEvent(EventState::Active, future)}}, E::ColorChipBlue, false},
      {"not active yet", {{"AristocratTreasure", UserEvent(EventState::Available, future)}}, E::ColorChipRed, false},
      {"time is up", {{"AristocratTreasure", UserEvent(EventState::Active, 0)}}, E::ColorChipRed, false},
      {"the second event counts it",
       {{"AristocratTreasure", UserEvent(EventState::Active, future)}, {"Aerobatics", UserEvent(EventState::Active, future)}},
       E::AirplaneInit, true},
      {"not configured", {{"PinataHoliday", UserEvent(EventState::Active, future)}}, E::ColorChipRed, false},
      {"no events", {}, E::ColorChipRed, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelEvents::HasActiveEventForEntity(c.kind, config, c.events, profile), c.expected) << c.what;
  // None is never counted, whatever the events say.
  EventsData none;
  // This event is configured, active and running, and its target equals the kind asked about, so
  // only the special treatment of None can make the answer false.
  none.events = {Event("AristocratTreasure", E::None)};
  EXPECT_FALSE(LevelEvents::HasActiveEventForEntity(
      E::None, none, {{"AristocratTreasure", UserEvent(EventState::Active, future)}}, profile));
}

TEST(LevelEvents, CountTextAndAnEventsAmount) {
  EXPECT_EQ(LevelEvents::CountText(E::ColorChipRed, 3), "<sprite name=\"ColorChipRed\">+3");
  EventsData config;
  config.events = {Event("AristocratTreasure", E::ColorChipRed), Event("Aerobatics", E::AirplaneInit)};
  // An amount is found in two steps, from event id to its configured target and from there to the
  // count. "Aerobatics" passes the first but AirplaneInit has no entry here, while "NoSuchEvent"
  // already stops at the first; both give 0.
  LevelEvents::Counts counts{{E::ColorChipRed, 5}};
  EXPECT_EQ(LevelEvents::EventEntityAmount(counts, config, "AristocratTreasure"), 5);
  EXPECT_EQ(LevelEvents::EventEntityAmount(counts, config, "Aerobatics"), 0) << "a kind never counted";
  EXPECT_EQ(LevelEvents::EventEntityAmount(counts, config, "NoSuchEvent"), 0);
}

class EventCountTextsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = engine::GameObject::Create("Screens");
    texts = engine::GameObject::Create("Game")->AddComponent<EventCountTexts>();
    texts->parent = root->transform();
    // The hook looks into `active` at the time of each call, so a test can change the set between
    // calls without installing it again.
    texts->isActive = [this](E kind) { return active.count(kind) > 0; };
    // The colour-bomb test's timings are worked out from this 0.1 s step. The parameters are a
    // shared instance, so TearDown has to put the field back.
    GameParameters::Instance().colorBombEffectEachCellDelay = 0.1f;
  }
  void TearDown() override {
    // The value comes from a freshly built GameParameters, so later tests get the default,
    // whatever a test left behind.
    GameParameters::Instance().colorBombEffectEachCellDelay = GameParameters{}.colorBombEffectEachCellDelay;
    EngineTest::TearDown();
  }
  // The texts under the registry, first child first.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // Children without the counter component and texts that are no longer alive are skipped, so an
    // empty result means no live text, not that the root has no children.
    for (int i = 0; i < root->transform()->childCount(); ++i)
      if (auto* t = root->transform()->GetChild(i)->gameObject()->GetComponent<EventCounterText>())
        if (t->IsAlive()) out.push_back(t->Shown());
    return out;
  }
  // Steps on from the present moment, so successive calls add up. The time is rounded to whole
  // frames at 60 per second: 0.48 s is 28.8 frames and becomes 29, 0.04 s is 2.4 and becomes 2.
  void StepTo(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  engine::GameObject* root = nullptr;
  EventCountTexts* texts = nullptr;
  std::set<E> active;
  // Must not be the zero vector, which counts as having no position and gives no text.
  const engine::Vector3 at{1, 2, 0};
};

TEST_F(EventCountTextsTest, MadePiecesShowATextPerKindAnEventCountsNow) {
  struct Case {
    const char* what;
    std::set<E> active;
    GameItem kind;
    engine::Vector3 position;
    std::vector<std::string> expected;
  };
  // Where two texts are expected, their order is the child order under the root, bonus before
  // rocket. The last row keeps both events active, so only the zero position can hold the texts
  // back.
  const Case cases[] = {
      {"rocket and bonus events", {E::RocketInit, E::BonusInit}, GameItem::LineVertical, {1, 2, 0},
       {"<sprite name=\"BonusInit\">+1", "<sprite name=\"RocketInit\">+1"}},
      {"only the bonus event", {E::BonusInit}, GameItem::Airplane, {1, 2, 0}, {"<sprite name=\"BonusInit\">+1"}},
      {"no event counts it", {E::ColorChipRed}, GameItem::Bomb, {1, 2, 0}, {}},
      {"a kind that counts nothing", {E::BonusInit}, GameItem::LineBoth, {1, 2, 0}, {}},
      {"no position", {E::RocketInit, E::BonusInit}, GameItem::LineVertical, {0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    active = c.active;
    texts->ItemCreated(c.kind, c.position, 1);
    EXPECT_EQ(Shown(), c.expected) << c.what;
    StepTo(2);  // every single text has gone
    ASSERT_TRUE(Shown().empty()) << c.what;
  }
}

TEST_F(EventCountTextsTest, ASingleTextStaysForOneAndAHalfSeconds) {
  active = {E::ColorChipRed};
  // The reference turns false once the text is destroyed, which is how the test sees it go.
  engine::Ref<EventCounterText> text = texts->ShowCountText(E::ColorChipRed, 4, at);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->transform()->position().x, 1);
  EXPECT_EQ(text->transform()->position().y, 2);
  // 89 frames, about 1.483 s; the two frames stepped below make 91, about 1.517 s, so the two
  // checks stand on either side of 1.5 s.
  StepTo(1.48);
  EXPECT_TRUE(text);
  StepTo(0.04);
  EXPECT_FALSE(text);
}

TEST_F(EventCountTextsTest, KilledChipsShowTheirTextAfterTheDelay) {
  active = {E::ColorChipBlue};
  texts->ItemsKilled(GameItem::ColorChip, ItemColor::Blue, at, 3, 0.5f);
  // This call and the next have no delay, so a text wrongly made by either would already show at
  // the first check, before the blue one is due.
  texts->ItemsKilled(GameItem::ColorChip, ItemColor::Green, at, 3, 0);  // counts nothing
  texts->ItemsKilled(GameItem::ColorChip, ItemColor::Blue, {}, 3, 0);   // no position
  StepTo(0.48);
  EXPECT_TRUE(Shown().empty());
  StepTo(0.04);
  EXPECT_EQ(Shown(), std::vector<std::string>{"<sprite name=\"ColorChipBlue\">+3"});
}

// One colour-bomb text steps with the bolts and closes after the last step: 1 s after a single
// step, 0.3 s after the last of several; it goes 0.3 s after closing.
TEST_F(EventCountTextsTest, TheColourBombTextStepsWithItsBoltsAndCloses) {
  active = {E::GatherByRainbow};
  // With one bolt the step comes at 0.1 s, closing at 1.1 s and the end at 1.4 s; the checks below
  // fall on both sides of the last two.
  texts->AffectedByRainbow(at, 1);
  engine::Ref<EventCounterText> one = texts->ActiveCounter();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->Shown(), "<sprite name=\"GatherByRainbow\">+1");
  StepTo(1.05);
  EXPECT_FALSE(one->closing);
  StepTo(0.1);  // 1.15 s
  EXPECT_TRUE(one->closing);
  StepTo(0.2);  // 1.35 s
  EXPECT_TRUE(one);
  StepTo(0.15);  // 1.5 s
  EXPECT_FALSE(one);

  // All three calls come before any frame passes, and they share one text that counts up a step at
  // a time instead of jumping to +3.
  for (int i = 0; i < 3; ++i) texts->AffectedByRainbow(at, 1);
  engine::Ref<EventCounterText> many = texts->ActiveCounter();
  ASSERT_TRUE(many);
  EXPECT_NE(many.Get(), one.Get()) << "the next colour bomb makes a new text";
  const std::string steps[] = {"+1", "+2", "+3"};
  // Half a step of offset puts each reading midway between changes, which come at 0.1, 0.2 and 0.3
  // s. Closing is then due at 0.6 s, between the last two checks.
  StepTo(0.05);
  for (const std::string& step : steps) {
    StepTo(0.1);  // 0.15, 0.25, 0.35 s
    EXPECT_EQ(many->Shown(), "<sprite name=\"GatherByRainbow\">" + step);
  }
  StepTo(0.2);  // 0.55 s
  EXPECT_FALSE(many->closing);
  StepTo(0.1);  // 0.65 s
  EXPECT_TRUE(many->closing);
  EXPECT_EQ(Shown().size(), 1u) << "one text for the whole colour bomb";

  // The wait lets the previous text finish, so a counter found afterwards could come only from the
  // new call.
  active.clear();
  StepTo(1);
  texts->AffectedByRainbow(at, 5);
  EXPECT_FALSE(texts->ActiveCounter()) << "no event counts it: no text";
}

class LostEventItemsTest : public EngineTest {
 protected:
  LostEventItems* Show(const std::vector<std::string>& activeEvents, const std::map<std::string, int>& amounts) {
    if (!view) {
      engine::GameObject* go = engine::GameObject::Create("LostEventItems");
      // Inactive before the component is added, so the view is not enabled until both hooks below
      // are set.
      go->SetActive(false);
      view = go->AddComponent<LostEventItems>();
    }
    view->activeEvents = [activeEvents] { return activeEvents; };
    // The amounts are captured by copy, since the hook stays on the view after the caller's map
    // has gone. An id without an entry gives 0.
    view->eventAmount = [amounts](const std::string& id) {
      auto it = amounts.find(id);
      return it == amounts.end() ? 0 : it->second;
    };
    // Switching off first makes the next line a real activation even when the last call left the
    // view visible; otherwise it would change nothing and the new hooks would not be read.
    view->gameObject()->SetActive(false);
    view->gameObject()->SetActive(true);
    return view;
  }
  LostEventItems* view = nullptr;
};

TEST_F(LostEventItemsTest, ShowsTheFirstActiveEventWithSomethingToLose) {
  struct Case {
    const char* what;
    std::vector<std::string> active;
    std::map<std::string, int> amounts;
    std::string shown;  // "" hidden
    std::string amount;
  };
  // The first two rows show that Aerobatics is preferred wherever it stands in the active list,
  // but is passed over when its amount is 0. One view serves all rows, so the third also checks
  // that the icon shown by the second is gone.
  const Case cases[] = {
      {"aerobatics has nothing yet", {"Aerobatics", "AristocratTreasure"}, {{"Aerobatics", 0}, {"AristocratTreasure", 5}},
       "AristocratTreasure", "5"},
      {"aerobatics first", {"AristocratTreasure", "Aerobatics"}, {{"Aerobatics", 2}, {"AristocratTreasure", 5}},
       "Aerobatics", "2"},
      {"counted but not active", {"AristocratTreasure"}, {{"Aerobatics", 2}}, "", "0"},
      {"other events are not shown", {"PinataHoliday"}, {{"PinataHoliday", 9}}, "", "0"},
      {"no events", {}, {}, "", "0"},
  };
  for (const Case& c : cases) {
    Show(c.active, c.amounts);
    EXPECT_EQ(view->Shown(), c.shown) << c.what;
    EXPECT_EQ(view->gameObject()->activeSelf(), !c.shown.empty()) << c.what;
    EXPECT_EQ(view->amountText->GetText(), c.amount) << c.what;
    if (!c.shown.empty()) {
      ASSERT_TRUE(view->eventEntity) << c.what;
      EXPECT_EQ(view->transform()->GetChild(0), view->eventEntity->transform()) << "the icon comes first";
    } else {
      EXPECT_FALSE(view->eventEntity) << c.what;
    }
  }
}

TEST_F(LostEventItemsTest, ShowingAgainReplacesTheIcon) {
  Show({"Aerobatics"}, {{"Aerobatics", 1}});
  engine::Ref<engine::GameObject> first = view->eventEntity;
  Show({"Aerobatics"}, {{"Aerobatics", 3}});
  // A frame passes before the check, so the old icon need not vanish within the call to Show
  // itself.
  Step();
  EXPECT_FALSE(first);
  ASSERT_TRUE(view->eventEntity);
  EXPECT_EQ(view->amountText->GetText(), "3");
  size_t icons = 0;
  // Counts the children whose text starts with a sprite tag, each comparison adding 0 or 1; the
  // amount "3" adds 0. It relies on every child having a Text.
  for (int i = 0; i < view->transform()->childCount(); ++i)
    icons += view->transform()->GetChild(i)->gameObject()->GetComponent<engine::Text>()->GetText().rfind("<sprite", 0) == 0;
  EXPECT_EQ(icons, 1u);
}

}  // namespace

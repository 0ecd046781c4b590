// The start packs' views: the pieces and tilts a pack's picture is laid out from, the reward
// items that show a pack (its picture by reward type, an endless pack's time), and the streak
// mascot's show in the level.
#include <gtest/gtest.h>

#include <climits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/StackBoostersAnimation.h"
#include "level/StartBonusRewardItem.h"
#include "level/StartBonusesService.h"
#include "support/EngineFixture.h"

namespace {

// Indices 0 to 2 each have their own pieces and tilts. The neighbours 3 and -1 and the far end
// INT_MAX must all give no pieces and a zero tilt.
TEST(StartBonusesService, PiecesAndTiltsPerPackAndNothingOutsideTheThree) {
  struct Case {
    int index;
    std::vector<GameItem> pieces;
    std::array<float, 2> tilt;
  } cases[] = {
      {0, {GameItem::LineHorizontal, GameItem::LineVertical}, {-23, 16}},
      {1, {GameItem::BigBomb, GameItem::Bomb}, {-46, 57}},
      {2, {GameItem::MegaBomb}, {0, 0}},
      {3, {}, {0, 0}},
      {-1, {}, {0, 0}},
      {INT_MAX, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartBonusesService::GetStartBonuses(c.index), c.pieces) << c.index;
    // Starting from 99 shows that the call writes both tilts itself, even for an index with no
    // pack. Had it left the array alone, a case expecting zeros would fail.
    std::array<float, 2> tilt{99, 99};
    StartBonusesService::GetStartBonusesRotation(c.index, tilt);
    EXPECT_EQ(tilt, c.tilt) << c.index;
  }
}

class StartBonusViewsTest : public EngineTest {
 protected:
  // Builds the named template and hands back its component of type T. A missing template is only a
  // non-fatal failure here, since a function that returns a value can't use ASSERT. Callers must
  // therefore check for null before using the result.
  template <class T>
  T* Item(const char* name) {
    engine::GameObject* go = engine::Instantiate(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Returns the index of the active picture, or -1 when none is active. With two active it records
  // a failure, goes on and returns the later one.
  static int Shown(const StartBonusRewardItem& item) {
    int shown = -1;
    for (size_t i = 0; i < item.startBonusIcons.size(); ++i)
      if (item.startBonusIcons[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one picture at a time";
        shown = static_cast<int>(i);
      }
    return shown;
  }
};

TEST_F(StartBonusViewsTest, ARewardItemShowsThePicturesOfItsPackAndItsAmount) {
  struct Case {
    RewardType type;
    int amount;
    int icon;
    const char* text;
  } cases[] = {
      {RewardType::StartBonuses1, 1, 0, ""},     {RewardType::StartBonuses1, 3, 0, "x3"},
      {RewardType::StartBonuses2, 2, 1, "x2"},   {RewardType::StartBonuses3, 5, 2, "x5"},
      {RewardType::StartBonusesRandom, 2, 0, "x2"},  // any other type: the first picture
  };
  for (const Case& c : cases) {
    auto* item = Item<StartBonusRewardItem>("StartBonusRewardItem");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->startBonusIcons.size(), 3u);
    // The amount is written only from 2 up in these cases: an amount of 3 reads "x3", while 1
    // leaves the text empty.
    item->Init(RewardData{c.type, c.amount}, 1, 1);
    EXPECT_EQ(Shown(*item), c.icon) << static_cast<int>(c.type);
    EXPECT_EQ(item->text->text, c.text) << static_cast<int>(c.type);
  }
  // The same item used again for another pack shows only that one.
  auto* item = Item<StartBonusRewardItem>("StartBonusRewardItem");
  // The first call lights picture 2 and the second must switch it off again before lighting
  // picture 1. Otherwise Shown would find two active pictures.
  item->Init(RewardData{RewardType::StartBonuses3, 1}, 1, 1);
  item->Init(RewardData{RewardType::StartBonuses2, 1}, 1, 1);
  EXPECT_EQ(Shown(*item), 1);
}

// Units that come to zero are left out. 3600 minutes are 60 hours, so 2 days and 12 hours with no
// minutes, and the space after the hours stays. INT_MAX is 2147483647 minutes: 1491308 days take
// 2147483520 of them, and the remaining 127 are 2 hours and 7 minutes.
TEST_F(StartBonusViewsTest, AnEndlessPackReadsItsAmountAsMinutesOfPlay) {
  struct Case {
    RewardType type;
    int minutes;
    int icon;
    const char* text;
  } cases[] = {
      {RewardType::StartBonuses1Endless, 0, 0, "1minutesString"},  // below 2 counts as one minute
      {RewardType::StartBonuses2Endless, 59, 1, "59minutesString"},
      {RewardType::StartBonuses3Endless, 3600, 2, "2daysString 12hoursString "},
      {RewardType::StartBonuses3Endless, INT_MAX, 2, "1491308daysString 2hoursString 7minutesString"},
  };
  for (const Case& c : cases) {
    auto* item = Item<StartBonusEndlessRewardItem>("StartBonusEndlessRewardItem");
    ASSERT_NE(item, nullptr);
    item->Init(RewardData{c.type, c.minutes}, 1, 1);
    EXPECT_EQ(Shown(*item), c.icon) << c.minutes;
    EXPECT_EQ(item->text->text, c.text) << c.minutes;
  }
  // No reward: the text stays as it was.
  auto* item = Item<StartBonusEndlessRewardItem>("StartBonusEndlessRewardItem");
  // A marker text that formatting a reward would not produce, so any write during Init shows.
  item->text->text = "kept";
  item->Init(std::nullopt, 1, 1);
  EXPECT_EQ(item->text->text, "kept");
}

// Puts the mascot together by hand rather than from a template. Each test sets start, activates
// the dog and then steps the clock to the moments it wants to look at.
class StreakMascotTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dog = engine::GameObject::Create("WinStackDog");
    // Switched off before any component is added, so that no hook of the controller runs until its
    // fields below are filled in and a test activates the object.
    dog->SetActive(false);
    skeleton = dog->AddComponent<engine::SkeletonAnimation>();
    for (const char* clip : {"1_start", "1_end", "3_start_gold", "3_end_gold", "2_start_purpur", "2_end_purpur"})
      skeleton->animations.push_back({clip, 1});
    boosters = engine::GameObject::Create("Boosters", dog->transform())->AddComponent<engine::Image>();
    particles = engine::GameObject::Create("Particles", dog->transform());
    particles->SetActive(false);
    mascot = dog->AddComponent<StackBoostersSpineAnimationController>();
    mascot->skeletonAnimation = skeleton;
    mascot->customMaterials = boosters;
    mascot->particles = particles;
    // Reads the fixture's stack at the time of the call, so a test picks the streak level by
    // assigning stack before it activates the dog.
    mascot->lastWinStack = [this] { return stack; };
  }
  // Steps whole frames until the game time is the given seconds past start. The small slack keeps
  // rounding in the summed frame times from costing an extra frame. Set start first, and ask for
  // rising times, as a moment already passed returns at once.
  void StepTo(double seconds) {
    while (engine::Time::GameTime() < start + seconds - 1e-6) Step();
  }
  engine::GameObject* dog = nullptr;
  engine::SkeletonAnimation* skeleton = nullptr;
  engine::Image* boosters = nullptr;
  engine::GameObject* particles = nullptr;
  StackBoostersSpineAnimationController* mascot = nullptr;
  int stack = 1;
  double start = 0;
};

TEST_F(StreakMascotTest, EachStreakLevelPlaysItsOwnClipsAndOthersNone) {
  struct Case {
    int stack;
    const char *start, *end;
  } cases[] = {{1, "1_start", "1_end"}, {2, "3_start_gold", "3_end_gold"}, {3, "2_start_purpur", "2_end_purpur"},
               {0, "", ""}, {4, "", ""}, {-1, "", ""}};
  for (const Case& c : cases) {
    stack = c.stack;
    // A clip left on the track by the case before could otherwise be read as this one's, which
    // matters most for the levels that expect an empty name.
    skeleton->ClearTracks();
    start = engine::Time::GameTime();
    dog->SetActive(true);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), c.start) << c.stack;
    // One frame past the full second, so the change of clip has happened even if the frame nearest
    // to it falls slightly short.
    StepTo(2 + 1.0 / 60);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), c.end) << c.stack;
    StepTo(3 + 1.0 / 60);
    // Fatal, because the next case reuses this dog: SetActive(true) starts a new show only if the
    // last one has switched the object off.
    ASSERT_FALSE(dog->activeSelf()) << c.stack;
  }
}

TEST_F(StreakMascotTest, ThePiecesFadeFromTheSecondSecondTheSparklesLightAndTheMascotLeavesAtThree) {
  start = engine::Time::GameTime();
  dog->SetActive(true);
  StepTo(1 - 2.0 / 60);
  EXPECT_FALSE(particles->activeSelf());
  EXPECT_FLOAT_EQ(boosters->color.a, 1);
  StepTo(1 + 2.0 / 60);
  EXPECT_TRUE(particles->activeSelf());
  // The fade starts at 1 s and lasts 0.8 s, so 1.4 s is its midpoint. The wide bounds allow for a
  // frame more or less, and by 1.9 s the fade is over.
  StepTo(1.4);
  EXPECT_GT(boosters->color.a, 0.3f);
  EXPECT_LT(boosters->color.a, 0.7f) << "halfway through the 0.8 s fade";
  StepTo(1.9);
  EXPECT_FLOAT_EQ(boosters->color.a, 0);
  EXPECT_TRUE(dog->activeSelf());
  StepTo(3 + 1.0 / 60);
  EXPECT_FALSE(dog->activeSelf());

  // Shown again (the next field part): the pieces are back and the show starts over.
  start = engine::Time::GameTime();
  dog->SetActive(true);
  // Checked without a step in between, so activation itself must restore the pieces and put out
  // the sparkles.
  EXPECT_FLOAT_EQ(boosters->color.a, 1);
  EXPECT_FALSE(particles->activeSelf());
  // The show's time has to count from this activation. Counted from the first one, 3 s would long
  // be over and the dog already gone.
  StepTo(2.9);
  EXPECT_TRUE(dog->activeSelf());
}

}  // namespace

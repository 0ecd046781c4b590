/*
 * Plays named animations on a skeleton component frame by frame and checks when their start and
 * complete events fire. The fixture gives one object four clips of known length and logs the
 * component's events with their frame numbers. An entry set on a track starts in the next frame at
 * time 0, so a 0.5 s clip begun at frame 1 completes at frame 31, not 30. The tests build on that
 * count for loops, queued entries, delays and time scales.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class Skeletons : public EngineTest {
 protected:
  std::vector<std::string> log;
  // Points at a component owned by its game object. One test destroys that object, after which
  // this must not be used.
  SkeletonAnimation* sk = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    sk = GameObject::Create("bush")->AddComponent<SkeletonAnimation>();
    sk->animations = {{"Idle", 0.5f}, {"Hit", 0.5f}, {"Grow", 1.0f}, {"Blink", 0}};
    // These handlers are added before those of any test, so among the component's own handlers
    // they run first.
    sk->onStart.Add([this](TrackEntry& e) { Note("start:" + e.animationName()); });
    sk->onComplete.Add([this](TrackEntry& e) { Note("complete:" + e.animationName()); });
  }
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::FrameCount())); }
};

TEST_F(Skeletons, StartThenCompleteOnceAfterTheDuration) {
  auto e = sk->SetAnimation(0, "Hit", false);
  ASSERT_TRUE(e);
  EXPECT_EQ(sk->CurrentAnimationName(), "Hit");
  // The entry is already current here, but its start event waits for the next step.
  EXPECT_FALSE(e->started());
  Step(100);
  EXPECT_EQ(log, (std::vector<std::string>{"start:Hit@1", "complete:Hit@31"}));
  EXPECT_EQ(sk->CurrentAnimationName(), "Hit");  // holds its last pose
  EXPECT_TRUE(e->IsComplete());
  EXPECT_EQ(e->completeCount(), 1);
}

TEST_F(Skeletons, AHandlerThatThrowsAnythingIsLoggedAndTheOthersStillRun) {
  LogCapture capture(false);
  auto e = sk->SetAnimation(0, "Hit", false);
  // An int is thrown, not a std::exception, so a catch for standard exceptions alone would let it
  // through.
  e->onComplete.Add([](TrackEntry&) { throw 7; });
  e->onComplete.Add([this](TrackEntry&) { Note("entry complete"); });
  sk->onStart.Add([](TrackEntry&) { throw 8; });
  EXPECT_NO_THROW(Step(40));
  EXPECT_EQ(log, (std::vector<std::string>{"start:Hit@1", "entry complete@31", "complete:Hit@31"}));
  EXPECT_TRUE(capture.Contains("SkeletonAnimation.TrackEntry.onComplete on 'bush'"));
  EXPECT_TRUE(capture.Contains("SkeletonAnimation.onStart on 'bush'"));
}

TEST_F(Skeletons, ALoopCompletesEveryDuration) {
  sk->SetAnimation(0, "Idle", true);
  Step(91);
  // Successive completions are 30 frames apart, and the start event does not repeat with each
  // loop.
  EXPECT_EQ(log, (std::vector<std::string>{"start:Idle@1", "complete:Idle@31", "complete:Idle@61", "complete:Idle@91"}));
  // A clip of no length completes once, as it starts.
  log.clear();
  sk->SetAnimation(1, "Blink", true);
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"start:Blink@92", "complete:Blink@92"}));
}

TEST_F(Skeletons, QueuedAnimationsFollowTheEndOfThePreviousOne) {
  sk->SetAnimation(0, "Hit", false);
  auto idle = sk->AddAnimation(0, "Idle", true, 0);
  // A delay of 0 is resolved on the call to the length of the entry before it, here Hit's 0.5 s.
  EXPECT_FLOAT_EQ(idle->delay(), 0.5f);
  Step(61);
  EXPECT_EQ(sk->CurrentAnimationName(), "Idle");
  EXPECT_EQ(log, (std::vector<std::string>{"start:Hit@1", "complete:Hit@31", "start:Idle@31", "complete:Idle@61"}));

  // After a looping entry: at the end of the loop under way.
  log.clear();
  Step(9);  // Idle is 39/60 s in
  // At 39/60 s Idle is in its second loop, which ends at 60/60 s. That is 21 frames after frame
  // 70, hence frame 91.
  sk->AddAnimation(0, "Grow", false, 0);
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"complete:Idle@91", "start:Grow@91"}));
}

TEST_F(Skeletons, APositiveDelayCountsOnThePreviousEntrysTime) {
  sk->SetAnimation(0, "Grow", false);
  sk->AddAnimation(0, "Hit", false, 0.2f);
  Step(50);
  // 0.2 s is 12 frames after Grow's start at frame 1. Hit cuts Grow off there, so Grow never
  // reports completion.
  EXPECT_EQ(log, (std::vector<std::string>{"start:Grow@1", "start:Hit@13", "complete:Hit@43"}));

  // On an empty track the entry waits for its delay.
  log.clear();
  auto e = sk->AddAnimation(2, "Idle", false, 0.1f);
  // The waiting entry counts as the track's current animation even before it starts. It is added
  // at frame 50 and starts 6 frames later.
  EXPECT_EQ(sk->CurrentAnimationName(2), "Idle");
  Step(40);
  EXPECT_EQ(log, (std::vector<std::string>{"start:Idle@56", "complete:Idle@86"}));
}

TEST_F(Skeletons, EntryHandlersComeFirstAndCanBeRemoved) {
  auto e = sk->SetAnimation(0, "Idle", true);
  uint64_t id = e->onComplete.Add([this](TrackEntry&) { Note("entry"); });
  Step(31);
  EXPECT_TRUE(e->onComplete.Remove(id));
  // An id works once; removing it again reports false.
  EXPECT_FALSE(e->onComplete.Remove(id));
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"start:Idle@1", "entry@31", "complete:Idle@31", "complete:Idle@61"}));
}

TEST_F(Skeletons, AHandlerMayReplaceTheAnimation) {
  auto idle = sk->SetAnimation(0, "Idle", true);
  // Entry handlers run before the component's, so the swap happens before "complete:Idle" could be
  // logged, and that line is missing below.
  idle->onComplete.Add([this](TrackEntry&) { sk->SetAnimation(0, "Hit", false); });
  Step(100);
  // The replaced loop gets no further events; the new entry starts in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"start:Idle@1", "start:Hit@31", "complete:Hit@61"}));
  // The replaced entry can still be read through the handle and keeps the completion it had
  // counted.
  EXPECT_EQ(idle->completeCount(), 1);

  sk->SetAnimation(0, "Idle", true)->onComplete.Add([this](TrackEntry&) { Destroy(sk->gameObject()); });
  Step(100);  // destroyed inside its own event: nothing more, no crash
}

TEST_F(Skeletons, TimeScalesSpeedUpAndSlowDown) {
  sk->timeScale = 2;
  sk->SetAnimation(0, "Hit", false);
  // At double speed 15 frames after the start cover 15 * 2 / 60 = 0.5 s, so the clip that starts
  // at frame 1 ends at frame 16.
  Step(16);
  EXPECT_EQ(log.back(), "complete:Hit@16");
  sk->timeScale = 1;
  auto e = sk->SetAnimation(0, "Hit", false);
  e->timeScale = 0.5f;
  // The new entry starts at frame 17 and needs 60 frames at half speed, which ends it at frame 77.
  Step(61);
  EXPECT_EQ(log.back(), "complete:Hit@77");

  sk->SetEnabled(false);
  sk->SetAnimation(0, "Grow", false);
  Step(100);
  // A disabled component accepts the entry but does not advance it, so it never starts.
  EXPECT_FALSE(sk->GetCurrent(0)->started());
}

TEST_F(Skeletons, SetUpFromATemplateWithSkinsAndAlpha) {
  auto t = Template::FromText(R"({"name": "Box", "components": [{"type": "SkeletonAnimation",
      "animations": [{"name": "Idle", "duration": 1}, {"name": "Swap", "duration": 0.25}],
      "skins": ["Box_1", "Box_2"], "skin": "Box_1", "animationName": "Idle", "loop": true,
      "timeScale": 1.5, "color": [1, 1, 1, 0.5]}]})",
                              "box.json");
  auto* box = Instantiate(*t)->GetComponent<SkeletonAnimation>();
  ASSERT_NE(box, nullptr);
  // No SetAnimation call was made: the template's animationName and loop fields set up the entry
  // on track 0.
  EXPECT_EQ(box->CurrentAnimationName(), "Idle");
  EXPECT_TRUE(box->GetCurrent(0)->loop);
  EXPECT_FLOAT_EQ(box->AnimationDuration("Swap"), 0.25f);
  EXPECT_FLOAT_EQ(box->alpha(), 0.5f);

  LogCapture capture(false);
  EXPECT_TRUE(box->SetSkin("Box_2"));
  // An unknown skin is refused and leaves the current one in place, as an unknown animation does
  // below.
  EXPECT_FALSE(box->SetSkin("Box_9"));
  EXPECT_EQ(box->skin, "Box_2");
  EXPECT_EQ(box->SetAnimation(0, "Dance", false), nullptr);
  EXPECT_TRUE(capture.Contains("no animation named 'Dance'"));
  EXPECT_EQ(box->CurrentAnimationName(), "Idle");

  Tweens::Fade(box, 0, 0.5f);
  Step(30);
  EXPECT_EQ(box->alpha(), 0);
  // The first of the 30 frames starts the entry at time 0, so 29 frames count, each scaled by the
  // template's 1.5. The fade does not disturb playback.
  EXPECT_NEAR(box->GetCurrent(0)->trackTime(), 29 * 1.5f / 60, 1e-4);
}

}  // namespace

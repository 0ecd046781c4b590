/*
 * Drives tween sequences frame by frame and compares the exact order and frame number of their
 * callbacks. The fixture attaches logging handlers to tweens and sequences, and each handler
 * appends "name.event@frame" to one shared log. A frame lasts 1/60 s here, so a time on the
 * timeline becomes a frame by multiplying by 60: 0.35 s is frame 21. The expected lists therefore
 * depend on the durations, on the number of steps and on the order in which items were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class Sequences : public EngineTest {
 protected:
  std::vector<std::string> log;
  // The frame number is read when the callback fires, so one list comparison checks both order and
  // timing.
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::FrameCount())); }
  template <class H>
  H Watch(H t, const std::string& name) {
    // The handle is taken by value, yet the handlers land on the tween it refers to. Returning the
    // same type H lets a watched Sequence still be used as a Sequence.
    t.OnStart([this, name] { Note(name + ".start"); })
        .OnComplete([this, name] { Note(name + ".complete"); })
        .OnKill([this, name] { Note(name + ".kill"); });
    return t;
  }
  // With no setter the tween writes nothing, so only its timing and callbacks are under test.
  Tween Timer(const std::string& name, float seconds) { return Watch(Tweens::Custom(seconds, nullptr), name); }
  std::function<void()> Call(const std::string& name) {
    return [this, name] { Note(name); };
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(Sequences, AppendJoinIntervalAndCallbackRunInTimelineOrder) {
  Sequence s = Watch(Tweens::CreateSequence(), "S");
  s.Append(Timer("A", 0.25f)).Join(Timer("B", 0.1f)).AppendInterval(0.1f).AppendCallback(Call("cb")).Append(Timer("C", 0.25f));
  // B runs alongside A and ends earlier, so it adds nothing: 0.25 for A, 0.1 for the interval and
  // 0.25 for C.
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
  Step(40);
  // Nested tweens are killed with the whole sequence, not as each one completes. B completes at
  // frame 6 but its kill waits for frame 36, after A's, because kills follow the order added.
  EXPECT_EQ(log, (std::vector<std::string>{"S.start@1", "A.start@1", "B.start@1", "B.complete@6", "A.complete@15",
                                           "cb@21", "C.start@21", "C.complete@36", "S.complete@36", "A.kill@36",
                                           "B.kill@36", "C.kill@36", "S.kill@36"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, InsertPlacesAtATimeAndTiesKeepTheOrderAdded) {
  float v = -1;
  Sequence s = Tweens::CreateSequence();
  s.Append(Timer("A", 0.25f))
      .Insert(0.5f, Watch(Tweens::To(0.0f, 1.0f, 0.2f, [&](float x) { v = x; }).SetEase(Ease::Linear), "X"))
      .InsertCallback(0.1f, Call("first"))
      .InsertCallback(0.1f, Call("second"));
  // X sets the end at 0.5 + 0.2. The gap between A's end at 0.25 and X's start at 0.5 stays empty.
  EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
  Step(29);
  EXPECT_EQ(v, -1);  // X has not been reached: its target keeps its value
  Step();
  EXPECT_NEAR(v, 0, 1e-5);
  Step(12);
  EXPECT_EQ(v, 1);
  // Both callbacks sit at 0.1 s, which is frame 6, and the one added first runs first. They were
  // added after X but run before it, since time decides before order added.
  EXPECT_EQ(log, (std::vector<std::string>{"A.start@1", "first@6", "second@6", "A.complete@15", "X.start@30",
                                           "X.complete@42", "A.kill@42", "X.kill@42"}));
}

TEST_F(Sequences, NestedDelaysAndValuesFollowTheTimeline) {
  float a = -1, b = -1;
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::To(0.0f, 1.0f, 0.25f, [&](float x) { a = x; }).SetEase(Ease::Linear))
      .Append(Tweens::To(0.0f, 1.0f, 0.25f, [&](float x) { b = x; }).SetEase(Ease::Linear).SetDelay(0.1f));
  // The nested delay takes up room on the timeline: 0.25 + 0.1 + 0.25.
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
  Step(20);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -1);  // in its delay from 0.25 to 0.35
  Step(2);             // frame 22: 1/60 s after 0.35
  // 1/60 s into a run of 0.25 s is 1/15 of the way.
  EXPECT_NEAR(b, 1.0f / 15, 1e-4);
  Step(14);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, RestartLoopsRewindAndReplayEachPass) {
  float v = -1;
  Sequence s = Watch(Tweens::CreateSequence(), "S").SetLoops(2);
  s.Append(Watch(Tweens::To(0.0f, 1.0f, 0.25f, [&](float x) { v = x; }).SetEase(Ease::Linear), "V"))
      .AppendCallback(Call("cb"));
  Step(14);
  EXPECT_NEAR(v, 14.0f / 15, 1e-4);
  Step();  // frame 15: the first pass ends and the second begins
  EXPECT_NEAR(v, 0, 1e-4);
  Step(15);
  EXPECT_EQ(v, 1);
  // V starts and completes again in the second pass, while S reports its own start and completion
  // once for both loops. Frame 15 holds the end of one pass, its callback and the start of the
  // next, in that order.
  EXPECT_EQ(log, (std::vector<std::string>{"S.start@1", "V.start@1", "V.complete@15", "cb@15", "V.start@15",
                                           "V.complete@30", "cb@30", "S.complete@30", "V.kill@30", "S.kill@30"}));
}

TEST_F(Sequences, YoyoPlaysBackwardsWithValuesOnly) {
  float v = -1;
  Sequence s = Watch(Tweens::CreateSequence(), "S").SetLoops(2, LoopType::Yoyo);
  s.Append(Watch(Tweens::To(0.0f, 1.0f, 0.25f, [&](float x) { v = x; }).SetEase(Ease::Linear), "V"))
      .AppendCallback(Call("cb"));
  Step(15);
  EXPECT_NEAR(v, 1, 1e-4);
  Step(5);
  // Five frames into the way back, so 15 - 5 = 10 of the 15 frames remain.
  EXPECT_NEAR(v, 10.0f / 15, 1e-4);
  Step(10);
  EXPECT_EQ(v, 0);
  // Between frames 15 and 30 nothing is logged: on the way back neither V's start or completion
  // nor "cb" fires again.
  EXPECT_EQ(log, (std::vector<std::string>{"S.start@1", "V.start@1", "V.complete@15", "cb@15", "S.complete@30",
                                           "V.kill@30", "S.kill@30"}));
}

TEST_F(Sequences, ANestedTweenOfADestroyedTargetDropsOutAndTheRestGoesOn) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  Sequence s = Watch(Tweens::CreateSequence(), "S");
  s.Append(Watch(Tweens::LocalMove(first->transform(), {1, 0, 0}, 0.25f), "A"))
      .Append(Watch(Tweens::LocalMove(second->transform(), {2, 0, 0}, 0.25f), "B"));
  Step(5);
  // Frame 5 is a third of the way through A, so its target goes while A is running.
  Destroy(first);
  Step(40);
  EXPECT_EQ(second->transform()->localPosition.x, 2);
  // A gets neither a completion nor a kill, but its time on the timeline is kept: B still starts
  // at 0.25 s, frame 15, not at frame 5.
  EXPECT_EQ(log, (std::vector<std::string>{"S.start@1", "A.start@1", "B.start@15", "B.complete@30", "S.complete@30",
                                           "B.kill@30", "S.kill@30"}));
}

TEST_F(Sequences, ASequenceDiesSilentlyWithItsLink) {
  GameObject* owner = GameObject::Create("owner");
  Sequence s = Watch(Tweens::CreateSequence(), "S").SetLink(owner);
  s.Append(Timer("A", 0.25f)).AppendCallback(Call("cb")).Append(Timer("B", 0.25f));
  Step(5);
  Destroy(owner);
  // Checked before any further step, because the sequence must end during Destroy itself.
  EXPECT_FALSE(s.IsActive());
  Step(60);
  EXPECT_EQ(log, (std::vector<std::string>{"S.start@1", "A.start@1"}));
}

TEST_F(Sequences, CompletingASequencePlaysTheRestAtOnceInOrder) {
  Sequence s = Watch(Tweens::CreateSequence(), "S");
  s.Append(Timer("A", 0.25f)).AppendCallback(Call("cb")).Append(Timer("B", 0.25f));
  Step(3);
  s.Kill(true);
  // Everything carries frame 3: the remaining items run inside the Kill call, including B's start,
  // which was still ahead.
  EXPECT_EQ(log, (std::vector<std::string>{"S.start@1", "A.start@1", "A.complete@3", "cb@3", "B.start@3",
                                           "B.complete@3", "S.complete@3", "A.kill@3", "B.kill@3", "S.kill@3"}));
}

TEST_F(Sequences, KillingTheSequenceFromANestedCallbackStopsIt) {
  Sequence s = Watch(Tweens::CreateSequence(), "S");
  Tween a = Timer("A", 0.25f);
  // This replaces the completion handler that Timer attached, so it has to write the "A.complete"
  // entry itself.
  a.OnComplete([&] {
    Note("A.complete");
    s.Kill();
  });
  s.Append(a).AppendCallback(Call("cb")).Append(Timer("B", 0.25f));
  Step(60);
  // B is killed without ever having started, and "cb" is skipped although it lies at the same
  // moment as A's end.
  EXPECT_EQ(log, (std::vector<std::string>{"S.start@1", "A.start@1", "A.complete@15", "A.kill@15", "B.kill@15",
                                           "S.kill@15"}));
}

TEST_F(Sequences, SequencesNestAndRefuseChangesOnceStarted) {
  Sequence inner = Watch(Tweens::CreateSequence(), "I");
  inner.Append(Timer("Y", 0.25f)).AppendCallback(Call("icb"));
  Sequence outer = Watch(Tweens::CreateSequence(), "O");
  outer.Append(inner).Append(Timer("X", 0.1f));
  Step(2);
  LogCapture capture(false);
  // The sequence started at frame 1, so this is refused with a log message, and "late" is absent
  // from the final list.
  outer.AppendCallback(Call("late"));
  EXPECT_TRUE(capture.Contains("can't be changed once it has started"));
  Tween started = Tweens::Custom(1, nullptr);
  // A tween does not start on creation. This step starts it, which is what makes the Append below
  // fail.
  Step();
  Sequence other = Tweens::CreateSequence();
  other.Append(started);
  EXPECT_TRUE(capture.Contains("has started or already belongs to a sequence"));
  Step(30);
  // The inner sequence takes 0.25 s of the outer one, so X runs from frame 15 to 21. Kills go
  // depth first: Y before I, then X, then O.
  EXPECT_EQ(log, (std::vector<std::string>{"O.start@1", "I.start@1", "Y.start@1", "Y.complete@15", "icb@15",
                                           "I.complete@15", "X.start@15", "X.complete@21", "O.complete@21",
                                           "Y.kill@21", "I.kill@21", "X.kill@21", "O.kill@21"}));
}

}  // namespace

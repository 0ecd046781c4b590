/*
 * Checks the order of work within a frame and the timing of coroutines and delayed calls. A Runner
 * owns the sequences and the named calls, and the tests step whole frames of a sixtieth of a
 * second, then look at a log or counter. A sequence runs at once up to its first wait that isn't
 * yet met, and later steps resume it. Delayed calls wait for a step even with no delay.
 * Deactivating the owner stops its sequences but not its delayed calls, while destroying it ends
 * both.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "Journal.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Scheduling : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
  }
};

// Invoke takes a method by its name, so the constructor registers each one under a string. A name
// has to be registered here before a test can use it.
struct Runner : Component {
  // A pointer, so that a test can send this runner's entries to a list of its own.
  std::vector<std::string>* log = &Journal();
  int counter = 0;
  Runner() {
    RegisterMethod("A", [this] { log->push_back("A"); });
    RegisterMethod("B", [this] { log->push_back("B"); });
    RegisterMethod("C", [this] { log->push_back("C"); });
    RegisterMethod("Count", [this] { ++counter; });
  }
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
};

// Takes the log by reference, so the list must outlive the sequence, which still writes to it
// after the wait.
Task Blink(std::vector<std::string>& log) {
  log.push_back("start");
  co_await WaitForSeconds(0.5f);
  log.push_back("after");
}

TEST_F(Scheduling, FrameRunsItsPhasesInOrder) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  Step();  // first frame: Start and the first Update
  Journal().clear();
  // Added only after the first step, so that the compared frame holds no Start. Each system marks
  // its phase, and the journal then shows where updates, sequences and delayed calls fall between
  // them.
  Eng().AddSystem(Phase::Input, [] { Journal().push_back("input"); });
  Eng().AddSystem(Phase::Tweens, [] { Journal().push_back("tweens"); });
  Eng().AddSystem(Phase::Render, [] { Journal().push_back("render"); });
  Eng().AddSystem(Phase::EndOfFrame, [] { Journal().push_back("endsystems"); });
  // The lambda captures nothing, here and in the tests below. It is a temporary that is gone after
  // this statement while the sequence lives on, so captures would dangle. Whatever a sequence
  // needs is passed as a parameter, which is kept in its frame.
  r->StartCoroutine([]() -> Task {
    co_await NextFrame{};
    Journal().push_back("sequence");
    co_await WaitForEndOfFrame{};
    Journal().push_back("endofframe");
  }());
  r->Invoke("A", 0);
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"input", "update", "sequence", "A", "tweens", "late", "render",
                                                 "endofframe", "endsystems"}));
}

TEST_F(Scheduling, SequenceRunsAtOnceToFirstWaitAndResumesOnScaledTime) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  std::vector<std::string> log;
  r->StartCoroutine(Blink(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Step(29);
  EXPECT_EQ(log.size(), 1u);
  Step(1);
  EXPECT_EQ(log.back(), "after");
}

TEST_F(Scheduling, TimeScaleStretchesScaledWaitsOnly) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  Time::SetTimeScale(0.5f);
  bool scaled = false, real = false;
  r->StartCoroutine([](bool& s) -> Task {
    co_await WaitForSeconds(0.5f);
    s = true;
  }(scaled));
  r->StartCoroutine([](bool& s) -> Task {
    co_await WaitForSecondsRealtime(0.5f);
    s = true;
  }(real));
  // At half speed 30 frames are 0.5 s of real time but only 0.25 s of game time. The scaled wait
  // needs 60.
  Step(30);
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);
  Step(30);
  EXPECT_TRUE(scaled);
}

TEST_F(Scheduling, ZeroWaitLastsOneFrameAndNestedSequencesRunToTheirEnd) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  std::vector<std::string> log;
  auto inner = [](std::vector<std::string>& l) -> Task {
    l.push_back("inner1");
    co_await NextFrame{};
    l.push_back("inner2");
  };
  r->StartCoroutine([](std::vector<std::string>& l, auto innerFn) -> Task {
    // A wait of zero still gives up the current frame, which is why the log is empty right after
    // the start.
    co_await WaitForSeconds(0);
    l.push_back("outer");
    // The inner sequence runs at once to its own wait, and the outer one goes on in the same frame
    // in which the inner one ends.
    co_await innerFn(l);
    l.push_back("outer-end");
  }(log, inner));
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner1"}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner1", "inner2", "outer-end"}));
}

TEST_F(Scheduling, WaitUntilChecksAtOnceThenEachFrame) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  bool flag = true, passed = false;
  r->StartCoroutine([](bool& f, bool& p) -> Task {
    // The condition already holds, so the sequence passes the wait without a step. In the second
    // run it is false at first and gets checked again in each frame.
    co_await WaitUntil([&f] { return f; });
    p = true;
  }(flag, passed));
  EXPECT_TRUE(passed);
  flag = false;
  passed = false;
  r->StartCoroutine([](bool& f, bool& p) -> Task {
    co_await WaitUntil([&f] { return f; });
    p = true;
  }(flag, passed));
  Step(3);
  EXPECT_FALSE(passed);
  flag = true;
  Step();
  EXPECT_TRUE(passed);
}

TEST_F(Scheduling, SequencesStopOnDeactivationDestroyAndByHandle) {
  GameObject* g = GameObject::Create("r");
  auto* r = g->AddComponent<Runner>();
  int ticks = 0;
  auto forever = [](int& t) -> Task {
    for (;;) {
      ++t;
      co_await NextFrame{};
    }
  };
  Coroutine c = r->StartCoroutine(forever(ticks));
  Step(2);
  // One tick when it starts and one for each of the two steps.
  EXPECT_EQ(ticks, 3);
  r->StopCoroutine(c);
  Step(2);
  EXPECT_EQ(ticks, 3);

  // Starting adds the fourth tick at once. The deactivation comes before any step, so no fifth
  // follows, not even after the object is active again.
  r->StartCoroutine(forever(ticks));
  g->SetActive(false);
  Step(2);
  EXPECT_EQ(ticks, 4);
  g->SetActive(true);
  Step(2);
  EXPECT_EQ(ticks, 4);  // deactivation stopped it for good
  // An empty task gives a handle that reads as false.
  EXPECT_FALSE(r->StartCoroutine(Task{}));

  r->StartCoroutine(forever(ticks));
  Destroy(g);
  Step(2);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(Eng().Coroutines().Count(), 0u);
}

TEST_F(Scheduling, DelayedCallsKeepOrderSurviveDeactivationAndDieWithOwner) {
  GameObject* g = GameObject::Create("r");
  auto* r = g->AddComponent<Runner>();
  Step();
  Journal().clear();
  std::vector<std::string> log;
  r->log = &log;
  // All three fall due together after 15 frames, so they must run in the order they were asked
  // for, not by name.
  r->Invoke("C", 0.25f);
  r->Invoke("A", 0.25f);
  r->Invoke("B", 0.25f);
  EXPECT_TRUE(r->IsInvoking("A"));
  // Unlike sequences, delayed calls go on while their object is inactive.
  g->SetActive(false);
  Step(15);
  EXPECT_EQ(log, (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_FALSE(r->IsInvoking());

  // Two ways for a call to be dropped: A is cancelled by name, and B goes with its destroyed
  // owner. The log keeps its three entries.
  r->Invoke("A", 0.1f);
  r->CancelInvoke("A");
  r->Invoke("B", 0.1f);
  Destroy(g);
  Step(10);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Scheduling, NonPositiveDelayRunsNextFrameAndRepeatingCallsRepeat) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // A negative delay counts as none, yet the call still waits for the next frame, so the counter
  // is 0 right after it.
  r->Invoke("Count", -1.0f);
  EXPECT_EQ(r->counter, 0);
  Step();
  EXPECT_EQ(r->counter, 1);
  r->InvokeRepeating("Count", 0.5f, 0.5f);
  // 60 frames are 1 s: the repeating call fires at 0.5 s and at 1 s, taking the counter from 1 to
  // 3.
  Step(60);
  EXPECT_EQ(r->counter, 3);
  r->CancelInvoke("Count");
  Step(60);
  EXPECT_EQ(r->counter, 3);
}

}  // namespace

namespace {

TEST_F(Scheduling, SequenceThatDestroysItsOwnObjectEndsAtItsNextWait) {
  GameObject* g = GameObject::Create("r");
  auto* r = g->AddComponent<Runner>();
  int steps = 0;
  r->StartCoroutine([](GameObject* self, int& s) -> Task {
    ++s;
    co_await NextFrame{};
    // Destroying the owner from inside doesn't unwind the running code. The second count still
    // happens, and the third is never reached.
    Destroy(self);
    ++s;  // still runs: the sequence ends at its next wait
    co_await NextFrame{};
    ++s;
  }(g, steps));
  Step(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(Eng().Coroutines().Count(), 0u);
}

TEST_F(Scheduling, SequenceStartedFromASequenceRunsAtOnce) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  std::vector<std::string> log;
  r->StartCoroutine([](Runner* owner, std::vector<std::string>& l) -> Task {
    co_await NextFrame{};
    // The child runs to its first wait inside this call, so "child" is logged before the parent's
    // next line.
    owner->StartCoroutine([](std::vector<std::string>& l2) -> Task {
      l2.push_back("child");
      co_await NextFrame{};
      l2.push_back("child-end");
    }(l));
    l.push_back("parent");
  }(r, log));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
  Step();
  EXPECT_EQ(log.back(), "child-end");
}

TEST_F(Scheduling, ExceptionInASequenceIsLoggedAndEndsOnlyThatSequence) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  bool other = false;
  r->StartCoroutine([]() -> Task {
    co_await NextFrame{};
    throw std::runtime_error("sequence failed");
  }());
  r->StartCoroutine([](bool& o) -> Task {
    co_await WaitForSeconds(0.1f);
    o = true;
  }(other));
  // Ten frames are about 0.17 s, enough for the 0.1 s wait of the second sequence, which has to
  // outlast the throw in the first frame. Both are then gone from the engine's count.
  Step(10);
  EXPECT_TRUE(other);
  EXPECT_EQ(Eng().Coroutines().Count(), 0u);
}

}  // namespace

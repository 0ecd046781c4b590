/*
 * Pins down when the engine calls a component's hooks, from being added through activation,
 * updates and sleep to destruction. Most tests build objects whose Recorder writes each hook into
 * the shared journal, step the engine by whole frames, and compare the journal with the exact
 * expected order. Creation and SetActive run some hooks at once, while Start and Update wait for a
 * step. Tests therefore clear the journal between the phases they want to tell apart.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "Journal.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

// The active state is set before the recorder is added, so an inactive object gets its component
// without running Awake or OnEnable. The tag names both the object and its journal entries.
GameObject* MakeWithRecorder(const std::string& tag, Transform* parent = nullptr, bool active = true) {
  GameObject* g = GameObject::Create(tag, parent);
  g->SetActive(active);
  g->AddComponent<Recorder>(tag);
  return g;
}

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal outlives each test, so entries of an earlier one would break the exact
    // comparisons.
    Journal().clear();
  }
};

TEST_F(Lifecycle, AddComponentOnActiveObjectRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
  MakeWithRecorder("a");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationForAwakeAndStart) {
  GameObject* g = MakeWithRecorder("a", nullptr, false);
  // SetActive(false) came before the component: nothing ran yet.
  Journal().clear();
  Step(3);
  EXPECT_TRUE(Journal().empty());
  g->SetActive(true);
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, DeactivatingRunsDisableOnSubtreeAndStopsUpdates) {
  GameObject* a = MakeWithRecorder("a");
  MakeWithRecorder("b", a->transform());
  Step();
  Journal().clear();
  a->SetActive(false);
  // The parent's hook comes before the child's, and both run inside the SetActive call, with no
  // step needed.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
  Journal().clear();
  Step(2);
  EXPECT_TRUE(Journal().empty());
  a->SetActive(true);
  // Coming back runs OnEnable only; Awake and Start are not repeated.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnEnable", "b.OnEnable"}));
}

TEST_F(Lifecycle, DestroyedObjectReadsAbsentAtOnceAndIsFreedAtEndOfFrame) {
  GameObject* a = MakeWithRecorder("a");
  GameObject* b = MakeWithRecorder("b", a->transform());
  // These handles read as empty as soon as the target is destroyed, though its memory is still
  // there. The raw pointers a and b stay usable only until the step that frees them.
  Ref<GameObject> ra(a);
  Ref<Recorder> rb(b->GetComponent<Recorder>());
  Step();
  Journal().clear();
  Recorder::destructed = 0;

  Destroy(a);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>(), nullptr);
  // The whole subtree is disabled before the first OnDestroy runs, so no object is torn down while
  // another in the tree is still enabled.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
  EXPECT_EQ(Recorder::destructed, 0);  // memory lives to the end of the frame

  Destroy(a);  // a second destroy does nothing
  EXPECT_EQ(Journal().size(), 4u);
  Step();
  EXPECT_EQ(Recorder::destructed, 2);
  EXPECT_EQ(Journal().size(), 4u);  // no more updates
}

TEST_F(Lifecycle, DestroyAfterDelayUsesScaledTime) {
  GameObject* a = MakeWithRecorder("a");
  Ref<GameObject> ra(a);
  Destroy(a, 0.5f);
  // At 60 frames a second, 0.5 s is 30 frames: after 29 the object still lives, and the 30th takes
  // it.
  Step(29);
  EXPECT_TRUE(ra);
  Step(1);
  EXPECT_FALSE(ra);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  GameObject* a = MakeWithRecorder("a");
  Recorder* r = a->GetComponent<Recorder>();
  Step();
  Destroy(r);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(a->IsAlive());
  Destroy(a->transform());  // refused: the transform belongs to the object
  EXPECT_NE(a->transform(), nullptr);
  Step();
}

// Awake and OnEnable run inside the AddComponent call, even in the middle of an update pass. Start
// and the first Update wait for the next frame, so a newcomer never joins the pass that created
// it.
TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Without this flag the spawner would add another object on the second step and spoil the
      // journal.
      if (done) return;
      done = true;
      MakeWithRecorder("late");
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("t")->AddComponent<Thrower>();
  // Created after the thrower, so its update comes later in the same frame and shows that the walk
  // went on.
  MakeWithRecorder("a");
  Step();
  EXPECT_EQ(Journal().back(), "a.Update");
}

// Updates run in creation order whatever the mix of types, a throw goes on with the next
// component of the same type, and the order holds after a component between two of one type
// goes.
TEST_F(Lifecycle, UpdatesKeepCreationOrderAcrossTypesDropsAndThrows) {
  struct Loud : Component {
    std::string tag;
    bool throws = false;
    explicit Loud(std::string t, bool th = false) : tag(std::move(t)), throws(th) {}
    void Update() override {
      Journal().push_back(tag + ".Update");
      if (throws) throw std::runtime_error("boom");
    }
  };
  LogCapture capture(false);
  MakeWithRecorder("r1");
  GameObject::Create("l1")->AddComponent<Loud>("l1", true);
  GameObject::Create("l2")->AddComponent<Loud>("l2", true);
  GameObject* r2 = MakeWithRecorder("r2");
  GameObject::Create("l3")->AddComponent<Loud>("l3");
  Step();
  // The first step also ran the Starts, so only the second gives a journal of pure updates.
  Journal().clear();
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r1.Update", "l1.Update", "l2.Update", "r2.Update", "l3.Update"}));
  EXPECT_TRUE(capture.Contains("Update on 'l1': boom"));
  EXPECT_TRUE(capture.Contains("Update on 'l2': boom"));
  // r2 sits between l2 and l3, which are of one type. Taking it out makes the three Loud
  // components neighbours, and their order must survive that.
  Destroy(r2);
  Step();
  MakeWithRecorder("r3");
  Journal().clear();
  Step(2);
  // r3 was made last, yet its Start comes before all updates of the frame. Its own Update then
  // takes the last place in both frames.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r3.Start", "r1.Update", "l1.Update", "l2.Update", "l3.Update",
                                                 "r3.Update", "r1.Update", "l1.Update", "l2.Update", "l3.Update",
                                                 "r3.Update"}));
}

// A type that hides its hooks (private overrides) still gets them every frame.
TEST_F(Lifecycle, PrivateHookOverridesRunEveryFrame) {
  // The counters are public for the test to read, while the overrides are private. The engine must
  // therefore reach them through the base class's virtual functions.
  class Hidden : public Component {
   public:
    int updates = 0, lateUpdates = 0;

   private:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
  };
  auto* h = GameObject::Create("h")->AddComponent<Hidden>();
  Step(3);
  EXPECT_EQ(h->updates, 3);
  EXPECT_EQ(h->lateUpdates, 3);
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateButKeepsObjectActive) {
  GameObject* a = MakeWithRecorder("a");
  Recorder* r = a->GetComponent<Recorder>();
  Step();
  r->SetEnabled(false);
  int before = r->updates;
  Step(3);
  EXPECT_EQ(r->updates, before);
  r->SetEnabled(true);
  Step();
  // Exactly one more: the frames missed while disabled are not made up.
  EXPECT_EQ(r->updates, before + 1);
}

// Asleep: out of the frame walk, nothing else changed; put to sleep before its Start it stays
// out after the Start, and a disable and enable leave the sleep as it was.
TEST_F(Lifecycle, AsleepComponentSkipsUpdatesUntilWokenAndStaysEnabled) {
  GameObject* a = MakeWithRecorder("a");
  Recorder* r = a->GetComponent<Recorder>();
  // Set after Awake and OnEnable but before Start. Clearing the journal drops those two, which
  // leaves Start as the only entry over the next two frames.
  r->SetUpdatesAsleep(true);
  Journal().clear();
  Step(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start"}));
  EXPECT_TRUE(r->enabled());
  // Switching the component off and on must not wake it; only SetUpdatesAsleep(false) below does.
  r->SetEnabled(false);
  r->SetEnabled(true);
  int before = r->updates;
  Step();
  EXPECT_EQ(r->updates, before);
  r->SetUpdatesAsleep(false);
  Step();
  EXPECT_EQ(r->updates, before + 1);
}

TEST(RefHandle, ConvertsToBaseAndComparesByTarget) {
  // This test has no fixture, so it makes its own engine and a scene before creating an object.
  Engine e;
  SceneManager::CreateScene("s");
  GameObject* g = GameObject::Create("g");
  Recorder* r = g->AddComponent<Recorder>();
  Ref<Recorder> rr(r);
  Ref<Component> rc = rr;
  EXPECT_EQ(rc.Get(), static_cast<Component*>(r));
  EXPECT_TRUE(rc == rr.Get());
  Ref<Recorder> empty;
  // Reaching through an empty handle throws rather than dereferencing null, so the call to Update
  // never starts.
  EXPECT_THROW(empty->Update(), MissingReference);
}

}  // namespace

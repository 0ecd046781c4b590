// Structure changes made from inside the code the engine is walking: hooks that destroy their
// own component, load or unload scenes, conditions that destroy their owner, systems that add
// or remove systems, handlers and calls that throw anything at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "Journal.h"
#include "engine/anim/Tween.h"
#include "engine/core/EventBus.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

struct Ping {
  int n;
};

// Destroys itself from the hook named by `when`, and journals every hook it receives.
class SelfDestroyer : public Component {
 public:
  // Must be set before the hook it names runs. A template sets it through Fields ahead of Awake,
  // which is why the cases below put it in the JSON instead of assigning it afterwards.
  std::string when = "Awake";
  template <class V>
  void Fields(V& v) {
    v("when", when);
  }
  void Awake() override { Hook("Awake"); }
  void OnEnable() override { Hook("OnEnable"); }
  void OnDisable() override { Hook("OnDisable"); }
  void OnDestroy() override { Hook("OnDestroy"); }

 private:
  // The name is journaled first because Destroy(this) runs the closing hooks before it returns:
  // with when == "Awake" the journal reads s.Awake, s.OnDestroy, with no s.OnDisable since the
  // component was never enabled. With when == "OnDestroy" the component is already being
  // destroyed, and the hook must not run a second time.
  void Hook(const std::string& name) {
    Journal().push_back("s." + name);
    if (name == when) Destroy(this);
  }
};

// Loads a scene from Awake, as boot scenes do.
class LoadsOnAwake : public Component {
 public:
  std::string scene;
  bool async = false;
  bool single = false;
  template <class V>
  void Fields(V& v) {
    v("scene", scene);
    v("async", async);
    v("single", single);
  }
  void Awake() override {
    auto mode = single ? LoadSceneMode::Single : LoadSceneMode::Additive;
    if (async) SceneManager::LoadSceneAsync(scene, mode);
    else SceneManager::LoadScene(scene, mode);
  }
};

// Unloads a scene from its OnDestroy.
class UnloadsOnDestroy : public Component {
 public:
  std::string scene;
  // Runs in the middle of a destroy, so the unload can hit the very scene whose object is being
  // destroyed, or another scene while the first is still being unloaded. The scene test below
  // makes both happen.
  void OnDestroy() override { SceneManager::UnloadScene(scene); }
};

ENGINE_COMPONENT(SelfDestroyer, "SelfDestroyer");
ENGINE_COMPONENT(LoadsOnAwake, "LoadsOnAwake");
ENGINE_COMPONENT(Recorder, "Recorder");

// Never finishes by itself, so when such a coroutine is no longer running, the engine has stopped
// it.
Task Forever() {
  for (;;) co_await NextFrame{};
}

class StructureChanges : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
    EventBus<Ping>::Clear();
    SceneManager::ClearSceneSources();
    // AsyncChain and Boot each hold a LoadsOnAwake that asks for Two: the first adds it
    // asynchronously, the second replaces its own scene with it. Three has one bare root. For a
    // name not listed here the source returns nullopt.
    SceneManager::AddSceneSource([](std::string_view name) -> std::optional<SceneText> {
      if (name == "Two")
        return SceneText{R"({"name":"Two","objects":[{"name":"C","components":[{"type":"Recorder","tagName":"c"}]}]})",
                         "mem:Two"};
      if (name == "Three") return SceneText{R"({"name":"Three","objects":[{"name":"D"}]})", "mem:Three"};
      if (name == "AsyncChain")
        return SceneText{R"({"name":"AsyncChain","objects":[{"name":"L","components":[
                           {"type":"LoadsOnAwake","scene":"Two","async":true}]}]})",
                         "mem:AsyncChain"};
      if (name == "Boot")
        return SceneText{R"({"name":"Boot","objects":[{"name":"L","components":[
                           {"type":"LoadsOnAwake","scene":"Two","single":true}]}]})",
                         "mem:Boot"};
      return std::nullopt;
    });
  }
  // Handlers subscribed by the test body captured its locals by reference, and those are gone by
  // now. Clearing the bus first means that nothing done in the base TearDown can call them.
  void TearDown() override {
    EventBus<Ping>::Clear();
    SceneManager::ClearSceneSources();
    EngineTest::TearDown();
  }
};

TEST_F(StructureChanges, BusEndsAPostThatThrowsAndDeliversPostsMadeInsideHandlers) {
  uint64_t thrower = EventBus<Ping>::Subscribe([](const Ping& p) {
    if (p.n == 1) throw 7;
  });
  EXPECT_THROW(EventBus<Ping>::Post({1}), int);
  // The post is over: an unsubscribe takes effect at once and a new listener is called.
  EventBus<Ping>::Unsubscribe(thrower);
  std::vector<std::string> seen;
  EventBus<Ping>::Subscribe([&](const Ping& p) {
    seen.push_back("a" + std::to_string(p.n));
    // Traced for Post({1}): a records a1, adds the late listener and posts 2. The nested post runs
    // a and b to its end, giving a2 and b2, and only then does the outer post go on to b with b1.
    // The condition also keeps the nested post from posting again.
    if (p.n == 1) {
      EventBus<Ping>::Subscribe([&](const Ping& q) { seen.push_back("late" + std::to_string(q.n)); });
      EventBus<Ping>::Post({2});
    }
  });
  EventBus<Ping>::Subscribe([&](const Ping& p) { seen.push_back("b" + std::to_string(p.n)); });
  EventBus<Ping>::Post({1});
  // The nested post reaches everyone; the listener added inside waits for the outer post's end.
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
  seen.clear();
  EventBus<Ping>::Post({3});
  EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b3", "late3"}));
  EXPECT_EQ(EventBus<Ping>::ListenerCount(), 3u);
}

TEST_F(StructureChanges, ScenesLoadedAndUnloadedFromHooks) {
  std::vector<std::string> loaded;
  EventBus<SceneLoadedEvent>::Clear();
  EventBus<SceneLoadedEvent>::Subscribe([&](const SceneLoadedEvent& e) { loaded.push_back(e.scene->name()); });

  // An async-built scene whose Awake starts another async load.
  auto chain = SceneManager::LoadSceneAsync("AsyncChain", LoadSceneMode::Additive);
  Step();
  EXPECT_TRUE(chain->isDone);
  EXPECT_TRUE(chain->error.empty());
  Step();
  EXPECT_TRUE(SceneManager::IsLoaded("Two"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"AsyncChain", "Two"}));

  // A boot scene whose Awake replaces it: it reports no scene rather than a freed one.
  loaded.clear();
  // The default mode replaces the loaded scenes, so the Two from the chain goes, Boot is built,
  // and Boot's Awake replaces it with a fresh Two. The loaded event must come for Two alone, never
  // for Boot.
  EXPECT_EQ(SceneManager::LoadScene("Boot"), nullptr);
  EXPECT_FALSE(SceneManager::IsLoaded("Boot"));
  EXPECT_TRUE(SceneManager::IsLoaded("Two"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Two"}));
  Step();

  // A root whose OnDestroy unloads its own scene.
  SceneManager::LoadScene("Three", LoadSceneMode::Additive);
  GameObject* c = GameObject::Find("C");
  // Assigning the name after AddComponent is early enough, because only OnDestroy reads it.
  // Destroy(c) then unloads Two while its own root is still being destroyed, and the result shows
  // before any Step.
  c->AddComponent<UnloadsOnDestroy>()->scene = "Two";
  Destroy(c);
  EXPECT_FALSE(SceneManager::IsLoaded("Two"));
  EXPECT_TRUE(SceneManager::IsLoaded("Three"));
  Step();

  // An unload whose root's OnDestroy unloads a scene loaded before it.
  SceneManager::LoadScene("Two", LoadSceneMode::Additive);
  GameObject::Find("C")->AddComponent<UnloadsOnDestroy>()->scene = "Three";
  // Three was loaded before Two, so an earlier scene disappears while Two is half unloaded. The
  // outer call must still finish Two and return true.
  EXPECT_TRUE(SceneManager::UnloadScene("Two"));
  EXPECT_FALSE(SceneManager::IsLoaded("Two"));
  EXPECT_FALSE(SceneManager::IsLoaded("Three"));
  EXPECT_TRUE(SceneManager::LoadedScenes().empty());
  Step();
  EventBus<SceneLoadedEvent>::Clear();
}

TEST_F(StructureChanges, UnloadingAPendingLoadCancelsIt) {
  auto op = SceneManager::LoadSceneAsync("Two", LoadSceneMode::Additive);
  // Two hasn't been built yet, so there is no scene to take down; the call reports true for
  // cancelling the waiting load.
  EXPECT_TRUE(SceneManager::UnloadScene("Two"));
  bool called = false;
  // Attached after the cancel, and it must still be called, with the error already set.
  op->OnCompleted([&](AsyncOperation& o) { called = !o.error.empty(); });
  Step(3);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(called);
  EXPECT_NE(op->error.find("cancelled"), std::string::npos);
  EXPECT_FALSE(SceneManager::IsLoaded("Two"));
  EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(StructureChanges, ComponentThatDestroysItselfInAHookLeavesItsSiblingsWhole) {
  struct Case {
    const char* when;
    std::vector<std::string> journal;
  };
  // Each row is the whole journal up to the check. Awake runs for both components before OnEnable
  // for either, so one that goes in Awake gets neither OnEnable nor OnDisable. In the OnDisable
  // row s.OnDestroy comes before b.OnDisable: the destroy is carried out inside the hook, and the
  // walk then goes on to the sibling.
  const Case cases[] = {
      {"Awake", {"s.Awake", "s.OnDestroy", "b.Awake", "b.OnEnable"}},
      {"OnDisable", {"s.Awake", "b.Awake", "s.OnEnable", "b.OnEnable", "s.OnDisable", "s.OnDestroy", "b.OnDisable"}},
      {"OnDestroy", {"s.Awake", "b.Awake", "s.OnEnable", "b.OnEnable", "s.OnDisable", "b.OnDisable", "s.OnDestroy",
                     "b.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Journal().clear();
    auto t = Template::FromText(std::string(R"({"name":"Pair","components":[{"type":"SelfDestroyer","when":")") +
                                    c.when + R"("},{"type":"Recorder","tagName":"b"}]})",
                                "mem:Pair");
    GameObject* g = Instantiate(*t);
    // Turns false once the object is destroyed, so in the OnDestroy case the block that reads the
    // object again is skipped.
    Ref<GameObject> alive(g);
    Recorder* b = g->GetComponent<Recorder>();
    ASSERT_NE(b, nullptr);
    Coroutine loop = b->StartCoroutine(Forever());
    if (std::string(c.when) == "OnDisable") g->SetActive(false);
    if (std::string(c.when) == "OnDestroy") Destroy(g);
    EXPECT_EQ(Journal(), c.journal);
    // A sibling that was deactivated or destroyed has no sequence left running.
    EXPECT_EQ(Eng().Coroutines().IsRunning(loop), std::string(c.when) == "Awake");
    Step(2);
    if (alive) {
      EXPECT_EQ(alive->GetComponent<SelfDestroyer>(), nullptr);
      EXPECT_EQ(alive->components().size(), 2u);  // dead entries are gone at the end of the frame
      if (std::string(c.when) == "Awake") {
        EXPECT_EQ(b->updates, 2);
      }
      Destroy(alive);
    }
    Step();
  }
}

TEST_F(StructureChanges, ConditionThatDestroysItsOwnerEndsTheSequence) {
  GameObject* g = GameObject::Create("Waiter");
  auto* r = g->AddComponent<Recorder>();
  int checks = 0;
  bool resumed = false;
  // What the coroutine needs comes in as parameters, which are kept in its frame; captures would
  // stay in the lambda object instead. The two references point at the test's locals, so they can
  // be read after the owner is gone.
  auto wait = [](Component* owner, int& checks, bool& resumed) -> Task {
    // The first check says no. The second destroys the owner and still answers true, so the wait
    // is over just as the owner dies. The destroy must win: after three Steps checks is 2 and
    // resumed is still false.
    co_await WaitUntil([owner, &checks] {
      if (++checks < 2) return false;
      Destroy(owner->gameObject());
      return true;
    });
    resumed = true;
  };
  r->StartCoroutine(wait(r, checks, resumed));
  Step(3);
  EXPECT_EQ(checks, 2);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(Eng().Coroutines().Count(), 0u);
}

TEST_F(StructureChanges, SystemsAddedAndRemovedFromARunningSystem) {
  std::vector<int> calls;
  uint64_t self = 0;
  std::string padding(64, 'x');  // keeps the function's state on the heap
  // The function removes its own entry while it runs, then adds eight more, which can make a list
  // move its storage. Reading padding afterwards would touch freed memory if the running function
  // had been destroyed by then. self is captured by reference because its value is known only
  // after AddSystem returns.
  self = Eng().AddSystem(Phase::Tweens, [&, padding] {
    calls.push_back(1);
    Eng().RemoveSystem(self);
    for (int i = 0; i < 8; ++i) Eng().AddSystem(Phase::Tweens, [&] { calls.push_back(2); });
    calls.push_back(static_cast<int>(padding.size()));
  });
  Step();
  // Systems added during the phase wait for the next frame, while the removed one still finishes
  // its call.
  EXPECT_EQ(calls, (std::vector<int>{1, 64}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, std::vector<int>(8, 2));
}

// Throws something that is not a std::exception from every place the engine runs game code.
class Thrower : public Component {
 public:
  int ticks = 0;
  void Awake() override { RegisterMethod("Tick", &Thrower::Tick); }
  void Update() override { throw 1; }
  // Only the first call throws, so a count above 1 proves that the repeat outlived the exception.
  // Counting before the throw keeps the failing call in the total.
  void Tick() {
    if (++ticks == 1) throw 2;
  }
};

TEST_F(StructureChanges, AnythingThrownIsLoggedAndTheFrameGoesOn) {
  LogCapture capture(false);
  GameObject* g = GameObject::Create("Thrower");
  auto* t = g->AddComponent<Thrower>();
  t->InvokeRepeating("Tick", 0, 1.0f / 60);
  auto throwing = []() -> Task {
    co_await NextFrame{};
    throw 3;
  };
  t->StartCoroutine(throwing());
  t->StartCoroutine([](Component* c) -> Task {
    co_await WaitUntil([c, n = 0]() mutable -> bool {
      if (n++ == 0) return false;
      throw c;
    });
  }(t));
  // This tween is the shorter one and its callback throws. The longer one below can bring later to
  // 1 only if tweens still run after that exception.
  Tweens::Custom(1.0f / 60, nullptr).OnComplete([] { throw 4; });
  int later = 0;
  Tweens::Custom(2.0f / 60, nullptr).OnComplete([&] { ++later; });
  Eng().AddSystem(Phase::Render, [] { throw 5; });
  EXPECT_NO_THROW(Step(4));
  // A repeating call that threw keeps repeating.
  EXPECT_EQ(t->ticks, 4);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(capture.Contains("a component.Update"));
  EXPECT_TRUE(capture.Contains("Tick"));
}

// Counts its updates; `act` runs from its own Update.
struct Actor : Component {
  int updates = 0;
  int* tally = nullptr;  // also counted here, readable after the actor is freed
  std::function<void()> act;
  void Update() override {
    ++updates;
    if (tally) ++*tally;
    if (act) act();
  }
};

TEST_F(StructureChanges, ChangesMadeDuringTheUpdateWalkCountForLaterComponentsAtOnce) {
  struct Case {
    const char* what;
    std::function<void(GameObject* parent, Actor* later)> change;
    int laterUpdates;  // over two frames
  };
  // The change happens in the first of two counted frames, before the walk reaches the later
  // actor. A 0 means it holds within that same frame, since waiting for the next would leave 1. A
  // 2 means that switching off and on again inside one Update neither loses an update nor adds
  // one.
  const Case cases[] = {
      {"deactivate the later one's parent", [](GameObject* p, Actor*) { p->SetActive(false); }, 0},
      {"disable the later one", [](GameObject*, Actor* l) { l->SetEnabled(false); }, 0},
      {"move it under an inactive object",
       [](GameObject*, Actor* l) {
         GameObject* off = GameObject::Create("Off");
         off->SetActive(false);
         l->transform()->SetParent(off->transform());
       },
       0},
      {"deactivate and reactivate its parent", [](GameObject* p, Actor*) {
         p->SetActive(false);
         p->SetActive(true);
       },
       2},
      {"disable and enable it again", [](GameObject*, Actor* l) {
         l->SetEnabled(false);
         l->SetEnabled(true);
       },
       2},
      {"destroy it", [](GameObject*, Actor* l) { Destroy(l); }, 0},
      {"destroy its object", [](GameObject*, Actor* l) { Destroy(l->gameObject()); }, 0},
      {"destroy it and add a new one in its place",
       [](GameObject* p, Actor* l) {
         Destroy(l);
         p->AddComponent<Actor>();  // updates from the next frame
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made first so that its Update runs before the later actor's; the expected counts depend on
    // that order.
    auto* first = GameObject::Create("First")->AddComponent<Actor>();
    GameObject* parent = GameObject::Create("Parent");
    auto* later = GameObject::Create("Later", parent->transform())->AddComponent<Actor>();
    Step();  // Start hooks and the first updates
    int laterUpdates = 0;
    // Attached after the warm-up Step so that the count starts at 0, and kept outside the actor
    // because some cases free it.
    later->tally = &laterUpdates;
    bool done = false;
    first->act = [&] {
      if (!done) c.change(parent, later);
      done = true;
    };
    Step(2);
    EXPECT_EQ(laterUpdates, c.laterUpdates);
    Destroy(first->gameObject());
    Destroy(parent);
    // Only the case that moves the later actor makes Off. There the actor hangs under Off and
    // would not go with parent.
    if (GameObject* off = GameObject::Find("Off")) Destroy(off);
    Step();
  }
}

// Registers methods from a method called by name: the list of methods grows under the call.
struct Registrar : Component {
  int calls = 0;
  void Awake() override { RegisterMethod("Grow", &Registrar::Grow); }
  void Grow() {
    // calls is part of each name, m0_0 to m0_63 and then m1_0 onwards, so each call adds 64 new
    // entries and repeats no name. The list that holds Grow grows while Grow is being called from
    // it, and the member write below comes after that.
    for (int i = 0; i < 64; ++i) RegisterMethod("m" + std::to_string(calls) + "_" + std::to_string(i), [] {});
    ++calls;
  }
};

// Journals its LateUpdates; `act` runs from its own LateUpdate.
struct LateActor : Component {
  std::string tag;
  std::function<void()> act;
  void LateUpdate() override {
    Journal().push_back(tag);
    if (act) act();
  }
};

TEST_F(StructureChanges, LateUpdateWalkSurvivesDestroyAndReplaceFromInsideIt) {
  GameObject* g = GameObject::Create("Late");
  auto* a = g->AddComponent<LateActor>();
  auto* b = g->AddComponent<LateActor>();
  a->tag = "a";
  b->tag = "b";
  Step();
  Journal().clear();
  bool done = false;
  // In the first frame a journals, destroys b before its turn and adds c, which waits a frame. In
  // the second a only journals and c follows, so the two frames give a, then a and c.
  a->act = [&] {
    if (done) return;
    done = true;
    Destroy(b);  // later in the walk: not called again
    g->AddComponent<LateActor>()->tag = "c";
  };
  Step(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a", "a", "c"}));
  // Freed and compacted: the one that moved up in the list is still found there.
  for (LateActor* l : g->GetComponents<LateActor>())
    if (l->tag == "c") l->SetEnabled(false);
  Journal().clear();
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a"}));
}

// Registers `method` in Awake; counts the calls.
struct Pinger : Component {
  static inline int pings = 0;
  std::string method = "Ping";
  void Awake() override {
    RegisterMethod(method, [] { ++pings; });
  }
};

TEST_F(StructureChanges, MethodsByNameGoWithTheirComponent) {
  Pinger::pings = 0;
  Destroy(GameObject::Create("Old")->AddComponent<Pinger>()->gameObject());
  Step();  // frees it; a new component may take its memory
  GameObject* g = GameObject::Create("New");
  // An inactive object holds Awake back, so the name can be changed before it is registered. On an
  // active one AddComponent would run Awake at once and register Ping.
  g->SetActive(false);
  auto* fresh = g->AddComponent<Pinger>();
  fresh->method = "Pong";  // a list of its own, without the old one's "Ping"
  g->SetActive(true);
  LogCapture capture(false);
  fresh->Invoke("Ping", 0);
  Step(2);
  EXPECT_EQ(Pinger::pings, 0);
  EXPECT_TRUE(capture.Contains("couldn't be called"));
}

TEST_F(StructureChanges, MethodCalledByNameMayRegisterMoreMethods) {
  auto* r = GameObject::Create("Registrar")->AddComponent<Registrar>();
  r->InvokeRepeating("Grow", 0, 1.0f / 60);
  Step(3);
  EXPECT_EQ(r->calls, 3);
}

// Destroys its own object from the hook named by `when`.
struct DestroysItsObject : Component {
  std::string when;
  void OnEnable() override {
    if (when == "OnEnable") Destroy(gameObject());
  }
  void OnDisable() override {
    if (when == "OnDisable") Destroy(gameObject());
  }
};

TEST_F(StructureChanges, AChildThatDestroysItselfOnDisableOrEnableSkipsNoSibling) {
  for (const char* when : {"OnDisable", "OnEnable"}) {
    SCOPED_TRACE(when);
    const bool enabling = std::string(when) == "OnEnable";
    GameObject* parent = GameObject::Create("Parent");
    // The OnEnable case starts inactive so that the hooks wait for SetActive(true) below, by which
    // time each when has been assigned.
    if (enabling) parent->SetActive(false);
    std::vector<Recorder*> after;
    for (int i = 0; i < 3; ++i) {
      // Doomed and Sibling alternate, so each destroyed child has a sibling straight after it: the
      // one a walk would skip if the destroyed entry were taken out of the list at once.
      GameObject::Create("Doomed", parent->transform())->AddComponent<DestroysItsObject>()->when = when;
      after.push_back(GameObject::Create("Sibling", parent->transform())->AddComponent<Recorder>("s" + std::to_string(i)));
    }
    Step();
    Journal().clear();
    parent->SetActive(enabling);
    for (Recorder* r : after) {
      EXPECT_EQ(r->gameObject()->activeInHierarchy(), enabling);
      EXPECT_EQ(std::count(Journal().begin(), Journal().end(), r->tagName + "." + when), 1);
    }
    // childCount leaves out destroyed children at once, while children() keeps their entries until
    // the frame ends.
    EXPECT_EQ(parent->transform()->childCount(), 3);
    Step();
    EXPECT_EQ(parent->children().size(), 3u);  // the destroyed entries went at the end of the frame
    int updates = after[2]->updates;
    Step();
    EXPECT_EQ(after[2]->updates, updates + (enabling ? 1 : 0));
    Destroy(parent);
    Step();
  }
}

// Destroys its object's parent from its OnDestroy, and journals its hooks.
struct DestroysParent : Component {
  void OnDestroy() override {
    Journal().push_back("child.OnDestroy");
    // When the child goes first, this destroys a parent that still lists the child. When the
    // parent goes first, it is already being destroyed and must not start over.
    if (GameObject* p = gameObject()->parent()) Destroy(p);
  }
};

TEST_F(StructureChanges, AChildWhoseOnDestroyDestroysItsParentGetsEachHookOnce) {
  GameObject* parent = GameObject::Create("Parent");
  parent->AddComponent<Recorder>("p");
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->AddComponent<DestroysParent>();
  child->AddComponent<Recorder>("c");
  GameObject* sibling = GameObject::Create("Sibling", parent->transform());
  sibling->AddComponent<Recorder>("s");
  Step();
  for (bool fromParent : {false, true}) {
    SCOPED_TRACE(fromParent ? "the parent destroyed" : "the child destroyed");
    Journal().clear();
    if (fromParent) {
      parent = GameObject::Create("Parent");
      parent->AddComponent<Recorder>("p");
      child = GameObject::Create("Child", parent->transform());
      child->AddComponent<DestroysParent>();
      child->AddComponent<Recorder>("c");
      sibling = GameObject::Create("Sibling", parent->transform());
      sibling->AddComponent<Recorder>("s");
      Journal().clear();
    }
    Ref<GameObject> p(parent);
    Destroy(fromParent ? parent : child);
    EXPECT_FALSE(p);
    // The parent's destroy reaches the child while the child's own destroy is unfinished, so a
    // hook run again would count 2. The sibling is never destroyed directly and goes with the
    // parent.
    for (const char* hook : {"child.OnDestroy", "c.OnDestroy", "c.OnDisable", "p.OnDestroy", "s.OnDestroy"})
      EXPECT_EQ(std::count(Journal().begin(), Journal().end(), hook), 1) << hook;
    Step();
  }
}

TEST_F(StructureChanges, NaNAndNegativeDelaysAreTheSameEverywhere) {
  struct Timed : Component {
    int calls = 0;
    void Awake() override { RegisterMethod("Call", [this] { ++calls; }); }
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Neither delay > 0 nor delay <= 0 holds for NaN, so code that tests one way and code that tests
  // the other would disagree about it. Waits, Invoke and Destroy must all take it as no delay,
  // like 0 and -1.
  for (float delay : {nan, -1.0f, 0.0f}) {
    SCOPED_TRACE(delay);
    auto* t = GameObject::Create("Timed")->AddComponent<Timed>();
    bool resumed = false;
    t->StartCoroutine([](float d, bool& done) -> Task {
      co_await WaitForSeconds(d);
      co_await WaitForSecondsRealtime(d);
      done = true;
    }(delay, resumed));
    t->Invoke("Call", delay);
    GameObject* doomed = GameObject::Create("Doomed");
    Ref<GameObject> gone(doomed);
    Destroy(doomed, delay);
    EXPECT_FALSE(gone);  // at once, as with no delay
    Step(2);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(t->calls, 1);
    Destroy(t->gameObject());
    Step();
  }
  Time::SetTimeScale(nan);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Time::SetTimeScale(1);
}

TEST_F(StructureChanges, AnOperationNoLongerNamesASceneThatAnotherLoadReplaced) {
  auto first = SceneManager::LoadSceneAsync("Two", LoadSceneMode::Single);
  Step(2);
  ASSERT_TRUE(first->isDone);
  ASSERT_NE(first->scene, nullptr);
  EXPECT_EQ(first->scene->name(), "Two");
  for (bool async : {true, false}) {
    SCOPED_TRACE(async ? "async" : "at once");
    std::shared_ptr<AsyncOperation> second;
    if (async) {
      second = SceneManager::LoadSceneAsync("Two", LoadSceneMode::Single);
      Step(2);
      ASSERT_NE(second->scene, nullptr);
    } else {
      // The replacement has the same name, so finding the scene by name would give the wrong one.
      // The operation has to lose its scene when the one it loaded goes.
      SceneManager::LoadScene("Two", LoadSceneMode::Single);
    }
    Step();  // the replaced record is freed
    EXPECT_EQ(first->scene, nullptr);
    // After the async pass the newer operation takes over, so that the next pass starts with one
    // that names a live scene.
    first = second ? second : first;
  }
  SceneManager::UnloadScene("Two");
  EXPECT_EQ(first->scene, nullptr);
}

TEST_F(StructureChanges, DestroyedObjectsLeaveTheirListsAtTheEndOfTheFrameInOrder) {
  GameObject* parent = GameObject::Create("Parent");
  std::vector<Recorder*> kids;
  for (int i = 0; i < 6; ++i) kids.push_back(GameObject::Create("K", parent->transform())->AddComponent<Recorder>(std::to_string(i)));
  Step();
  Journal().clear();
  // A walk over the list that destroys as it goes reaches every entry.
  int seen = 0;
  // Odd counts are destroyed, which takes kids 0, 2 and 4 and leaves 1, 3 and 5. The destroyed
  // entries stay in the list for now, so the loop's iterators remain valid.
  for (auto& ch : parent->children()) {
    ++seen;
    if (seen % 2) Destroy(ch.get());
  }
  EXPECT_EQ(seen, 6);
  EXPECT_EQ(parent->transform()->childCount(), 3);
  // Indexes count live children only: among 1, 3 and 5, index 1 is kid 3 and kid 5 has index 2,
  // although the list still has six entries.
  EXPECT_EQ(parent->transform()->GetChild(1), kids[3]->transform());
  EXPECT_EQ(kids[5]->transform()->GetSiblingIndex(), 2);
  Scene* scene = SceneManager::GetActiveScene();
  size_t roots = scene->rootCount();
  // Index 0 is kid 1 by now. With it gone 3 and 5 are left, and OnDestroy has run for 0, 2, 4 and
  // 1, the four counted at the end.
  Destroy(parent->transform()->GetChild(0)->gameObject());
  GameObject* extra = GameObject::Create("Extra");
  Destroy(extra);
  EXPECT_EQ(scene->rootCount(), roots);
  Step();
  ASSERT_EQ(parent->children().size(), 2u);
  EXPECT_EQ(parent->children()[0].get(), kids[3]->gameObject());
  EXPECT_EQ(parent->children()[1].get(), kids[5]->gameObject());
  EXPECT_EQ(scene->rootCount(), roots);
  EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(),
                          [](const std::string& j) { return j.ends_with(".OnDestroy"); }),
            4);
}

}  // namespace

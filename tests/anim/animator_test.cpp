/*
 * Drives an Animator through a popup-like controller frame by frame and compares what it did with
 * exact expected logs. Build instantiates the JSON template, whose EventSink and state-finished
 * listener both write "name@frame" entries into one shared list, and SetUp empties that list
 * before a test body runs. The tests set parameters, advance the clock with Step and check the
 * current state, its time and the list. The expected frame numbers assume steps of 1/60 s counted
 * from the start of the test, so an additional Step or a changed event time shifts the entries
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

// The list is a function-local static and so outlives a single test; without the clear in SetUp,
// entries of an earlier test would show up in the next comparison.
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}
// The frame stamp makes a comparison check timing as well as order: an event that fires one frame
// late fails the test.
void Note(const std::string& s) { Events().push_back(s + "@" + std::to_string(Time::FrameCount())); }

// Takes the events the test controllers send.
class EventSink : public Component, public AnimationEventReceiver {
 public:
  // Makes the Hit handler destroy its own object while the animator is still delivering events to
  // it.
  bool destroyOnHit = false;
  EventSink() {
    RegisterAnimationEvent("Begin", [] { Note("Begin"); });
    RegisterAnimationEvent("Hit", [this](const AnimationEvent& e) {
      // std::to_string(1.5f) gives "1.500000", and the first three characters leave "1.5", so the
      // entry reads "Hit:3:1.5:x:Show".
      Note("Hit:" + std::to_string(e.intParameter) + ":" + std::to_string(e.floatParameter).substr(0, 3) + ":" +
           e.stringParameter + ":" + e.stateName);
      // The note is written before this, so the Hit that destroys the object still appears in the
      // list.
      if (destroyOnHit) Destroy(gameObject());
    });
    RegisterAnimationEvent("Shown", [] { Note("Shown"); });
    RegisterAnimationEvent("Blink", [] { Note("Blink"); });
  }
};
ENGINE_COMPONENT(EventSink, "AnimTestEventSink");

// Show defaults to false, which keeps a fresh popup in Hidden until a test sets it. The events of
// the Show state are listed out of time order, yet the tests expect them by time: Begin, Hit,
// Shown. An exit time is a fraction of the state's length, so 1 leaves Show after 0.5 s; Tapped
// gives none and also leaves at its end, after 0.2 s. The "Any" transition to Hidden pulls the
// popup back from whatever state it is in as soon as Show is false.
const char* kPopup = R"({
  "name": "Popup",
  "components": [
    { "type": "Animator", "controller": {
        "entryState": "Hidden",
        "parameters": [ { "name": "Show", "type": "Bool" }, { "name": "Tap", "type": "Trigger" },
                        { "name": "Mode", "type": "Int", "defaultInt": 1 }, { "name": "Power", "type": "Float" } ],
        "states": [
          { "name": "Hidden", "length": 0 },
          { "name": "Show", "length": 0.5, "events": [
              { "time": 0.5, "function": "Shown" },
              { "time": 0, "function": "Begin" },
              { "time": 0.25, "function": "Hit", "intParameter": 3, "floatParameter": 1.5, "stringParameter": "x" } ] },
          { "name": "Idle", "length": 1, "loop": true, "events": [ { "time": 0.5, "function": "Blink" } ] },
          { "name": "Tapped", "length": 0.2 },
          { "name": "Wide", "length": 0 },
          { "name": "Strong", "length": 0 }
        ],
        "transitions": [
          { "from": "Hidden", "to": "Show", "conditions": [ { "parameter": "Show", "mode": "If" } ] },
          { "from": "Show", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
          { "from": "Any", "to": "Tapped", "conditions": [ { "parameter": "Tap", "mode": "If" } ] },
          { "from": "Tapped", "to": "Idle", "hasExitTime": true },
          { "from": "Any", "to": "Hidden", "conditions": [ { "parameter": "Show", "mode": "IfNot" } ],
            "canTransitionToSelf": false },
          { "from": "Idle", "to": "Wide", "conditions": [ { "parameter": "Mode", "mode": "Equals", "threshold": 2 } ] },
          { "from": "Idle", "to": "Strong", "conditions": [ { "parameter": "Power", "mode": "Greater", "threshold": 0.5 },
                                                          { "parameter": "Mode", "mode": "NotEqual", "threshold": 1 } ] }
        ] } },
    { "type": "AnimTestEventSink" }
  ] })";

class Animators : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Events().clear();
  }
  Animator* Build(const char* json = kPopup) {
    auto t = Template::FromText(json, "popup.json");
    GameObject* g = Instantiate(*t);
    auto* a = g->GetComponent<Animator>();
    // Added after Instantiate, so a state finished during instantiation would not be noted.
    a->OnStateFinished.Add([](const std::string& s) { Note("finished:" + s); });
    return a;
  }
};

TEST_F(Animators, TimedEventsAndExitTimeTransitionsRunHeadless) {
  Animator* a = Build();
  EXPECT_EQ(a->CurrentStateName(), "Hidden");
  Step();  // frame 1: Hidden, a clip of no length, is over at once
  a->SetBool("Show", true);
  Step();  // frame 2: Hidden -> Show at time 0
  EXPECT_EQ(a->CurrentStateName(), "Show");
  // Show began at frame 2, so 15 frames bring it to 0.25 s at frame 17 and 30 frames to its end at
  // frame 32, the last of this Step.
  Step(30);  // the clock runs from frame 3: 0.25 s at frame 17, 0.5 s at frame 32
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  // Ends on frame 92, exactly when the first loop of Idle completes; one frame fewer would miss
  // the last expected entry.
  Step(60);  // Idle: its event at 0.5 s each loop, its end each second
  EXPECT_EQ(Events(), (std::vector<std::string>{"finished:Hidden@1", "Begin@2", "Hit:3:1.5:x:Show@17", "Shown@32",
                                                "finished:Show@32", "Blink@62", "finished:Idle@92"}));
}

TEST_F(Animators, TriggersAreConsumedAndAnyStateTransitionsComeFirst) {
  Animator* a = Build();
  a->SetBool("Show", true);
  // Show is entered at frame 1 and over at frame 31, so at frame 40 Idle is 9/60 s in, well before
  // its Blink at 0.5 s.
  Step(40);
  ASSERT_EQ(a->CurrentStateName(), "Idle");
  Events().clear();
  a->SetTrigger("Tap");
  // A trigger reads as true through GetBool until a transition uses it up.
  EXPECT_TRUE(a->GetBool("Tap"));
  Step();  // frame 41
  EXPECT_EQ(a->CurrentStateName(), "Tapped");
  EXPECT_FALSE(a->GetBool("Tap"));
  Step(12);  // 0.2 s later it returns by exit time
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  // Idle was cut short by the tap and leaves no "finished" entry; a state reports that when it
  // reaches its end, as Tapped does 12 frames after frame 41.
  EXPECT_EQ(Events(), (std::vector<std::string>{"finished:Tapped@53"}));

  a->SetBool("Show", false);
  Step();
  EXPECT_EQ(a->CurrentStateName(), "Hidden");
  Step(10);
  EXPECT_EQ(a->CurrentStateName(), "Hidden");  // no transition to itself
}

TEST_F(Animators, IntAndFloatConditions) {
  Animator* a = Build();
  a->SetBool("Show", true);
  Step(40);
  a->SetFloat("Power", 0.9f);
  Step();
  // Power 0.9 passes Greater 0.5, but the conditions of a transition must all hold.
  EXPECT_EQ(a->CurrentStateName(), "Idle");  // Mode is 1: NotEqual 1 fails
  a->SetInteger("Mode", 3);
  Step();
  EXPECT_EQ(a->CurrentStateName(), "Strong");
  a->Play("Idle");
  // Play does not reset parameters. With Mode about to be 2, which also passes NotEqual 1, a Power
  // still at 0.9 would let Strong compete with Wide.
  a->SetFloat("Power", 0);
  // Set by hash and read back by name: both must reach the same parameter.
  a->SetInteger(Animator::StringToHash("Mode"), 2);
  EXPECT_EQ(a->GetInteger("Mode"), 2);
  Step();
  EXPECT_EQ(a->CurrentStateName(), "Wide");
}

TEST_F(Animators, SpeedZeroPausesAndReenablingRestarts) {
  Animator* a = Build();
  a->SetBool("Show", true);
  Step(5);  // Show from frame 1 (set before it), so 4/60 s in
  a->speed = 0;
  Step(100);
  EXPECT_EQ(a->CurrentStateName(), "Show");
  EXPECT_NEAR(a->CurrentStateTime(), 4.0f / 60, 1e-5);
  a->speed = 2;
  Step(6);
  // Six frames at double speed add 12/60 s to the 4/60 s already played.
  EXPECT_NEAR(a->CurrentStateTime(), 16.0f / 60, 1e-5);
  // Time goes from 14/60 s at frame 110 to 16/60 s at frame 111, stepping over the event at 15/60
  // s. It must fire although no frame lands on its time.
  EXPECT_EQ(Events().back(), "Hit:3:1.5:x:Show@111");

  a->SetEnabled(false);
  Step(100);
  EXPECT_NEAR(a->CurrentStateTime(), 16.0f / 60, 1e-5);
  a->SetEnabled(true);  // back to the entry state with the parameters' defaults
  EXPECT_EQ(a->CurrentStateName(), "Hidden");
  EXPECT_FALSE(a->GetBool("Show"));
  EXPECT_EQ(a->GetInteger("Mode"), 1);

  a->keepStateOnDisable = true;
  // No Step may follow before the check: Show is false again, so the next update would take the
  // "Any" transition to Hidden.
  a->Play("Tapped");
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(a->CurrentStateName(), "Tapped");
}

TEST_F(Animators, PlayParametersAndMistakes) {
  Animator* a = Build();
  LogCapture capture(false);
  a->Play("Nowhere");
  EXPECT_TRUE(capture.Contains("no state named 'Nowhere'"));
  a->SetInteger("Show", 3);  // Show is a Bool
  EXPECT_TRUE(capture.Contains("SetInteger on Bool parameter 'Show' is ignored"));
  EXPECT_FALSE(a->GetBool("Show"));
  // Undeclared parameters are made by their first setter.
  EXPECT_FALSE(a->HasParameter("Glow"));
  a->SetBool("Glow", true);
  EXPECT_TRUE(a->GetBool("Glow"));
  // Reading an undeclared parameter yields zero instead of failing.
  EXPECT_EQ(a->GetFloat("Unknown"), 0);
  EXPECT_EQ(Animator::StringToHash("Glow"), Animator::StringToHash(std::string("Glow")));
  EXPECT_NE(Animator::StringToHash("Glow"), Animator::StringToHash("Show"));

  // Without this the "Any" transition to Hidden would apply on the next Step and end the Show
  // state that Play starts.
  a->SetBool("Show", true);
  // The start is a fraction of the length: 0.5 of 0.5 s is 0.25 s, the time of Hit. Taken as
  // seconds it would be the end of the clip, where Shown fires.
  a->Play("Show", 0.5f);  // events at that time fire in the next Tweens phase
  EXPECT_EQ(a->CurrentStateName(), "Show");
  Step();
  EXPECT_EQ(Events().back(), "Hit:3:1.5:x:Show@1");
}

TEST_F(Animators, EventsWithoutReceiversAreLoggedAndAHandlerMayDestroyTheObject) {
  Animator* a = Build();
  a->gameObject()->GetComponent<EventSink>()->destroyOnHit = true;
  Ref<Animator> ref(a);
  a->SetBool("Show", true);
  Step(40);
  // The Ref turns null once the object is destroyed, while the raw pointer a dangles and must not
  // be used from here on.
  EXPECT_FALSE(ref);
  // Show was set before frame 1, so Hidden is left before it had its turn.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Begin@1", "Hit:3:1.5:x:Show@16"}));

  LogCapture capture(false);
  // This object has an Animator and no receiver component, so its event finds no taker and must be
  // logged with its event, state and object names.
  auto* lone = GameObject::Create("lone")->AddComponent<Animator>();
  AnimatorController c;
  AnimatorStateData only;
  only.name = "Only";
  only.length = 0.1f;
  AnimationEventData nobody;
  nobody.time = 0.05f;
  nobody.functionName = "Nobody";
  only.events.push_back(nobody);
  c.states.push_back(only);
  lone->SetController(c);
  Step(10);
  EXPECT_TRUE(capture.Contains("Animation event 'Nobody' of state 'Only' on 'lone' has no receiver"));
}

TEST_F(Animators, ABadControllerFailsTheLoadWithThePlace) {
  // Pairs a controller text with a fragment the error must contain, usually the path to the faulty
  // element.
  struct Case {
    const char* controller;
    const char* message;
  } cases[] = {
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
       "controller: transitions[0].to: no state named 'B'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Nope", "to": "A", "hasExitTime": true}]})",
       "transitions[0].from: no state named 'Nope'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})",
       "transitions[0]: a transition needs conditions or an exit time"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "p", "mode": "Bigger"}]}]})",
       "mode: unknown name 'Bigger'"},
      {R"({"parameters": [{"name": "p", "type": "Bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "p", "mode": "Greater"}]}]})",
       "Greater does not apply to Bool parameter 'p'"},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
       "states[0].events[0].time"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A' is declared twice"},
      {R"({"entryState": "Z", "states": [{"name": "A"}]})", "entryState: no state named 'Z'"},
  };
  for (const auto& c : cases) {
    std::string json = std::string(R"({"name": "Bad", "components": [{"type": "Animator", "controller": )") +
                       c.controller + "}]}";
    try {
      Instantiate(*Template::FromText(json, "bad.json"));
      // Non-fatal, so the remaining cases still run after one that loads by mistake.
      ADD_FAILURE() << "loaded: " << c.controller;
    } catch (const TemplateError& e) {
      std::string what = e.what();
      // The error must name the template file as well as the place inside it.
      EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  AnimatorController bad;
  bad.states.emplace_back().name = "A";
  AnimatorTransitionData& tr = bad.transitions.emplace_back();
  tr.from = "Any";
  tr.to = "Missing";
  tr.hasExitTime = true;
  auto* a = GameObject::Create("a")->AddComponent<Animator>();
  // A controller set from code has no file to name, so the same kind of mistake surfaces as
  // std::invalid_argument rather than TemplateError.
  EXPECT_THROW(a->SetController(bad), std::invalid_argument);
}

TEST_F(Animators, ATemplateCopyKeepsTheController) {
  Animator* a = Build();
  // Copies a live object rather than a template built from text, so the controller has to travel
  // with the component.
  GameObject* copy = Instantiate(a->gameObject());
  auto* b = copy->GetComponent<Animator>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Controller().states.size(), 6u);
  b->SetBool("Show", true);
  Step(2);
  EXPECT_EQ(b->CurrentStateName(), "Show");
  // Parameters belong to the instance: setting Show on the copy must leave the original in Hidden.
  EXPECT_EQ(a->CurrentStateName(), "Hidden");
}

}  // namespace

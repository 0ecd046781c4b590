// The animator stand-in: a state machine over named clips with lengths and timed events, driven by
// bool, int, float and trigger parameters. There are no real clips: a state is a length, a loop
// flag and its events, which is all the game's logic can see of an animation.
//
// Set up by the template:
//   { "type": "Animator", "speed": 1,
//     "controller": {
//       "entryState": "Hidden",
//       "parameters": [ { "name": "Show", "type": "Bool" }, { "name": "Tap", "type": "Trigger" } ],
//       "states": [ { "name": "Hidden", "length": 0 },
//                   { "name": "Show", "length": 0.5, "events": [ { "time": 0.5, "function": "OnShown" } ] },
//                   { "name": "Idle", "length": 2, "loop": true } ],
//       "transitions": [
//         { "from": "Hidden", "to": "Show", "conditions": [ { "parameter": "Show", "mode": "If" } ] },
//         { "from": "Show", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
//         { "from": "Any", "to": "Hidden", "conditions": [ { "parameter": "Show", "mode": "IfNot" } ],
//           "canTransitionToSelf": false } ] } }
// A controller is checked when read: unknown state names, a transition with neither conditions nor
// exit time, an event outside its clip, or a mode that does not fit the declared parameter type
// fail the load with the place in the message.
//
// Timing, in the Tweens phase of every frame (after the tweens), while the component is enabled
// on an active object:
// - First the transitions with conditions are checked once (transitions from "Any" first, then
//   those of the current state, in the order written); the first that holds is taken, and the
//   triggers it tested are consumed.
// - A state is at time 0 in the first Tweens phase after it is entered (its time-0 events fire
//   there) and its clock advances by delta x speed x state speed in each later one; entering by
//   a transition during that phase counts as entered in it. So a state of length 1 entered in
//   frame N finishes in frame N + 60 at 1/60 s. Events fire when the clock passes their time
//   (every loop for looping states), in time order; OnStateFinished fires when the clip reaches
//   its end (every loop for looping states).
// - Then transitions with exit time are checked: a non-looping state's once its normalized time
//   has reached exitTime, a looping state's each time a loop passes exitTime; their conditions
//   must also hold.
// - speed 0 pauses the clock (condition transitions still happen). Parameters can be set at any
//   time. Re-enabling the component or its object restarts it from the entry state with the
//   parameters' defaults, unless keepStateOnDisable is set.
// - Parameters may be declared in the controller; one that is not is created by its first
//   setter with that setter's type. Setting a declared parameter with a setter of another type
//   is logged and ignored; reading an unknown one gives false / 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/EnumJson.h"
#include "engine/anim/Signal.h"
#include "engine/core/Component.h"
#include "engine/io/Json.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterData {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("type", type);
    v("defaultFloat", defaultFloat);
    v("defaultInt", defaultInt);
    v("defaultBool", defaultBool);
  }
};

struct AnimationEventData {
  float time = 0;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("function", functionName);
    v("intParameter", intParameter);
    v("floatParameter", floatParameter);
    v("stringParameter", stringParameter);
  }
};

struct AnimatorStateData {
  std::string name;
  float length = 0;  // clip length in seconds
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEventData> events;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("speed", speed);
    v("events", events);
  }
};

struct AnimatorConditionData {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  template <class V>
  void Fields(V& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

struct AnimatorTransitionData {
  std::string from;  // a state name, or "Any"
  std::string to;
  std::vector<AnimatorConditionData> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalized: 1 = the end of the clip
  bool canTransitionToSelf = true;  // for "Any" transitions
  template <class V>
  void Fields(V& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

struct AnimatorController {
  std::string entryState;  // "" = the first state
  std::vector<AnimatorParameterData> parameters;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> transitions;
  template <class V>
  void Fields(V& v) {
    v("entryState", entryState);
    v("parameters", parameters);
    v("states", states);
    v("transitions", transitions);
  }
  // "" when sound, else what is wrong and where ("transitions[1].to: no state named 'Idel'").
  std::string Validate() const;
};

class Animator : public Component {
 public:
  float speed = 1;
  bool keepStateOnDisable = false;

  template <class V>
  void Fields(V& v) {
    v("controller", controller_);
    v("speed", speed);
    v("keepStateOnDisable", keepStateOnDisable);
  }

  // Stable id of a parameter or state name.
  static int StringToHash(std::string_view name);

  // Replaces the controller (for animators made in code) and restarts from its entry state.
  // Throws std::invalid_argument when it does not validate.
  void SetController(AnimatorController c);
  const AnimatorController& Controller() const { return controller_; }

  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  bool HasParameter(std::string_view name) const;

  // Switches to a state at once, at normalizedTime of its clip; events at that time fire in the
  // next Tweens phase. An unknown name is logged and ignored.
  void Play(std::string_view stateName, float normalizedTime = 0);
  // "" when the controller has no states.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  // Seconds since the state was entered (growing past the clip length), and that over the length.
  float CurrentStateTime() const { return static_cast<float>(time_); }
  float NormalizedTime() const;

  // The state whose clip reached its end.
  Signal<const std::string&> OnStateFinished{this, "OnStateFinished"};

  void Awake() override;
  void OnEnable() override;

  // Engine: one frame of dt scaled seconds.
  void Advance(float dt);

 private:
  struct Param {
    int hash = 0;
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool declared = false;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct State {
    const AnimatorStateData* data = nullptr;
    std::vector<const AnimationEventData*> events;  // by time
  };
  struct Transition {
    const AnimatorTransitionData* data = nullptr;
    int from = -1;  // -1 = Any
    int to = -1;
  };

  void Build();
  void Restart();
  void Enter(int state, double time);
  Param* FindParam(int hash);
  const Param* FindParam(int hash) const;
  Param* ParamForSet(int hash, std::string_view name, AnimatorParameterType type, const char* setter);
  bool Holds(const AnimatorConditionData& c) const;
  // Index into transitions_, or -1.
  int FindTransition(bool exitTimePass, double t0, double t1, bool fresh) const;
  void Take(int transition);
  // Fires the events and the finish of the current state over (t0, t1]; false when a callback
  // changed the state or destroyed the animator.
  bool FireSpan(double t0, double t1, bool fresh, uint64_t epoch);
  bool Send(const AnimationEventData& e, const std::string& state, uint64_t epoch);
  bool Finished(const std::string& state, uint64_t epoch);

  AnimatorController controller_;
  std::vector<Param> params_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int entry_ = -1;
  int current_ = -1;
  double time_ = 0;
  bool fresh_ = true;
  bool finished_ = false;  // a non-looping clip's end was announced
  bool built_ = false;
  bool enabledOnce_ = false;
  uint64_t epoch_ = 0;  // bumped on every state change
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, {engine::AnimatorParameterType::Float, "Float"},
                  {engine::AnimatorParameterType::Int, "Int"}, {engine::AnimatorParameterType::Bool, "Bool"},
                  {engine::AnimatorParameterType::Trigger, "Trigger"});
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, {engine::AnimatorConditionMode::If, "If"},
                  {engine::AnimatorConditionMode::IfNot, "IfNot"}, {engine::AnimatorConditionMode::Greater, "Greater"},
                  {engine::AnimatorConditionMode::Less, "Less"}, {engine::AnimatorConditionMode::Equals, "Equals"},
                  {engine::AnimatorConditionMode::NotEqual, "NotEqual"});

namespace engine::json {
template <>
struct Codec<AnimatorParameterType> : EnumByNameCodec<AnimatorParameterType> {};
template <>
struct Codec<AnimatorConditionMode> : EnumByNameCodec<AnimatorConditionMode> {};

// Read as a record, then checked as a whole.
template <>
struct Codec<AnimatorController> {
  static void Read(const Json& j, AnimatorController& out) {
    AnimatorController c;
    if (!j.is_null()) {
      if (!j.is_object()) Expected("an object", j);
      detail::ReadVisitor v{j};
      c.Fields(v);
      if (std::string problem = c.Validate(); !problem.empty()) throw DataError(problem);
    }
    out = std::move(c);
  }
  static Json Write(const AnimatorController& c) {
    Json o = Json::object();
    detail::WriteVisitor v{o};
    fields::VisitConst(c, v);
    return o;
  }
};
}  // namespace engine::json

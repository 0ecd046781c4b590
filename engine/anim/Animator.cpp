/*
 * Runs a state machine of animation clips on one object. A controller is checked by Validate and
 * turned by Build into tables of states and transitions that point into it. Each frame Advance
 * tries the transitions without exit time, moves the clock, lets FireSpan send the events passed,
 * then tries the exit-time transitions. Setters only change parameters; the transitions read them
 * on the next search. Callbacks may change the state or destroy the animator at any point, so
 * every state entry raises epoch_, and code that has called out compares it before going on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"

namespace engine {

ENGINE_COMPONENT(Animator, "Animator");

namespace {
// Tolerance in seconds for comparing clip times, so rounding in the summed clock neither skips nor
// repeats an event.
constexpr double kEps = 1e-5;
// Bounds the loop in Advance: states of zero length joined in a ring by exit-time transitions
// would otherwise never let a frame end.
constexpr int kMaxStateChangesPerFrame = 16;
constexpr int kMaxLoopsPerFrame = 1000;
const char* const kAny = "Any";

const char* ParamTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}
}  // namespace

// ---- the controller ----

std::string AnimatorController::Validate() const {
  // Finds the first state of that name, so a later duplicate gets an index other than its own; the
  // duplicate check below relies on this.
  auto stateIndex = [&](const std::string& n) {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == n) return static_cast<int>(i);
    return -1;
  };
  auto idx = [](const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; };

  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name.empty()) return idx("parameters", i) + ".name: a parameter needs a name";
    for (size_t j = 0; j < i; ++j)
      if (parameters[j].name == parameters[i].name)
        return idx("parameters", i) + ".name: parameter '" + parameters[i].name + "' is declared twice";
  }
  for (size_t i = 0; i < states.size(); ++i) {
    const auto& s = states[i];
    if (s.name.empty()) return idx("states", i) + ".name: a state needs a name";
    if (s.name == kAny) return idx("states", i) + ".name: 'Any' is reserved for transitions from every state";
    if (stateIndex(s.name) != static_cast<int>(i)) return idx("states", i) + ".name: state '" + s.name + "' is declared twice";
    // Written as a negated comparison so that NaN is refused too; the checks on speed, event time
    // and exit time do the same.
    if (!(s.length >= 0)) return idx("states", i) + ".length: a clip length can't be negative";
    if (!(s.speed >= 0)) return idx("states", i) + ".speed: a state speed can't be negative";
    for (size_t e = 0; e < s.events.size(); ++e) {
      const auto& ev = s.events[e];
      std::string where = idx("states", i) + "." + idx("events", e);
      if (ev.functionName.empty()) return where + ".function: an event needs a function name";
      if (!(ev.time >= 0 && ev.time <= s.length))
        return where + ".time: " + std::to_string(ev.time) + " is outside the clip (0 to " + std::to_string(s.length) + ")";
    }
  }
  // An empty entryState is allowed: Build then starts in the first state.
  if (!entryState.empty() && stateIndex(entryState) < 0) return "entryState: no state named '" + entryState + "'";
  for (size_t i = 0; i < transitions.size(); ++i) {
    const auto& t = transitions[i];
    std::string where = idx("transitions", i);
    if (t.from != kAny && stateIndex(t.from) < 0)
      return where + ".from: no state named '" + t.from + "' (use \"Any\" for every state)";
    if (stateIndex(t.to) < 0) return where + ".to: no state named '" + t.to + "'";
    if (t.conditions.empty() && !t.hasExitTime)
      return where + ": a transition needs conditions or an exit time (else it would be taken at once, every frame)";
    if (t.hasExitTime && !(t.exitTime >= 0)) return where + ".exitTime: can't be negative";
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      const auto& cond = t.conditions[c];
      std::string cw = where + "." + idx("conditions", c);
      if (cond.parameter.empty()) return cw + ".parameter: a condition needs a parameter";
      const AnimatorParameterData* p = nullptr;
      for (const auto& q : parameters)
        if (q.name == cond.parameter) p = &q;
      if (!p) continue;  // undeclared: typed by the game's first setter
      bool boolish = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
      bool fits = true;
      // If and IfNot need a Bool or Trigger, Greater and Less a Float or Int, and Equals and
      // NotEqual an Int. For example, Equals on a Float is refused.
      switch (cond.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: fits = boolish; break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: fits = !boolish; break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: fits = p->type == AnimatorParameterType::Int; break;
      }
      if (!fits)
        return cw + ".mode: " + std::string(*fields::EnumName(cond.mode)) + " does not apply to " + ParamTypeName(p->type) +
               " parameter '" + p->name + "'";
    }
  }
  return {};
}

// ---- parameters ----

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) {
    // The cast makes bytes above 127 hash alike whether char is signed or not.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

Animator::Param* Animator::FindParam(int hash) {
  for (auto& p : params_)
    if (p.hash == hash) return &p;
  return nullptr;
}

const Animator::Param* Animator::FindParam(int hash) const {
  for (auto& p : params_)
    if (p.hash == hash) return &p;
  return nullptr;
}

// Finds the parameter for a setter, or adds it with the setter's type when the name is new. A type
// mismatch is logged and gives null, so the setter does nothing: SetBool on a Trigger leaves it as
// it was. The pointer holds only until params_ next changes.
Animator::Param* Animator::ParamForSet(int hash, std::string_view name, AnimatorParameterType type, const char* setter) {
  // Must come first: Build resets params_, so a value set before Awake would otherwise be lost
  // when Awake builds.
  Build();
  if (Param* p = FindParam(hash)) {
    if (p->type == type) return p;
    Log(std::string("Animator on '") + this->name() + "': " + setter + " on " + ParamTypeName(p->type) + " parameter '" +
        p->name + "' is ignored");
    return nullptr;
  }
  Param p;
  p.hash = hash;
  // With only an id at hand the name is unknown, so the log shows the hash, as in #123.
  p.name = name.empty() ? "#" + std::to_string(hash) : std::string(name);
  p.type = type;
  params_.push_back(std::move(p));
  return &params_.back();
}

// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = ParamForSet(StringToHash(name), name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::SetTrigger(int id) {
  if (Param* p = ParamForSet(id, {}, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = ParamForSet(StringToHash(name), name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::ResetTrigger(int id) {
  if (Param* p = ParamForSet(id, {}, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = ParamForSet(StringToHash(name), name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetBool(int id, bool value) {
  if (Param* p = ParamForSet(id, {}, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
// The getters don't build or add anything: an unknown parameter reads as false or 0, and so does a
// declared one before set-up, whatever its default.
bool Animator::GetBool(int id) const {
  const Param* p = FindParam(id);
  return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = ParamForSet(StringToHash(name), name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetInteger(int id, int value) {
  if (Param* p = ParamForSet(id, {}, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
int Animator::GetInteger(int id) const {
  const Param* p = FindParam(id);
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = ParamForSet(StringToHash(name), name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetFloat(int id, float value) {
  if (Param* p = ParamForSet(id, {}, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
float Animator::GetFloat(int id) const {
  const Param* p = FindParam(id);
  return p ? p->f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const { return FindParam(StringToHash(name)) != nullptr; }

// ---- set-up ----

void Animator::SetController(AnimatorController c) {
  // Checked before anything changes, so a refused controller leaves the current one running.
  if (std::string problem = c.Validate(); !problem.empty())
    throw std::invalid_argument("Animator controller: " + problem);
  controller_ = std::move(c);
  // The tables point into the old controller's data, so they must be rebuilt before use.
  built_ = false;
  Build();
}

// Resolves state names to indices and starts the entry state. The tables hold pointers into
// controller_, so any change to it needs built_ cleared and a new Build.
void Animator::Build() {
  if (built_) return;
  built_ = true;
  states_.clear();
  transitions_.clear();
  auto find = [&](const std::string& n) {
    for (size_t i = 0; i < controller_.states.size(); ++i)
      if (controller_.states[i].name == n) return static_cast<int>(i);
    return -1;
  };
  for (const auto& s : controller_.states) {
    State st;
    st.data = &s;
    for (const auto& e : s.events) st.events.push_back(&e);
    // FireSpan sends events in list order, so they are sorted by time; a stable sort keeps events
    // of equal time as written.
    std::stable_sort(st.events.begin(), st.events.end(),
                     [](const AnimationEventData* a, const AnimationEventData* b) { return a->time < b->time; });
    states_.push_back(std::move(st));
  }
  // "Any" transitions are checked first, each group in the order written.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& t : controller_.transitions) {
      bool any = t.from == kAny;
      if (any != (pass == 0)) continue;
      Transition tr;
      tr.data = &t;
      tr.from = any ? -1 : find(t.from);
      tr.to = find(t.to);
      if ((!any && tr.from < 0) || tr.to < 0) continue;  // only when set up in code without SetController
      transitions_.push_back(tr);
    }
  // An empty or unknown entry name gives -1 from find, raised to 0, the first state. With no
  // states at all entry_ stays -1 and Advance does nothing.
  entry_ = controller_.states.empty() ? -1 : std::max(0, find(controller_.entryState));
  Restart();
}

// Drops every parameter, also those added by setters, and puts back the declared ones with their
// defaults. A trigger starts unset even if defaultBool is true.
void Animator::Restart() {
  params_.clear();
  for (const auto& d : controller_.parameters) {
    Param p;
    p.hash = StringToHash(d.name);
    p.name = d.name;
    p.type = d.type;
    p.declared = true;
    p.f = d.defaultFloat;
    p.i = d.defaultInt;
    p.b = d.type == AnimatorParameterType::Bool && d.defaultBool;
    params_.push_back(std::move(p));
  }
  Enter(entry_, 0);
}

void Animator::Awake() {
  Build();
  detail::AnimationSystem::Register(this);
}

void Animator::OnEnable() {
  // The first enable follows Awake, which has just started the entry state.
  if (enabledOnce_ && !keepStateOnDisable) {
    // Forces the full restart, parameters included, when the object is enabled again.
    built_ = false;
    Build();
  }
  enabledOnce_ = true;
}

// ---- states ----

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return current_ >= 0 && current_ < static_cast<int>(states_.size()) ? states_[static_cast<size_t>(current_)].data->name
                                                                       : none;
}

// The index test keeps an empty name from matching the empty string returned when no state plays.
bool Animator::IsInState(std::string_view stateName) const { return current_ >= 0 && CurrentStateName() == stateName; }

// The clock isn't wrapped at the clip's end, so the result passes 1: 3 s into a 2 s clip gives
// 1.5.
float Animator::NormalizedTime() const {
  if (current_ < 0) return 0;
  float len = states_[static_cast<size_t>(current_)].data->length;
  return len > 0 ? static_cast<float>(time_ / len) : 1.0f;
}

// Marks the state as fresh, so its time-0 events are still due. The epoch rises even when the same
// state is entered again, since that restarts its clock too.
void Animator::Enter(int state, double time) {
  current_ = state;
  time_ = time;
  fresh_ = true;
  finished_ = false;
  ++epoch_;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  Build();
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].data->name == stateName) {
      // Position 0.5 in a 2 s clip starts at 1 s. Events before that point are not sent; negative
      // positions count as 0.
      Enter(static_cast<int>(i), std::max(0.0f, normalizedTime) * states_[i].data->length);
      return;
    }
  Log("Animator on '" + name() + "': no state named '" + std::string(stateName) + "' to play");
}

// A parameter that doesn't exist yet reads as false and 0, so IfNot holds on it, and so does Less
// with threshold 1. Equals and NotEqual round the float threshold to the nearest integer.
bool Animator::Holds(const AnimatorConditionData& c) const {
  const Param* p = FindParam(StringToHash(c.parameter));
  bool b = p && p->b;
  float value = !p ? 0.0f : (p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f);
  switch (c.mode) {
    case AnimatorConditionMode::If: return b;
    case AnimatorConditionMode::IfNot: return !b;
    case AnimatorConditionMode::Greater: return value > c.threshold;
    case AnimatorConditionMode::Less: return value < c.threshold;
    case AnimatorConditionMode::Equals: return (p ? p->i : 0) == static_cast<int>(std::lround(c.threshold));
    case AnimatorConditionMode::NotEqual: return (p ? p->i : 0) != static_cast<int>(std::lround(c.threshold));
  }
  return false;
}

// Gives the index of the first transition that may be taken, or -1. Build's order sets the
// priority, so those from Any win. The pass without exit times ignores t0, t1 and fresh.
int Animator::FindTransition(bool exitTimePass, double t0, double t1, bool fresh) const {
  if (current_ < 0) return -1;
  const AnimatorStateData& s = *states_[static_cast<size_t>(current_)].data;
  double len = s.length;
  for (size_t i = 0; i < transitions_.size(); ++i) {
    const Transition& tr = transitions_[i];
    const AnimatorTransitionData& d = *tr.data;
    if (tr.from >= 0 && tr.from != current_) continue;
    if (tr.from < 0 && !d.canTransitionToSelf && tr.to == current_) continue;
    if (d.hasExitTime != exitTimePass) continue;
    if (exitTimePass) {
      double e = d.exitTime;
      bool reached;
      if (len <= 0) {
        reached = true;  // a clip of no length is over at once
      } else if (!s.loop) {
        // Stays true once the point is passed, so conditions that come to hold later can still
        // take the transition.
        reached = t1 / len >= e - kEps / len;
      } else {
        // Points e, e + 1, e + 2, ... in normalized time; one inside (t0, t1] (or at t0 when fresh).
        double n0 = t0 / len, n1 = t1 / len, pe = kEps / len;
        double m = std::floor(n1 + pe - e);
        reached = m >= 0 && (e + m > n0 + pe || (fresh && e + m >= n0 - pe));
      }
      if (!reached) continue;
    }
    bool ok = true;
    for (const auto& c : d.conditions) ok = ok && Holds(c);
    if (ok) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Take(int transition) {
  const Transition& tr = transitions_[static_cast<size_t>(transition)];
  // Only the triggers this transition tests are used up; others stay set for later transitions.
  for (const auto& c : tr.data->conditions)
    if (Param* p = FindParam(StringToHash(c.parameter)); p && p->type == AnimatorParameterType::Trigger) p->b = false;
  // Time past the exit point isn't carried over: leaving at 1.3 s with exit at 1 s still starts
  // the next clip at 0.
  Enter(tr.to, 0);
}

// Sends one event to the receivers on this object. True means the caller may go on; false means
// the animator is gone or a handler entered a state. The fields are copied first, because a
// handler may replace the controller that owns e.
bool Animator::Send(const AnimationEventData& e, const std::string& state, uint64_t epoch) {
  AnimationEvent ev;
  ev.functionName = e.functionName;
  ev.intParameter = e.intParameter;
  ev.floatParameter = e.floatParameter;
  ev.stringParameter = e.stringParameter;
  ev.time = e.time;
  ev.stateName = state;
  Ref<Animator> self(this);
  // Collected as references before any handler runs, since a handler may add or destroy
  // components; those destroyed meanwhile are skipped below.
  std::vector<Ref<Component>> receivers;
  for (auto& c : gameObject()->components())
    if (c->IsAlive() && dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
  bool taken = false;
  for (auto& r : receivers) {
    Component* c = r.Get();
    if (!c) continue;
    auto* rec = dynamic_cast<AnimationEventReceiver*>(c);
    if (!rec->HandlesAnimationEvent(ev.functionName)) continue;
    taken = true;
    CallHook(c, "animation event '" + ev.functionName + "'", [&] { rec->ReceiveAnimationEvent(ev); });
    // Checked after each handler, before any member is touched again. A mere state change doesn't
    // stop the loop: the remaining receivers still get this event.
    if (!self) return false;
  }
  if (!taken)
    Log("Animation event '" + ev.functionName + "' of state '" + state + "' on '" + name() + "' has no receiver");
  return self && epoch_ == epoch;
}

bool Animator::Finished(const std::string& state, uint64_t epoch) {
  Ref<Animator> self(this);
  OnStateFinished(state);  // each handler is guarded
  return self && epoch_ == epoch;
}

// Sends the events and end reports due between t0 and t1, or those at t0 itself for a fresh state.
// False tells Advance to stop for this frame.
bool Animator::FireSpan(double t0, double t1, bool fresh, uint64_t epoch) {
  // These references die when Build clears states_. Build ends in Enter, which raises the epoch,
  // so each Send or Finished that returns false must end this function at once.
  const State& st = states_[static_cast<size_t>(current_)];
  const AnimatorStateData& s = *st.data;
  const std::string stateName = s.name;  // copied: a callback may replace the controller
  double len = s.length;
  if (fresh) {
    for (const AnimationEventData* e : st.events)
      if (std::fabs(e->time - t0) <= kEps && !Send(*e, stateName, epoch)) return false;
    // A clip without length ends in its fresh turn; later frames return early below.
    if (len <= 0 && !finished_) {
      finished_ = true;
      if (!Finished(stateName, epoch)) return false;
    }
    return true;
  }
  if (len <= 0) return true;
  // Excludes t0 and includes t1, so an event exactly where one frame ends and the next begins is
  // sent once, by the earlier frame.
  auto inSpan = [&](double at) { return at > t0 + kEps && at <= t1 + kEps; };
  if (!s.loop) {
    for (const AnimationEventData* e : st.events)
      if (inSpan(e->time) && !Send(*e, stateName, epoch)) return false;
    if (!finished_ && inSpan(len)) {
      finished_ = true;
      if (!Finished(stateName, epoch)) return false;
    }
    return true;
  }
  // Example: length 2, span 1.9 to 4.3 gives loops 0 to 2. Loop 0 reports its end at 2 s, loop 1
  // sends its events and ends at 4 s, and loop 2 sends events up to 0.3 s into the clip.
  int64_t k0 = static_cast<int64_t>(std::floor((t0 + kEps) / len));
  int64_t k1 = static_cast<int64_t>(std::floor((t1 + kEps) / len));
  // After a very long frame only the latest loops are replayed; the earlier ones are dropped, not
  // delayed.
  if (k1 - k0 > kMaxLoopsPerFrame) k0 = k1 - kMaxLoopsPerFrame;
  for (int64_t k = k0; k <= k1; ++k) {
    double base = static_cast<double>(k) * len;
    for (const AnimationEventData* e : st.events)
      if (inSpan(base + e->time) && !Send(*e, stateName, epoch)) return false;
    // A looping clip reports its end on every pass, before the next pass sends its time-0 events.
    if (inSpan(base + len) && !Finished(stateName, epoch)) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!isActiveAndEnabled() || current_ < 0) return;
  Ref<Animator> self(this);
  int changes = 0;
  // Tried before the clock moves, so a trigger set since the last frame leaves the state without
  // sending more of its events. This happens once a frame; the loop below follows only exit-time
  // transitions.
  if (int t = FindTransition(false, 0, 0, false); t >= 0) {
    Take(t);
    ++changes;
  }
  // The frame's delta goes to the state that was current before the frame; a state entered
  // now (or since the last frame) gets its time-0 turn instead and starts its clock next frame.
  bool timeLeft = true;
  while (changes <= kMaxStateChangesPerFrame) {
    double t0 = time_, t1 = time_;
    bool fresh = fresh_;
    if (fresh) {
      fresh_ = false;
      timeLeft = false;
    } else {
      if (!timeLeft) return;
      timeLeft = false;
      double rate = static_cast<double>(speed) * states_[static_cast<size_t>(current_)].data->speed;
      // Zero, negative and NaN rates all stop here, so exit times aren't tested while paused. A
      // fresh state still gets its time-0 turn, as that branch needs no time.
      if (!(rate > 0) || !(dt > 0)) return;  // paused
      t1 = t0 + dt * rate;
      // Stored before the callbacks, so a Play inside one isn't overwritten afterwards.
      time_ = t1;
    }
    uint64_t epoch = epoch_;
    // If a callback entered another state, that state is still fresh and gets its first turn next
    // frame.
    if (!FireSpan(t0, t1, fresh, epoch)) return;
    int t = FindTransition(true, t0, t1, fresh);
    if (t < 0) return;
    Take(t);
    ++changes;
    if (!self) return;
  }
}

}  // namespace engine

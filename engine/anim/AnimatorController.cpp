/*
 * Turns controller JSON into an AnimatorController and keeps the name and index lookups that go
 * with its lists. Parse reads the text into the plain records of anim_file, then feeds them
 * through the same builder calls that code-defined controllers use. The order is parameters,
 * clips, states, entry, transitions, because clip names, the entry and transition ends are looked
 * up among what was added before. Calls that add to the lists drop the cached index, and index()
 * rebuilds it on the next request. Bad pieces are logged or replaced by defaults; only unreadable
 * text or a controller without states makes Parse fail.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <limits>

#include "engine/io/Json.h"
#include "engine/io/Log.h"

namespace engine {

// ---- file records (JSON shape of assets/anim/<Name>.json) ----
ENGINE_RECORD(Keyframe, time, value, inTangent, outTangent)
ENGINE_RECORD(SpriteKey, time, sprite)
ENGINE_RECORD(ClipEvent, time, function, intParameter, floatParameter, stringParameter)

namespace anim_file {
// Parse reads `sprites` when the property is a sprite, and `keys` with `interpolation` otherwise;
// the other list is ignored.
struct Track {
  std::string path, property, interpolation;
  std::vector<Keyframe> keys;
  std::vector<SpriteKey> sprites;
};
ENGINE_RECORD(Track, path, property, interpolation, keys, sprites)
struct Clip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;
};
ENGINE_RECORD(Clip, name, length, loop, tracks, events)
struct Parameter {
  std::string name, type = "trigger";
  float value = 0;
};
ENGINE_RECORD(Parameter, name, type, value)
struct Condition {
  std::string parameter, mode = "if";
  float threshold = 0;
};
ENGINE_RECORD(Condition, parameter, mode, threshold)
struct State {
  std::string name, clip;
  // Length and loop count only when `clip` is empty or unknown; a resolved clip supplies both.
  float length = 1, speed = 1;
  bool loop = false;
  std::vector<std::string> behaviours;
};
ENGINE_RECORD(State, name, clip, length, speed, loop, behaviours)
struct Transition {
  std::string from, to;
  std::vector<Condition> conditions;
  float exitTime = -1;
  bool toSelf = true;
};
ENGINE_RECORD(Transition, from, to, conditions, exitTime, toSelf)
struct Controller {
  std::vector<Parameter> parameters;
  std::string entry;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::vector<Clip> clips;
};
ENGINE_RECORD(Controller, parameters, entry, states, transitions, clips)
}  // namespace anim_file

namespace {
// A state that bears one of these names can't be the source of a transition, as AddTransition
// tests this before it looks the name up.
bool IsAny(std::string_view s) { return s.empty() || s == "Any" || s == "AnyState" || s == "*"; }

// Linear tangents: each key's tangents follow its neighbouring segments.
void MakeLinear(AnimationCurve& c) {
  // Keys (0s, 0), (0.5s, 2), (1s, 2) have slopes 4 and 0, so the middle key gets inTangent 4 and
  // outTangent 0. The outer sides of the first and last key get 0.
  auto& k = c.keys;
  for (size_t i = 0; i < k.size(); ++i) {
    auto slope = [&](size_t a, size_t b) {
      float dt = k[b].time - k[a].time;
      // Two keys at the same time would divide by zero; they get a flat slope instead.
      return dt > 0 ? (k[b].value - k[a].value) / dt : 0.f;
    };
    k[i].inTangent = i > 0 ? slope(i - 1, i) : 0;
    k[i].outTangent = i + 1 < k.size() ? slope(i, i + 1) : 0;
  }
}

void MakeConstant(AnimationCurve& c) {
  for (auto& key : c.keys) key.inTangent = key.outTangent = std::numeric_limits<float>::infinity();
}

// Matches exact spellings and leaves `out` untouched when it returns false.
bool ParseMode(std::string_view m, ConditionMode& out) {
  if (m == "if" || m == "true") out = ConditionMode::If;
  else if (m == "ifnot" || m == "false") out = ConditionMode::IfNot;
  else if (m == ">") out = ConditionMode::Greater;
  else if (m == "<") out = ConditionMode::Less;
  else if (m == "=" || m == "==") out = ConditionMode::Equals;
  else if (m == "!=" || m == "\xE2\x89\xA0") out = ConditionMode::NotEqual;
  else return false;
  return true;
}

bool ParseType(std::string_view t, AnimatorParamType& out) {
  if (t == "trigger") out = AnimatorParamType::Trigger;
  else if (t == "bool") out = AnimatorParamType::Bool;
  else if (t == "int") out = AnimatorParamType::Int;
  else if (t == "float") out = AnimatorParamType::Float;
  else return false;
  return true;
}
}  // namespace

namespace {
// One count over all controllers, so a single comparison tells whether any of them was edited;
// revision_ then tells which.
uint64_t gEdits = 0;
}

uint64_t AnimatorController::edits() { return gEdits; }

void AnimatorController::Edited() {
  ++gEdits;
  ++revision_;
}

// Names aren't checked for duplicates: FindParameter returns the first match, so a later parameter
// of the same name is not reachable by name.
AnimatorController& AnimatorController::AddParameter(std::string n, AnimatorParamType type, float defaultValue) {
  Edited();
  index_ = Index{};
  parameters.push_back({std::move(n), type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string n, float length, bool loop, float speed,
                                                 std::vector<std::string> behaviours) {
  AnimatorState s;
  Edited();
  index_ = Index{};
  s.name = std::move(n);
  s.length = length;
  s.loop = loop;
  s.speed = speed;
  s.behaviours = std::move(behaviours);
  states.push_back(std::move(s));
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string n, AnimationClip clip, float speed,
                                                 std::vector<std::string> behaviours) {
  // Length and loop are copied into the state before the clip is moved from on the next line.
  AddState(std::move(n), clip.length, clip.loop, speed, std::move(behaviours));
  states.back().clip = std::make_shared<const AnimationClip>(std::move(clip));
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::vector<AnimatorCondition> conditions, float exitTime,
                                                      bool canTransitionToSelf) {
  Edited();
  index_ = Index{};
  AnimatorTransition t;
  // Names become indices here, so both states must have been added already. Condition parameters
  // stay names until index() resolves them and may be added later.
  t.from = IsAny(from) ? AnimatorTransition::kAnyState : FindState(from);
  t.to = FindState(to);
  // FindState's "absent" and kAnyState are both -1. Without the IsAny test a misspelt source would
  // turn into a transition out of every state.
  if ((t.from == -1 && !IsAny(from)) || t.to < 0) {
    Log::Warning("AnimatorController " + name + ": transition " + std::string(from) + " -> " + std::string(to) +
                 " names an unknown state; skipped");
    return *this;
  }
  t.conditions = std::move(conditions);
  t.exitTime = exitTime;
  t.canTransitionToSelf = canTransitionToSelf;
  transitions.push_back(std::move(t));
  return *this;
}

AnimatorController& AnimatorController::SetEntry(std::string_view state) {
  Edited();
  int i = FindState(state);
  if (i >= 0) entryState = i;
  else Log::Warning("AnimatorController " + name + ": unknown entry state " + std::string(state));
  return *this;
}

// The returned reference is to the cache itself, which a later builder call or rebuild overwrites,
// so don't hold on to it or its inner lists across edits.
const AnimatorController::Index& AnimatorController::index() const {
  Index& x = index_;
  // Only the list sizes are compared. A fresh Index has parameters = SIZE_MAX, which no real list
  // reaches, so a reset always leads to a rebuild, even for an empty controller.
  if (x.parameters == parameters.size() && x.states == states.size() && x.transitions == transitions.size()) return x;
  x = Index{};
  x.from.resize(states.size());
  x.fromTimed.resize(states.size());
  x.condition.resize(transitions.size());
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const int ti = static_cast<int>(i);
    if (t.from == AnimatorTransition::kAnyState) {
      x.any.push_back(ti);
      if (t.hasExitTime()) x.anyTimed.push_back(ti);
    } else if (t.from >= 0 && t.from < static_cast<int>(states.size())) {
      x.from[t.from].push_back(ti);
      if (t.hasExitTime()) x.fromTimed[t.from].push_back(ti);
    }
    // Keeps one entry per condition, -1 included, so positions match those in t.conditions.
    for (const auto& c : t.conditions) x.condition[i].push_back(FindParameter(c.parameter));
  }
  x.untracked.resize(states.size());
  x.still.resize(states.size());
  // Runs after the transition loop because it needs the finished timed lists. A single any-state
  // transition with an exit time makes no state still, since it can leave each of them.
  for (size_t s = 0; s < states.size(); ++s) {
    const AnimationClip* clip = states[s].clip.get();
    x.untracked[s] = !clip || clip->tracks.empty();
    x.still[s] = x.untracked[s] && (!clip || clip->events.empty()) && x.fromTimed[s].empty() && x.anyTimed.empty();
  }
  x.parameters = parameters.size();
  x.states = states.size();
  x.transitions = transitions.size();
  return x;
}

int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

std::optional<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view what) {
  auto file = ParseRecord<anim_file::Controller>(text, what);
  if (!file) return std::nullopt;
  const std::string w(what);
  AnimatorController c(w);

  for (const auto& p : file->parameters) {
    // Unset until ParseType succeeds; both skip cases continue before it is read.
    AnimatorParamType type;
    if (p.name.empty() || !ParseType(p.type, type)) {
      Log::Warning(w + ": parameter \"" + p.name + "\" of type \"" + p.type + "\" skipped");
      continue;
    }
    c.AddParameter(p.name, type, p.value);
  }

  std::vector<std::shared_ptr<const AnimationClip>> clips;
  for (const auto& fc : file->clips) {
    // A zero, negative or non-finite length becomes 0.
    AnimationClip clip(fc.name, fc.length > 0 && std::isfinite(fc.length) ? fc.length : 0.f, fc.loop);
    for (const auto& ft : fc.tracks) {
      TrackProperty prop;
      if (!ParseTrackProperty(ft.property, prop)) {
        Log::Warning(w + ": clip " + fc.name + ": unknown track property \"" + ft.property + "\" skipped");
        continue;
      }
      if (prop == TrackProperty::Sprite) {
        clip.AddSpriteTrack(ft.path, ft.sprites);
        continue;
      }
      AnimationCurve curve(ft.keys);
      // Smooth tracks keep the tangents from the file, except Active ones, which become constant
      // unless marked linear.
      if (ft.interpolation == "linear") MakeLinear(curve);
      else if (ft.interpolation == "constant" || prop == TrackProperty::Active) MakeConstant(curve);
      clip.AddTrack(ft.path, prop, std::move(curve));
    }
    for (const auto& e : fc.events) {
      if (e.function.empty()) continue;
      clip.AddEvent(e.time, e.function, e.intParameter, e.floatParameter, e.stringParameter);
    }
    clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
  }

  for (const auto& fs : file->states) {
    // The first state of a name wins, since later lookups go by name.
    if (fs.name.empty() || c.FindState(fs.name) >= 0) {
      Log::Warning(w + ": state with an empty or repeated name \"" + fs.name + "\" skipped");
      continue;
    }
    std::shared_ptr<const AnimationClip> clip;
    if (!fs.clip.empty()) {
      // There is no break, so the last of several clips with the same name is taken.
      for (const auto& k : clips)
        if (k->name == fs.clip) clip = k;
      // The state is still added, timed by its own length and loop.
      if (!clip) Log::Warning(w + ": state " + fs.name + " names an unknown clip " + fs.clip);
    }
    float speed = std::isfinite(fs.speed) ? fs.speed : 1.f;
    if (clip) {
      c.AddState(fs.name, clip->length, clip->loop, speed, fs.behaviours);
      // Assigned directly so that states naming the same clip share one object; the AddState
      // overload taking a clip would make a new one.
      c.states.back().clip = clip;
    } else {
      c.AddState(fs.name, fs.length > 0 && std::isfinite(fs.length) ? fs.length : 0.f, fs.loop, speed, fs.behaviours);
    }
  }
  if (c.states.empty()) {
    Log::Warning(w + ": controller has no states");
    return std::nullopt;
  }
  // With no entry, or an unknown one, entryState stays 0, the first state added.
  if (!file->entry.empty()) c.SetEntry(file->entry);

  for (const auto& ft : file->transitions) {
    std::vector<AnimatorCondition> conds;
    bool ok = true;
    for (const auto& fcnd : ft.conditions) {
      AnimatorCondition cond{fcnd.parameter, ConditionMode::If, fcnd.threshold};
      // A parameter skipped above for a bad type counts as absent here, so the transitions that
      // test it go too.
      if (c.FindParameter(fcnd.parameter) < 0 || !ParseMode(fcnd.mode, cond.mode)) {
        Log::Warning(w + ": transition " + ft.from + " -> " + ft.to + ": bad condition on \"" + fcnd.parameter + "\"");
        ok = false;
        break;
      }
      conds.push_back(std::move(cond));
    }
    // A transition that could never fire safely is dropped rather than fire unconditionally.
    if (!ok) continue;
    // AddTransition doesn't check for this itself, so controllers built in code have to take care
    // of it.
    if (conds.empty() && ft.exitTime < 0) {
      Log::Warning(w + ": transition " + ft.from + " -> " + ft.to + " has neither conditions nor exit time; skipped");
      continue;
    }
    c.AddTransition(ft.from, ft.to, std::move(conds), ft.exitTime, ft.toSelf);
  }
  return c;
}

}  // namespace engine

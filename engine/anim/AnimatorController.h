#pragma once
// State machine data shared by every Animator that uses it: parameters, states, transitions, clips.
// Built in code or read from assets/anim/<Name>.json (see Parse for the format).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParamType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParamType type = AnimatorParamType::Trigger;
  float defaultValue = 0;  // bools: != 0
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;  // If: trigger set / bool true
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: a timed state without tracks
  float length = 1;                           // seconds; the clip's when there is one
  bool loop = false;
  float speed = 1;
  std::vector<std::string> behaviours;  // registered StateBehaviour names
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  float exitTime = -1;                        // normalised; < 0 means none
  bool canTransitionToSelf = true;            // any-state transitions only
  bool hasExitTime() const { return exitTime >= 0; }
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in authored order; any-state ones are tried first
  int entryState = 0;

  AnimatorController() = default;
  explicit AnimatorController(std::string n) : name(std::move(n)) {}

  // Builder helpers for controllers defined in code.
  AnimatorController& AddParameter(std::string name, AnimatorParamType type, float defaultValue = 0);
  AnimatorController& AddState(std::string name, float length, bool loop, float speed = 1,
                               std::vector<std::string> behaviours = {});
  AnimatorController& AddState(std::string name, AnimationClip clip, float speed = 1, std::vector<std::string> behaviours = {});
  // from "" (or "Any") = any state. exitTime < 0: none.
  AnimatorController& AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                                    float exitTime = -1, bool canTransitionToSelf = true);
  AnimatorController& SetEntry(std::string_view state);

  int FindState(std::string_view name) const;      // -1 when absent
  int FindParameter(std::string_view name) const;  // -1 when absent

  // Lookups for the per-frame work, made from the lists above on first use (again when they have grown).
  struct Index {
    size_t parameters = SIZE_MAX, states = 0, transitions = 0;
    std::vector<int> any;                     // any-state transitions, in authored order
    std::vector<std::vector<int>> from;       // per state: its own transitions, in authored order
    std::vector<std::vector<int>> condition;  // per transition: each condition's parameter (-1 when absent)
    std::vector<int> anyTimed;                // the any-state ones with an exit time
    std::vector<std::vector<int>> fromTimed;  // per state: its own ones with an exit time
    // Per state: an update there moves nothing (no tracks); still: nor fires anything with time (no events, no
    // exit times out of it), so while the parameters stay as they are it only counts the time on.
    std::vector<bool> untracked, still;
  };
  const Index& index() const;
  // Bumped by every builder call (on any controller / on this one): animators at rest look again after one.
  static uint64_t edits();
  uint64_t revision() const { return revision_; }

  // JSON text → controller; nullopt (logged) when broken beyond a safe default.
  //   {"parameters":[{"name":"HP","type":"int","value":3}],
  //    "entry":"Idle",
  //    "states":[{"name":"Idle","clip":"Idle","speed":1,"behaviours":["X"]},{"name":"Wait","length":0.5,"loop":false}],
  //    "transitions":[{"from":"Any","to":"Hit","conditions":[{"parameter":"Damage"}]},
  //                   {"from":"Hit","to":"Idle","exitTime":1},
  //                   {"from":"Idle","to":"Low","conditions":[{"parameter":"HP","mode":"<","threshold":2}]}],
  //    "clips":[{"name":"Idle","length":1,"loop":true,
  //              "tracks":[{"path":"Body","property":"scale","interpolation":"linear","keys":[{"time":0,"value":1}]},
  //                        {"path":"","property":"sprite","sprites":[{"time":0,"sprite":"Blocks/Red"}]}],
  //              "events":[{"time":0.5,"function":"EndAnim","intParameter":0}]}]}
  // Modes: "if" "ifnot" ">" "<" "=" "!=". Interpolation: "smooth" (given tangents, default), "linear", "constant".
  static std::optional<AnimatorController> Parse(std::string_view text, std::string_view what);

 private:
  void Edited();
  mutable Index index_;
  uint64_t revision_ = 0;
};

}  // namespace engine

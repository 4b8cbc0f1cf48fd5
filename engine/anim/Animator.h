#pragma once
// Runs an AnimatorController on its object in frame phase 7: advances the state's time, fires clip events through
// GameObject::SendEvent, samples the clip's tracks, calls the state behaviours and takes at most one transition.
// Deactivation resets state and parameters at that moment; values set while inactive wait for the first update.
// An animator resting in a state where nothing moves with time is not visited: it only counts its time on,
// worked out when someone looks or writes to it, so what anyone sees is as if it had been updated each frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Starts `state` at atSeconds (no events before that time fire). Before the first update it replaces the entry.
  void Play(std::string_view state, float atSeconds = 0);
  StateInfo GetCurrentStateInfo() const;
  // Playback speed multiplier over every state (1 = authored speed).
  float speed() const { return speed_; }
  void SetSpeed(float s);
  bool unscaledTime() const { return unscaled_; }
  void SetUnscaledTime(bool u);

  // Tests: deliver an event of the current clip by name (argument as authored), or run the state to its end now.
  void TestFireEvent(std::string_view function);
  void TestFinishState();

  // Other modules add setters for what a clip's "alpha" and "sprite" tracks reach (UI images, canvas groups);
  // a setter returns true when it found its component on the object. SpriteRenderer is built in.
  using AlphaSetter = std::function<bool(GameObject&, float)>;
  using SpriteSetter = std::function<bool(GameObject&, const std::shared_ptr<const Sprite>&)>;
  static void AddAlphaSetter(AlphaSetter fn);
  static void AddSpriteSetter(SpriteSetter fn);

  // Phase 7 (registered with the App on first use).
  static void UpdateAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParamValue {
    AnimatorParamType type;
    float value;
  };
  int FindParam(std::string_view name, AnimatorParamType type) const;
  void Write(int param, float value);  // param < 0: nothing
  void ResetRuntime();
  void Tick(float dt);
  // Advances to t, firing events; false when the update must end (object switched off, state replaced).
  bool AdvanceTo(double t);
  // due: only asks whether one would fire (set true then), firing none.
  bool FireEvents(double from, double to, bool includeFrom, bool* due = nullptr);
  bool FireOne(const ClipEvent& e);
  void Sample();
  void CallBehaviours(int which);  // 0 enter, 1 update, 2 exit
  bool TryTransition();
  int Choose(double prev, double now) const;  // the transition taken on a step prev -> now, -1: none
  bool Quiet() const;  // the condition-only transitions are known to fail
  void MarkQuiet();
  bool ExitTimeReached(const AnimatorTransition& t, double prev, double now) const;
  // `params`: the controller's parameter index of each condition.
  bool ConditionsHold(const AnimatorTransition& t, const std::vector<int>& params) const;
  void Enter(int state, double atSeconds);
  bool StillRunning() const;
  StateInfo InfoFor(int state) const;
  Transform* FindPath(const std::string& path) const;
  // Resting: not updated each frame while nothing it reads changes (see UpdateAll).
  enum class Rest : uint8_t { Awake, Asleep, Parked };  // Parked: skipped (off or without a controller)
  bool CanSleep();  // sets wakeAt_
  uint64_t NextStir();
  static constexpr uint64_t kNever = UINT64_MAX;
  static constexpr uint64_t kLookAhead = 1024;  // frames an animator at rest looks ahead for its next event
  void Sleep();
  void Wake();          // back to the per-frame updates (after catching up on the time)
  void Sync() const;    // asleep: counts the time of the frames it was not visited in
  static bool ExactSteps(double t, double step, uint64_t k, double& prev, double& now);
  void Unsleep();       // off the list of the asleep
  uint64_t Due() const;  // the last frame an update would have reached it by now
  static void Nested();
  static void StopListener(GameObject& go);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParamValue> params_;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // per state, made on first entry
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> retired_;     // of a replaced controller, freed later
  std::vector<bool> behavioursMade_;
  std::vector<bool> updates_;  // per state: some behaviour there does work in OnStateUpdate
  int state_ = -1;  // -1: not entered since activation
  mutable double t_ = 0, prevT_ = 0;  // counted on lazily while asleep
  mutable bool includeStart_ = false;  // events at exactly the state's start time are still due
  int pendingPlay_ = -1;
  double pendingPlayAt_ = 0;
  uint64_t epoch_ = 0;  // bumped on every state change, so a nested change ends the outer update
  // Transitions without an exit time read only the parameters: once all of them failed in a state they fail
  // again until a parameter changes or the state does, so until then only the timed ones need a look.
  uint64_t paramChanges_ = 0;
  uint64_t quietEpoch_ = 0, quietChanges_ = 0;
  size_t quietTransitions_ = 0;  // a controller grown meanwhile has new ones to try
  bool quiet_ = false;
  float speed_ = 1;
  bool unscaled_ = false;
  uint64_t seq_ = 0;  // creation order
  Rest rest_ = Rest::Awake;
  bool listed_ = false;            // in the world's list of animators to update
  mutable uint64_t through_ = 0;   // asleep: its time counts every frame up to this one
  size_t sleepSlot_ = 0;           // asleep: place in the world's list of the asleep
  uint64_t wakeAt_ = kNever;       // asleep: the frame whose update has something to do (an event, an exit time)
  size_t timedSlot_ = 0;           // asleep with a wakeAt_: place in the world's list of those
  uint64_t sleptRevision_ = 0;     // asleep: its controller's revision then
};

}  // namespace engine

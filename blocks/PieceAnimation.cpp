/*
 * Builds the state machines that move a piece's picture and hands each template root one of them.
 * Base makes the common graph: Idle and Hint are the rest states, a trigger leads from either into
 * a reaction, and each reaction runs to its end, passes through Settle and returns to Idle. The
 * special kinds start from a fresh copy of that graph and add states, events or behaviours before
 * Share makes it constant. Attach looks the result up by template name, so pieces of one kind
 * share a single controller built on first use.
 */
#include "blocks/PieceAnimation.h"

#include <map>
#include <vector>

#include "blocks/BlockAnimationControll.h"
#include "blocks/ChameleonController.h"
#include "blocks/DuckController.h"
#include "blocks/GameBlock.h"
#include "blocks/LavaController.h"
#include "effects/AnimationListener.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParamType;
using engine::TrackProperty;

namespace {
// States a reaction may start from; the kinds' own states are never cut off.
constexpr const char* kRestStates[] = {"Idle", "Hint"};
const char* const kPieceBehaviour = BlockAnimationControll::Name();

void Trigger(AnimatorController& c, const std::string& name) {
  // Skips a name that is already there, so reactions may share a trigger without declaring it
  // twice.
  if (c.FindParameter(name) < 0) c.AddParameter(name, AnimatorParamType::Trigger);
}

std::shared_ptr<const AnimatorController> Share(AnimatorController c) {
  return std::make_shared<const AnimatorController>(std::move(c));
}

AnimatorController FizzController() {
  AnimatorController c = PieceAnimation::Base();
  AnimationClip blast = PieceAnimation::Pulse("Destroy", 0.45f, 1.25f);
  // Set 0.01 s before the clip's end, so the event comes while the state is still playing and not
  // on the edge where it leaves for Settle.
  blast.AddEvent(0.44f, "ActiveBomb");
  PieceAnimation::AddReaction(c, "Destroy", std::move(blast));
  return c;
}

// The colour change: the old colour fades out over the new one while the piece shakes; leaving the state
// ends the change.
AnimatorController ChameleonAnimator() {
  AnimatorController c = PieceAnimation::Base();
  AnimationClip change = PieceAnimation::Wobble("Chameleon", 0.4f, 15);
  const std::string overlay = std::string(PieceAnimation::kPicture) + "/" + PieceAnimation::kChameleonOverlay + "/";
  // The two alphas run against each other over the whole clip: at 0.2 s both stand at 0.5, at 0.4
  // s the old colour is gone and the new one is full.
  change.AddTrack(overlay + PieceAnimation::kChangeColour, TrackProperty::Alpha, AnimationCurve::Linear(0, 1, 0.4f, 0));
  change.AddTrack(overlay + PieceAnimation::kNextColour, TrackProperty::Alpha, AnimationCurve::Linear(0, 0, 0.4f, 1));
  Trigger(c, "Chameleon");
  c.AddState("Chameleon", std::move(change), 1, {kPieceBehaviour, ChameleonController::Name()});
  for (const char* rest : kRestStates) c.AddTransition(rest, "Chameleon", {AnimatorCondition{"Chameleon"}});
  c.AddTransition("Chameleon", "Settle", {}, 1);
  return c;
}
// Fresh lava oozes in from the lava it spread from: one slide state per side, taken before the plain swell.
AnimatorController ObstacleController() {
  AnimatorController c = PieceAnimation::Base();
  std::vector<engine::AnimatorTransition> slides;
  for (const char* side : {"UP", "DOWN", "LEFT", "RIGHT"}) {
    c.AddParameter(side, AnimatorParamType::Bool);
    std::string state = std::string("Slide") + side;
    c.AddState(state, PieceAnimation::kSlideSeconds, false, 1, {kPieceBehaviour, LavaController::Name()});
    c.AddTransition(state, "Settle", {}, 1);
    for (const char* rest : kRestStates) {
      c.AddTransition(rest, state, {AnimatorCondition{"Scale"}, AnimatorCondition{side}});
      slides.push_back(c.transitions.back());
      c.transitions.pop_back();
    }
  }
  // AddTransition appends, so the eight slides (four sides from two rest states) were taken off
  // the end and go in front here. Behind Base's own Scale transition, which asks for the trigger
  // alone, they would never be chosen.
  c.transitions.insert(c.transitions.begin(), slides.begin(), slides.end());
  return c;
}

// Every state the relic pond's animator enters re-layers the relic and its cover.
AnimatorController DuckPondController() {
  AnimatorController c = PieceAnimation::Base();
  // Runs over the finished list, so a state added after this loop would go without the behaviour.
  for (auto& state : c.states) state.behaviours.push_back(DuckController::Name());
  return c;
}

// The clam's shake on a hit also puts its pictures in their layers (open or shut) midway.
AnimatorController ClamController() {
  AnimatorController c = PieceAnimation::Base();
  AnimationClip hit = PieceAnimation::Wobble("Damage", 0.35f, 14);
  hit.AddEvent(0.15f, "ClamSortingOrder");
  // Only the clip is swapped; the state keeps its place, behaviours and transitions. Base must
  // have made "Damage", since a failed search gives a negative index, which the cast would turn
  // into a huge one.
  c.states[static_cast<size_t>(c.FindState("Damage"))].clip = std::make_shared<const AnimationClip>(std::move(hit));
  return c;
}
}  // namespace

AnimationClip PieceAnimation::Wobble(std::string name, float seconds, float degrees) {
  AnimationClip clip(std::move(name), seconds, false);
  // Four equal steps: 0.35 s and 14 degrees give +14 at 0.0875 s, -14 at 0.175 s, +7 at 0.2625 s
  // and 0 at the end.
  float q = seconds / 4;
  clip.AddTrack(kPicture, TrackProperty::RotationZ,
                AnimationCurve({{0, 0}, {q, degrees}, {2 * q, -degrees}, {3 * q, degrees * 0.5f}, {seconds, 0}}));
  return clip;
}

AnimationClip PieceAnimation::Pulse(std::string name, float seconds, float peakScale) {
  AnimationClip clip(std::move(name), seconds, false);
  // The peak comes at 40% of the time and is a multiple of the rest scale: 0.3 s and 1.3 reach 0.8
  // * 1.3 = 1.04 at 0.12 s.
  clip.AddTrack(kPicture, TrackProperty::Scale,
                AnimationCurve({{0, kRestScale}, {seconds * 0.4f, kRestScale * peakScale}, {seconds, kRestScale}}));
  return clip;
}

void PieceAnimation::AddReaction(AnimatorController& c, const std::string& trigger, AnimationClip clip) {
  Trigger(c, trigger);
  // Copied before the clip is moved away in the next line; the clip's name becomes the state's
  // name, which need not equal the trigger.
  std::string state = clip.name;
  if (c.FindState(state) < 0) c.AddState(state, std::move(clip), 1, {kPieceBehaviour});
  for (const char* rest : kRestStates) c.AddTransition(rest, state, {AnimatorCondition{trigger}});
  c.AddTransition(state, "Settle", {}, 1);
}

AnimatorController PieceAnimation::Base() {
  AnimatorController c("Piece");
  c.AddParameter("Move", AnimatorParamType::Trigger).AddParameter("Hint", AnimatorParamType::Trigger);
  c.AddParameter("HP", AnimatorParamType::Int);
  c.AddState("Idle", 1, true, 1, {kPieceBehaviour});
  // The hint: the piece leans out twice, with its sound, and rests again unless the player moves first.
  AnimationClip hint("Hint", 1.2f, false);
  // Swells from 0.8 to 0.92 at 0.25 s and 0.75 s, then holds still for the last 0.2 s.
  hint.AddTrack(kPicture, TrackProperty::Scale,
                AnimationCurve({{0, kRestScale}, {0.25f, kRestScale * 1.15f}, {0.5f, kRestScale}, {0.75f, kRestScale * 1.15f},
                                {1.0f, kRestScale}, {1.2f, kRestScale}}));
  hint.AddEvent(0, "Play", kHintSound);
  c.AddState("Hint", std::move(hint), 1, {kPieceBehaviour});
  // Whatever was cut off, the picture is put back at rest here.
  AnimationClip settle("Settle", 0.05f, false);
  settle.AddTrack(kPicture, TrackProperty::Scale, AnimationCurve::Constant(0, 0.05f, kRestScale));
  settle.AddTrack(kPicture, TrackProperty::RotationZ, AnimationCurve::Constant(0, 0.05f, 0));
  c.AddState("Settle", std::move(settle), 1, {kPieceBehaviour});
  c.AddTransition("Idle", "Hint", {AnimatorCondition{"Hint"}});
  c.AddTransition("Hint", "Hint", {AnimatorCondition{"Hint"}});
  // No exit time here, so a move cuts the hint short, possibly in mid-swell, and Settle then
  // restores the scale. The line after it covers a hint that runs out.
  c.AddTransition("Hint", "Settle", {AnimatorCondition{"Move"}});
  c.AddTransition("Hint", "Settle", {}, 1);
  c.AddTransition("Settle", "Idle", {}, 1);
  c.SetEntry("Idle");
  // Hits and changes of the board's pieces.
  AddReaction(c, "Around", Wobble("Around", 0.3f, 10));
  AddReaction(c, "Damage", Wobble("Damage", 0.35f, 14));
  AddReaction(c, "Item", Pulse("Item", 0.3f, 1.3f));
  AddReaction(c, "Scale", Pulse("Scale", 0.3f, 1.2f));
  AddReaction(c, "Recovery", Pulse("Recovery", 0.35f, 1.2f));
  AddReaction(c, "TimeBomb", Pulse("TimeBomb", 0.4f, 1.2f));
  AddReaction(c, "Active", Pulse("Active", 0.2f, 1.2f));
  return c;
}

std::shared_ptr<const AnimatorController> PieceAnimation::ControllerFor(const std::string& templateName) {
  static const std::map<std::string, std::shared_ptr<const AnimatorController>> kOwn = {
      {"Fizz", Share(FizzController())}, {"ChameleonBlock", Share(ChameleonAnimator())},
      {"Clam", Share(ClamController())}, {"DuckPond", Share(DuckPondController())}, {"ObstacleBlock", Share(ObstacleController())}};
  static const std::shared_ptr<const AnimatorController> kBase = Share(Base());
  auto it = kOwn.find(templateName);
  return it != kOwn.end() ? it->second : kBase;
}

engine::Animator& PieceAnimation::Attach(engine::GameObject& root, GameBlock& piece, const std::string& templateName) {
  auto& animator = root.AddComponent<engine::Animator>();
  animator.SetController(ControllerFor(templateName));
  if (!root.GetComponent<AnimationListener>()) root.AddComponent<AnimationListener>();
  piece.animator = engine::Ref<engine::Animator>(&animator);
  return animator;
}

/*
 * Slides a piece's picture along one axis of the board while an animator state runs. Entering the
 * state reads the side flags, lays out a two-key curve and puts the picture at its start; updates
 * move it along the curve, and leaving the state undoes the sorting change and clears the flags.
 * The renderer found on entry is kept in sprite for the later calls, so without one they leave the
 * picture alone.
 */
#include "blocks/LavaController.h"

#include <algorithm>

#include "blocks/GameBlock.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kCellOffset = 0.8f;   // one cell
constexpr const char* kSides[] = {"UP", "DOWN", "LEFT", "RIGHT"};
}  // namespace

const char* LavaController::Name() {
  // The function-local static makes registration happen once, however often the name is asked for.
  static const bool registered = engine::StateBehaviours::Register<LavaController>("LavaController");
  (void)registered;
  return "LavaController";
}

void LavaController::OnStateEnter(engine::Animator& animator, const engine::StateInfo& info) {
  GameBlock* piece = animator.gameObject().GetComponent<GameBlock>();
  engine::SpriteRenderer* r = piece ? piece->Renderer() : nullptr;
  sprite = engine::Ref<engine::SpriteRenderer>(r);
  if (!r) return;
  // The lava came from below when it spread up, from the left when it spread right, and so on (y grows up).
  const engine::Vector3 cell = animator.transform().position();
  float offset;
  // UP is tested first and LEFT is the fallback. For lava that spread UP into a cell at y = 1.6,
  // the offset of -0.8 starts the picture at y = 0.8.
  if (animator.GetBool("UP")) alongY = true, offset = -kCellOffset;
  else if (animator.GetBool("DOWN")) alongY = true, offset = kCellOffset;
  else if (animator.GetBool("RIGHT")) alongY = false, offset = -kCellOffset;
  else alongY = false, offset = kCellOffset;
  const float at = alongY ? cell.y : cell.x;
  position = engine::Keyframe{0, at + offset};
  positionF = engine::Keyframe{info.length, at};
  curve = engine::AnimationCurve({position, positionF});
  // One order lower for the slide; OnStateExit adds the one back, so the two must stay paired.
  r->SetSortingOrder(r->sortingOrder() - 1);
  // Places the picture at once, so it is not seen on its own cell before the first regular update.
  OnStateUpdate(animator, info);
}

void LavaController::OnStateUpdate(engine::Animator&, const engine::StateInfo& info) {
  engine::SpriteRenderer* r = sprite.get();
  if (!r) return;
  engine::Vector3 p = r->transform().position();
  const float v = curve.Evaluate(std::min(info.normalizedTime, 1.0f));
  (alongY ? p.y : p.x) = v;
  p.z = 0;
  r->transform().SetPosition(p);
}

void LavaController::OnStateExit(engine::Animator& animator, const engine::StateInfo&) {
  if (engine::SpriteRenderer* r = sprite.get()) {
    r->SetSortingOrder(r->sortingOrder() + 1);
    // Home on its own cell, also when the piece moved on while it slid.
    r->transform().SetLocalPosition({0, 0, 0});
  }
  sprite = {};
  // A flag left set would steer the next slide: an old UP would win over a new LEFT.
  for (const char* side : kSides) animator.SetBool(side, false);
}

namespace {
// Calling Name() while statics are initialised registers the behaviour before anything asks for
// it.
const bool kRegistered = LavaController::Name() != nullptr;
}

/*
 * Deactivates the parent rather than the animated object alone, so siblings under it vanish as
 * well. An object without a parent is left as it is, with one warning logged.
 */
#include "effects/SetActiveParent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace {
const bool kRegistered = engine::StateBehaviours::Register<SetActiveParent>("SetActiveParent");
}

void SetActiveParent::OnStateExit(engine::Animator& animator, const engine::StateInfo&) {
  if (engine::GameObject* parent = animator.gameObject().parent())
    parent->SetActive(false);
  else
    engine::Log::Once("SetActiveParent.noParent", engine::LogLevel::Warning, "SetActiveParent: animated object has no parent");
}

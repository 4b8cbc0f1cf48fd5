/*
 * Registers a state behaviour by name that destroys the animated object's parent when the state is
 * left; without a parent it only logs.
 */
#include "effects/DestroyParent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace {
// Kept for its initialiser, which does the registering.
const bool kRegistered = engine::StateBehaviours::Register<DestroyParent>("DestroyParent");
}

void DestroyParent::OnStateExit(engine::Animator& animator, const engine::StateInfo&) {
  if (engine::GameObject* parent = animator.gameObject().parent())
    engine::Destroy(*parent);
  else
    engine::Log::Once("DestroyParent.noParent", engine::LogLevel::Warning, "DestroyParent: animated object has no parent");
}

/*
 * Drops a pending "Move" trigger whenever an animator state is entered or left, and on entry also
 * reruns the chameleon's animation set-up.
 */
#include "blocks/BlockAnimationControll.h"

#include "blocks/ChameleonBlock.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

const char* BlockAnimationControll::Name() {
  static const bool registered = engine::StateBehaviours::Register<BlockAnimationControll>("BlockAnimationControll");
  (void)registered;
  return "BlockAnimationControll";
}

void BlockAnimationControll::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  animator.ResetTrigger("Move");
  if (ChameleonBlock* c = animator.gameObject().GetComponent<ChameleonBlock>()) c->ChameleonAnimInit();
}

void BlockAnimationControll::OnStateExit(engine::Animator& animator, const engine::StateInfo&) {
  animator.ResetTrigger("Move");
}

namespace {
// Calling Name() during static initialisation registers the behaviour without other code's help;
// the static inside Name() prevents repeats.
const bool kRegistered = BlockAnimationControll::Name() != nullptr;
}

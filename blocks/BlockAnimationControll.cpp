#include "blocks/BlockAnimationControll.h"

#include "engine/anim/Animator.h"

namespace {
const bool kRegistered = engine::StateBehaviours::Register<BlockAnimationControll>("BlockAnimationControll");
}

// The chameleon's colour-change start hooks in here when the obstacle kinds are built.
void BlockAnimationControll::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  animator.ResetTrigger("Move");
}

void BlockAnimationControll::OnStateExit(engine::Animator& animator, const engine::StateInfo&) {
  animator.ResetTrigger("Move");
}

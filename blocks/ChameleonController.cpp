/*
 * Ends a chameleon's colour change when the animator leaves the state this behaviour sits on.
 */
#include "blocks/ChameleonController.h"

#include "blocks/ChameleonBlock.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

const char* ChameleonController::Name() {
  // A function-local static, so registration happens once however often the name is asked for.
  static const bool registered = engine::StateBehaviours::Register<ChameleonController>("ChameleonController");
  (void)registered;
  return "ChameleonController";
}

void ChameleonController::OnStateExit(engine::Animator& animator, const engine::StateInfo&) {
  if (ChameleonBlock* c = animator.gameObject().GetComponent<ChameleonBlock>()) c->ChameleonAnimEnd();
}

namespace {
// Calling Name here registers the behaviour during static initialisation, before anything asks for
// it.
const bool kRegistered = ChameleonController::Name() != nullptr;
}

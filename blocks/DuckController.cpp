/*
 * On entering its animator state, calls DuckSortingLayer on the DuckPond of the same object, and
 * does nothing if there is none.
 */
#include "blocks/DuckController.h"

#include "blocks/DuckPond.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

const char* DuckController::Name() {
  static const bool registered = engine::StateBehaviours::Register<DuckController>("DuckController");
  (void)registered;
  return "DuckController";
}

void DuckController::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  if (DuckPond* pond = animator.gameObject().GetComponent<DuckPond>()) pond->DuckSortingLayer();
}

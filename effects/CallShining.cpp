/*
 * Registers a state behaviour by name; on entering the state it prefers a ShiningItem on the
 * animated object itself and searches the children only when there is none.
 */
#include "effects/CallShining.h"

#include "effects/ShiningItem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace {
// Initialising this constant performs the registration, so it must stay even though nothing reads
// it.
const bool kRegistered = engine::StateBehaviours::Register<CallShining>("CallShining");
}

void CallShining::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  engine::GameObject& go = animator.gameObject();
  ShiningItem* item = go.GetComponent<ShiningItem>();
  if (!item) item = go.GetComponentInChildren<ShiningItem>(true);
  if (item)
    item->StartShine();
  else
    engine::Log::Once("CallShining.none", engine::LogLevel::Warning, "CallShining: no ShiningItem on \"" + go.name() + "\"");
}

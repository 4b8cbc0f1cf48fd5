/*
 * Makes the behaviour available under a text name, so that an animator state can ask for it by
 * string.
 */
#include "effects/EventAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace {
// The constant exists for its initialiser, which registers the class during static initialisation.
const bool kRegistered = engine::StateBehaviours::Register<EventAnim>("EventAnim");
}

void EventAnim::OnStateExit(engine::Animator& animator, const engine::StateInfo&) { engine::Destroy(animator.gameObject()); }

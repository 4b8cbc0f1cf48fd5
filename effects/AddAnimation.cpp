/*
 * Sets the "ClearAnim" trigger on the sky's animator when the "SkyAnimationStart" animation event
 * arrives.
 */
#include "effects/AddAnimation.h"

#include "engine/anim/Animator.h"

void AddAnimation::Awake() { BindEvent("SkyAnimationStart", &AddAnimation::SkyAnimationStart); }

void AddAnimation::SkyAnimationStart() {
  if (engine::Animator* sky = SkyAnimator.get()) sky->SetTrigger("ClearAnim");
}

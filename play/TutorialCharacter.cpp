/*
 * Plays named animations on the object's animator, which is looked up once, on Start or the first
 * play, whichever comes first; playing and looping record the last request even without an
 * animator.
 */
#include "play/TutorialCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void TutorialCharacter::Init() {
  if (cached_) return;
  animator_ = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
  cached_ = true;
}

void TutorialCharacter::Play(const std::string& name, bool loop) {
  Init();
  playing = name;
  looping = loop;
  if (engine::Animator* a = animator_.get()) a->Play(name);
}

void TutorialCharacter::PlayIdleAnimation() { Play(tutorial, true); }
void TutorialCharacter::PlayMoveWarringAnimation() { Play(moveWarring, true); }
void TutorialCharacter::PlayClearAnimation() { Play(missionClear, false); }

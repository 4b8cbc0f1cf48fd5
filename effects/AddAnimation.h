/*
 * Declares a component driven by an animation event, with the animator it triggers as a separate
 * reference.
 */
#pragma once
// Starts the sky's clear animation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class AddAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animator> SkyAnimator;
  void SkyAnimationStart();

 protected:
  void Awake() override;
};

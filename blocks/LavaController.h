#pragma once
// The slide of fresh lava: its picture oozes one cell in from the side the lava came from, under its
// neighbours, and lands on its own cell when the state ends.
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

class LavaController : public engine::StateBehaviour {
 public:
  static const char* Name();   // registered under this name
  engine::AnimationCurve curve;
  engine::Keyframe position, positionF;
  engine::Ref<engine::SpriteRenderer> sprite;

  void OnStateEnter(engine::Animator& animator, const engine::StateInfo& info) override;
  void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& info) override;
  void OnStateExit(engine::Animator& animator, const engine::StateInfo& info) override;

 private:
  bool alongY = false;
};

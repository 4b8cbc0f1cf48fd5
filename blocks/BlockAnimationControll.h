#pragma once
// State behaviour of the pieces' animators: a "Move" trigger never outlives the state it was meant for.
#include "engine/anim/StateBehaviour.h"

class BlockAnimationControll : public engine::StateBehaviour {
 public:
  static const char* Name();   // registered under this name
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo& info) override;
  void OnStateExit(engine::Animator& animator, const engine::StateInfo& info) override;
};

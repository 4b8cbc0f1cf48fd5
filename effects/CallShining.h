#pragma once
// State behaviour: starts the shine of the animated object (or of the first shining child) on entry.
#include "engine/anim/StateBehaviour.h"

class CallShining : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo& info) override;
};

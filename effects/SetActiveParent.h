#pragma once
// State behaviour: hides the animated object's parent when the state is left.
#include "engine/anim/StateBehaviour.h"

class SetActiveParent : public engine::StateBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::StateInfo& info) override;
};

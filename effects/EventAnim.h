#pragma once
// State behaviour: destroys the animated object when the state is left.
#include "engine/anim/StateBehaviour.h"

class EventAnim : public engine::StateBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::StateInfo& info) override;
};

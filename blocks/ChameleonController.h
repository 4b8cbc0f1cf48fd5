#pragma once
// On the chameleon's colour-change state: leaving it ends the change.
#include "engine/anim/StateBehaviour.h"

class ChameleonController : public engine::StateBehaviour {
 public:
  static const char* Name();   // registered under this name
  void OnStateExit(engine::Animator& animator, const engine::StateInfo& info) override;
};

#pragma once
// State behaviour of the colour bomb's firing animation: a light shake on entry; on exit the colour-bomb
// burst, and the animated object goes.
#include "engine/anim/StateBehaviour.h"

class NormalRainbowControll : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo& info) override;
  void OnStateExit(engine::Animator& animator, const engine::StateInfo& info) override;
};

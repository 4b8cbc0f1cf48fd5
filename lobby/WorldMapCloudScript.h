#pragma once
// Hook on the clouds' drifting states; the states need no code when entered.
#include "engine/anim/StateBehaviour.h"

class WorldMapCloudScript : public engine::StateBehaviour {
 public:
  void OnStateEnter(engine::Animator&, const engine::StateInfo&) override {}
  static void Register();
};

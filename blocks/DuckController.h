#pragma once
// State behaviour of the relic pond's animator: each state entered puts the relic and its cover in the
// layers the pond's hit points call for.
#include "engine/anim/StateBehaviour.h"

class DuckController : public engine::StateBehaviour {
 public:
  static const char* Name();   // registered under this name
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo& info) override;
};

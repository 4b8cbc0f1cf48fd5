#pragma once
// Turn state: fires a swapped pair of specials.
#include "play/LogicState.h"

namespace LogicStates {
class CombineBombLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};
}  // namespace LogicStates

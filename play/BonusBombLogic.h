#pragma once
// Turn state: the moves left become bombs at the end of a won stage.
#include "play/LogicState.h"

namespace LogicStates {
class BonusBombLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};
}  // namespace LogicStates

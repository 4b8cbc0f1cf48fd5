#pragma once
// Turn state: match detection and popping.
#include "play/LogicState.h"

namespace LogicStates {
class PopLogic : public LogicState {
 public:
  bool isGoDropLogic = false;
  bool isGoWaitUserInputLogic = false;
  void Enter() override;
  void Update() override;
  void Exit() override;
};
}  // namespace LogicStates

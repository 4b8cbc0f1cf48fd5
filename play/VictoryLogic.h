#pragma once
// Turn state: the stage is won; the victory ceremony takes over.
#include "play/LogicState.h"

namespace LogicStates {
class VictoryLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};
}  // namespace LogicStates

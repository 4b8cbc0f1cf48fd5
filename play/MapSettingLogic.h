#pragma once
// Turn state: builds the stage and waits for the opening camera sweep.
#include "play/LogicState.h"

namespace LogicStates {
class MapSettingLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};
}  // namespace LogicStates

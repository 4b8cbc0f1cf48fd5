#pragma once
// Turn state: turns queued matches into special blocks.
#include "play/LogicState.h"

namespace LogicStates {
class ItemCreateLogic : public LogicState {
 public:
  void Enter() override;
  void Update() override;
  void Exit() override;
};
}  // namespace LogicStates

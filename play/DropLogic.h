#pragma once
// Turn state: one step of falling and refilling.
#include "play/LogicState.h"

namespace LogicStates {
class DropLogic : public LogicState {
 public:
  // Refill timer: counts only frames spent here, carried over between visits; a new stage starts it at 0.
  static inline float createTime = 0;
  void Enter() override;
  void Update() override;
  void Exit() override;
};
}  // namespace LogicStates

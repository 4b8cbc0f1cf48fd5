#pragma once
// "OBSTACLE": the obstacles act once per counted player move.
#include "play/LogicState.h"

namespace LogicStates {
class ObstacleLogic : public LogicState {
 public:
  // True once the obstacles have had their turn since the last counted move.
  static inline bool ObstacleActive = true;
  // Running totals of the board's lava and bandage hit points (kept by the board).
  static inline int LavaCount = 0;
  static inline int BandageCount = 0;

  bool isRainbowBoxOpen = false;

  void Enter() override;
  void Update() override;
  void Exit() override;
};
}  // namespace LogicStates

using LogicStates::ObstacleLogic;

#pragma once
// The obstacle turn. The board build sets the spreading obstacles' totals; the turn itself comes with the
// turn states.
class ObstacleLogic {
 public:
  static inline int LavaCount = 0;
  static inline int BandageCount = 0;
};

#pragma once
// Set by a clear that raised the player's progress; the world map reads and clears it to play its progress step.
class StageStatus {
 public:
  static inline bool isStageClear = false;
};

#pragma once
// The lava creator: never broken by hits; a hit only makes it rest for the next obstacle turn.
#include "blocks/ObstacleBlock.h"

class ObLavaCreator : public ObstacleBlock {
 public:
  bool IsDamaged = false;

  void BombPop() override { IsDamaged = true; }
  void SidePop(EColor, EDirection) override { IsDamaged = true; }
  void BombSidePop() override { IsDamaged = true; }
  void ActiveAbility() override {}
};

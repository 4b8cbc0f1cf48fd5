#pragma once
// The double block: heals back to 2 layers at the obstacle turn unless it was hit during the move.
#include "blocks/ObstacleBlock.h"

class DoubleBlock : public ObstacleBlock {
 public:
  bool isDamage = false;

  void Init() override;
  void Attacked(int damage, bool isShowParticle) override;
  void ActiveAbility() override;
};

#pragma once
// The clam: opens at its last layer, and shows it on every hit from then on, taken or not.
#include "blocks/ObstacleBlock.h"

class Clam : public ObstacleBlock {
 public:
  void BombPop() override;
  void SidePop(EColor _color, EDirection _direction) override;

 private:
  void Opened();
};

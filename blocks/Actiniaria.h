#pragma once
// The sea anemone: never broken; every side hit, and one bomb hit per pop phase, counts one mission item.
#include "blocks/ObstacleBlock.h"

class Actiniaria : public ObstacleBlock {
 public:
  void BombPop() override;
  void SidePop(EColor _color, EDirection _direction) override;

 private:
  void Counted();
};

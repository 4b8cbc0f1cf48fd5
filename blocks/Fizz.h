#pragma once
// The fizz: at its last layer a hit sets it off; when its animation ends it goes off like a bomb over its
// eight neighbours.
#include "blocks/ObstacleBlock.h"

class Fizz : public ObstacleBlock {
 public:
  bool isBomb = false;

  void Init() override;
  void BombPop() override;
  void SidePop(EColor _color, EDirection _direction) override;
  void Clear() override;
  void ActiveBomb();   // animation event at the end of "Destroy"

 protected:
  void Awake() override;

 private:
  void Hit(bool bomb, EColor color, EDirection direction);
  bool holding = false;   // holds the effect counter from the last hit to the blast
};

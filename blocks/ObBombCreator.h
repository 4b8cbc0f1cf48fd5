#pragma once
// The bomb creator: takes layers down to its last one; the next hit sends bolts to three plain blocks,
// which become line bombs, and it re-arms with 4 layers.
#include <vector>

#include "blocks/ObstacleBlock.h"

class ObBombCreator : public ObstacleBlock {
 public:
  float DelayTime = 0.07f;
  std::vector<engine::Vector2> LightningMat;   // texture offsets of the lightning decoration
  bool IsActive() const { return isActive; }
  void Rearmed();   // end of the ability

  void Init() override;
  void FixedUpdate() override;
  void BombPop() override;
  void SidePop(EColor _color, EDirection _direction) override;
  void Clear() override;
  void ActiveAbility() override;

 private:
  void Hit(bool bomb, EColor color, EDirection direction);
  bool isActive = false;
  float lineTimer = 0;
};

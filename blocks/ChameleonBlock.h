#pragma once
// The chameleon: takes a new colour every obstacle turn; once made a special it acts as that special.
#include "blocks/ObstacleBlock.h"

class ChameleonBlock : public ObstacleBlock {
 public:
  bool isFirst = true;

  void Setting(EColor _color, EID _id, int _hp, int _etc) override;
  void Pop(bool isShowParticle) override;
  void BombPop() override;
  void Clear() override;
  void ActiveAbility() override;
  void ChameleonAnimInit() {}
  void ChameleonAnimEnd();   // its colour-change state was left

 protected:
  void Awake() override;

 private:
  void PopSpecial();
  bool holding = false;
};

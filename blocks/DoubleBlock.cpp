#include "blocks/DoubleBlock.h"

void DoubleBlock::Init() {
  ObstacleBlock::Init();
  isDamage = false;
}

void DoubleBlock::Attacked(int damage, bool isShowParticle) {
  ObstacleBlock::Attacked(damage, isShowParticle);
  SetAnimTrigger("Damage");
  isDamage = true;   // also when the cell had already been hit in this wave
}

void DoubleBlock::ActiveAbility() {
  if (isDamage) {
    isDamage = false;
    return;
  }
  if (hp != 1) return;
  hp = 2;
  ApplySprite();
  SetAnimTrigger("Recovery");
}

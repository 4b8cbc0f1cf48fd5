/*
 * Swaps the box between its two colours and derives the side and bomb hit flags, and the
 * animation, from the colour.
 */
#include "blocks/TurnBox.h"

void TurnBox::SetProperty(const BlockProperty* blockProperty) {
  ObstacleBlock::SetProperty(blockProperty);
  auto& p = property.popProperty;
  if (color == EColor::NONE) {
    p.BombPop = p.SidePop = false;
    SetAnimBool("Turn", false);
  } else if (color == EColor::RED) {
    p.BombPop = p.SidePop = true;
    SetAnimBool("Turn", true);
  }
}

void TurnBox::ActiveAbility() {
  if (color != EColor::NONE && color != EColor::RED) return;
  // Copied so that SetProperty can rework the same record for the new colour after Setting.
  BlockProperty own = property;
  Setting(color == EColor::NONE ? EColor::RED : EColor::NONE, id, hp, etc);
  SetProperty(&own);
  ApplySprite();
}

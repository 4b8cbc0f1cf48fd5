#pragma once
// The oak piece: drawn just over the plain pieces at rest.
#include "blocks/ObstacleBlock.h"
#include "engine/core/Ref.h"

class Dice : public ObstacleBlock {
 public:
  engine::Ref<engine::SpriteRenderer> diceRender;
  void Init() override;
  void SetHighlight(bool value) override;
};

#pragma once
// The bandage piece: its own picture is the piece's picture; it spreads in the obstacle turn.
#include "blocks/ObstacleBlock.h"
#include "engine/core/Ref.h"

class Cloud : public ObstacleBlock {
 public:
  engine::Ref<engine::SpriteRenderer> cloudRender;
  void Init() override;
  void SetHighlight(bool value) override;
};

#pragma once
// The piece class of one-cell obstacles, covers and floors. So far only its placement: the damage model,
// the fall and the slide come with the obstacle base.
#include "blocks/GameBlock.h"

class ObstacleBlock : public GameBlock {
 public:
  void SetTile(GameTile* _tile) override;
};

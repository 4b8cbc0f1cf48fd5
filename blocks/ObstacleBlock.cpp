#include "blocks/ObstacleBlock.h"

#include "board/GameTile.h"

void ObstacleBlock::SetTile(GameTile* _tile) {
  GameBlock::SetTile(_tile);
  if (GameTile* t = Tile()) t->AddBlock(this);
}

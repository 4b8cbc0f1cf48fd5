// The cell's bomb hit and its shield and jam queries in their plain form; the pop rules replace them.
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"

void GameTile::BombPop() {
  if (IsDamagedThisTurn) return;
  IsDoubleRainbow = false;
  if (GameBlock* b = GetUppermostBlockOrNull()) b->BombPop();
}

bool GameTile::IsAntiBomb() const {
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && b->Property().popProperty.AntiBomb) return true;
  return false;
}

bool GameTile::IsJamHateBlock() const {
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && BlockManager::IsJamHater(b->ID())) return true;
  return false;
}

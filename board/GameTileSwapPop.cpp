// Swap and pop admission in their plain form: the swap and pop rules refine them.
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

bool GameTile::IsSwapAble(EDirection direction) const {
  GameBlock* normal = NormalBlock();
  if (!normal || !normal->Property().moveProperty.Swap) return false;
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && !b->Property().moveProperty.AnotherSwap) return false;
  // NONE asks about the cell alone; a real direction also needs a neighbour and no barricade that
  // way. Without a TileManager the barricade test is passed over.
  if (direction == EDirection::NONE) return true;
  TileManager* tm = TileManager::GetInstance();
  return GetConnectTileOrNull(direction) && !(tm && tm->CheckBarricade(Matrix(), direction));
}

bool GameTile::IsPopAble() const {
  // Refused by kind first, because the loop below would accept a cell that holds no pieces.
  if (TileKind() == ETileKind::VOID || TileKind() == ETileKind::LADDER) return false;
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && !b->Property().popProperty.AnotherPop) return false;
  return true;
}

// The cell's side of the player's swap: who may swap, and the exchange of two normal pieces.
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/PieceSound.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "play/StageManager.h"

bool GameTile::IsSwapAble(EDirection direction) const {
  const Layers& l = ReadLayers();
  if (!l.any) return false;
  // A cover that does not let swaps through pins whatever lies beneath it.
  if (!l.allAnotherSwap) return false;
  if (direction == EDirection::NONE) return l.normalSwap;
  return IsSwapAbleToUseDirection(direction);
}

bool GameTile::IsSwapAbleToUseDirection(EDirection direction) const {
  TileManager* tm = TileManager::GetInstance();
  return !(tm && tm->CheckBarricade(Matrix(), direction));
}

void GameTile::Swap(EDirection _direction) {
  BlockManager* bm = BlockManager::GetInstance();
  if (!bm || !IsSwapAble(EDirection::NONE) || !bm->IsSwapAble || IsSwap) return;
  StageManager* st = StageManager::GetInstance();
  if (!st || !st->IsSwapAbleInTuto(Matrix(), _direction) || st->PreMoveCount <= 0) return;
  GameTile* n = GetConnectTileOrNull(_direction);
  TileManager* tm = TileManager::GetInstance();
  if (!n || !n->IsSwapAble(EDirection::NONE) || !(tm && tm->IsPreViewTile(n))) return;
  // A booster's blast is settling: the turn it ends in must not meet a swap of the player's.
  if (tm->IsItemRunning()) return;
  GameBlock* mine = NormalBlock();
  GameBlock* theirs = n->NormalBlock();
  if (!mine || !theirs) return;
  PlayClip(&SoundManager::BlockSwap);
  theirs->Swap(this);
  mine->Swap(n);
  IsSwap = true;
  n->IsSwap = true;
  bm->InputSwapBlock(mine, theirs);
}

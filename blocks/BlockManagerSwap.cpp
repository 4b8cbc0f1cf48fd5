// The registry's bookkeeping of the player's swap: whether one may start, the pair, and the reversal.
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/PieceSound.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"

// A swap may start only with the flag set, the pieces at rest, no cell bombing and no counted
// animation running. Having no TileManager counts as no bombing.
bool BlockManager::SwapOkay() const {
  TileManager* tm = TileManager::GetInstance();
  return IsSwapAble && IsMovingEnd() && !(tm && tm->IsBombing()) && AnimationManager::AnimCount == 0;
}

void BlockManager::InputSwapBlock(GameBlock* first, GameBlock* second) {
  firstBlock = BlockHandle(first);
  secondBlock = BlockHandle(second);
}

void BlockManager::StartBlockSwap() { ++swapCount; }

void BlockManager::EndBlockSwap() {
  // The count stops at zero, so a surplus end cannot cancel out a later start.
  if (swapCount > 0) --swapCount;
  if (TileManager* tm = TileManager::GetInstance()) tm->SwapReset();
}

bool BlockManager::IsSwapEnd() const { return swapCount == 0 && firstBlock && secondBlock; }

void BlockManager::ReverseSwap() {
  GameBlock* first = firstBlock.get();
  GameBlock* second = secondBlock.get();
  if (!first || !second) return;
  // Both cells are read before either piece swaps, so the second call still gets the first piece's
  // old cell.
  GameTile* firstCell = first->Tile();
  GameTile* secondCell = second->Tile();
  PlayClip(&SoundManager::BlockSwap);
  first->Swap(secondCell);
  second->Swap(firstCell);
  ClearSwapBlock();
}

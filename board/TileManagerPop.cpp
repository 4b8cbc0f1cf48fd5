// Board-wide queries the pop rules ask, and the hand-over of hits to big objects.
#include "blocks/BigObject.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

using engine::Ref;

// The answer depends on order: a free-jam tile returns true at once, but a null block or one
// without a tile met earlier ends the search with false.
bool TileManager::IsJamTiles(const std::vector<GameBlock*>& blocks) const {
  for (GameBlock* b : blocks) {
    GameTile* t = b ? b->Tile() : nullptr;
    if (!t) return false;
    if (t->IsFreeJam()) return true;
  }
  return false;
}

namespace {
// Searches the parts of every big object and does not stop at a match, so the last holder met
// wins. Null means no holder, and both callers then drop the hit.
BigObject* HolderOf(const TileManager& tm, const GameBlock* block) {
  BigObject* found = nullptr;
  for (const auto& [big, parts] : tm.bigObjectDictionary)
    for (const auto& p : parts)
      if (p.get() == block) found = big.get();
  return found;
}
}  // namespace

void TileManager::BigSidePop(GameBlock* block, EColor color, EDirection direction) {
  GameTile* t = block ? block->Tile() : nullptr;
  if (BigObject* big = HolderOf(*this, block)) big->SidePop(color, direction, t ? t->Matrix() : engine::Vector2Int{});
}

// Unlike BigSidePop, no colour or direction goes along, just the cell of the part that was hit.
void TileManager::BigBombPop(GameBlock* block) {
  GameTile* t = block ? block->Tile() : nullptr;
  if (BigObject* big = HolderOf(*this, block)) big->BombPop(t ? t->Matrix() : engine::Vector2Int{});
}


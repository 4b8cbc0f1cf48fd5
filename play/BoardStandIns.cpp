/*
 * Filters the block list anew on each call for special blocks in play on visible cells, then
 * reports whether there are some or pops them. Without a block or tile manager there are none.
 */
#include "play/BoardStandIns.h"

#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/TileManager.h"

namespace {
bool IsBomb(EID id) {
  return id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::X || id == EID::RHOMBUS || id == EID::COLOR_BOMB;
}

std::vector<engine::Ref<GameBlock>> VisibleBombs() {
  std::vector<engine::Ref<GameBlock>> out;
  BlockManager* bm = BlockManager::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  if (!bm || !tm) return out;
  for (const auto& r : bm->blockList)
    if (GameBlock* b = r.get(); b && !b->IsInPool() && IsBomb(b->ID()) && tm->IsPreViewTile(b->Tile())) out.push_back(r);
  return out;
}
}  // namespace

bool BoardStandIns::IsActiveBomb() { return !VisibleBombs().empty(); }

void BoardStandIns::ShowClearBomb() {
  // The bombs are collected before the first one pops, and each is checked again because an
  // earlier pop may have taken it off its tile.
  for (const auto& r : VisibleBombs())
    if (GameBlock* b = r.get(); b && b->Tile()) b->Pop(true);
}

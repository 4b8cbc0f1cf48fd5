// The pop step: queued groups are judged by shape and applied, and queued masters become their specials.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/SpecialOverlay.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
std::vector<GameBlock*> Live(const std::vector<BlockHandle>& handles) {
  std::vector<GameBlock*> out;
  for (const auto& h : handles)
    if (GameBlock* b = h.get()) out.push_back(b);
  return out;
}

// An empty handle never matches, so Pop can read firstBlock or secondBlock right after a
// successful test.
bool Holds(const std::vector<BlockHandle>& list, const BlockHandle& h) {
  return h && std::find(list.begin(), list.end(), h) != list.end();
}
}  // namespace

// Works in two stages: every group is judged by its first live block before anything is popped, so
// that one group's removal cannot change the shape another is judged by.
void BlockManager::Pop() {
  std::vector<ItemBlockList> results;
  for (const auto& group : popList) {
    std::vector<GameBlock*> g = Live(group);
    if (g.empty()) continue;
    std::vector<ItemBlockList> r = g[0]->ItemCreateCheck(g);
    results.insert(results.end(), r.begin(), r.end());
  }
  TileManager* tm = TileManager::GetInstance();
  for (const ItemBlockList& R : results) {
    if (R.eItem == EItem::NONE) {
      // A block an earlier result already took (back in the pool, or off its cell) is passed over.
      std::vector<GameBlock*> blocks;
      for (GameBlock* b : Live(R.removeBlocks))
        if (b->Tile()) blocks.push_back(b);
      // Decided once for the whole group before the first pop, so all its blocks get the same
      // answer.
      const bool jam = tm && tm->IsJamTiles(blocks);
      for (const BlockHandle& h : R.removeBlocks) {
        GameBlock* b = h.get();
        // Checked again here because popping one block of the group may already have taken this
        // one.
        if (!b || !b->Tile()) continue;
        if (jam) b->JamPop();
        b->Pop(true);
      }
      continue;
    }
    // A special needs all of its blocks. If an earlier result used one of five, the whole result
    // is dropped and the other four stay.
    bool whole = true;
    for (const BlockHandle& h : R.removeBlocks)
      if (!h || !h->Tile()) whole = false;
    if (!whole) continue;
    const bool jam = tm && tm->IsJamTiles(Live(R.removeBlocks));
    BlockHandle m = R.masterBlock;
    // The special should appear where the player moved, so a swapped plain piece replaces the
    // suggested master; if both swapped pieces are in the group, the second wins.
    if (Holds(R.removeBlocks, firstBlock) && firstBlock->ID() == EID::NORMAL) m = firstBlock;
    if (Holds(R.removeBlocks, secondBlock) && secondBlock->ID() == EID::NORMAL) m = secondBlock;
    // The master is marked before the loop, since ItemCreatePop runs on every block of the group,
    // the master included.
    if (GameBlock* master = m.get()) master->SetMasterBlock(R.eItem);
    for (const BlockHandle& h : R.removeBlocks) {
      GameBlock* b = h.get();
      if (!b) continue;
      if (jam) b->JamPop();
      b->ItemCreatePop(m.get());
    }
  }
  popList.clear();
}

// Keeps one special per cell; the first one queued wins.
void BlockManager::AddCreateItem(const ItemInfo& info) {
  for (const ItemInfo& e : itemList)
    if (e.matrix == info.matrix) return;
  itemList.push_back(info);
}

void BlockManager::CreateSpecialBlock() {
  // Taken out of the member first, so specials queued during the loop wait for the next call.
  std::vector<ItemInfo> queued = std::move(itemList);
  itemList.clear();
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  for (const ItemInfo& e : queued) {
    GameBlock* b = e.block.get();
    if (!b) continue;
    b->Setting(e.color, e.ID, 1, 0);
    b->ApplySprite();
    GameTile* t = b->Tile();
    // A piece without a cell has already been changed by now; it only goes without the burst and
    // overlay.
    if (!t) continue;
    if (engine::GameObject* burst = pool ? pool->GetObjectForType("Particle_ChangeItem", false) : nullptr)
      burst->transform().SetLocalPosition(t->GetPosition());
    SpecialOverlay::Attach(*b, false);
  }
}

void BlockManager::SetNotMasterBlock() {
  // Spares the walk through the whole block list when no master is set.
  if (!GameBlock::AnyMaster()) return;
  for (const auto& r : blockList)
    if (GameBlock* b = r.get(); b && b->IsMasterBlock()) b->SetIsMasterBlock(false);
}

void BlockManager::AddOpenBox(GameTile* tile, const BlockInfo& info) {
  if (!tile) return;
  // try_emplace leaves an existing entry alone, so a cell opened twice keeps its first gift until
  // CreateGiftBlock empties the list.
  giftList.try_emplace(engine::Ref<GameTile>(tile), info);
}

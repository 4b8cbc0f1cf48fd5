// Match detection: same-coloured groups that hold a straight run of three are queued in popList.
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

namespace {
constexpr EDirection kLookOrder[] = {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN};

struct Search {
  const TileManager* tm;
  bool wholeBoard;

  bool InWindow(const GameTile* t) const { return wholeBoard || (tm && tm->IsPreViewTile(t)); }
  bool Open(const GameTile* t) const { return t && t->IsPopAble() && InWindow(t); }
  static bool StillFalling(const GameBlock* b) { return b->IsDropAbleMaybe(); }
  static bool WouldDrop(const GameBlock* b) {
    const GameTile* t = b->Tile();
    return b->IsDropAble() && t && t->IsDropAble(t->DropDirection());
  }
};
}  // namespace

GameBlock* BlockManager::GetConnectBlockOrNull(GameBlock* block, EDirection direction) const {
  GameTile* t = block ? block->Tile() : nullptr;
  GameTile* n = t ? t->GetConnectTileOrNull(direction) : nullptr;
  return n ? n->NormalBlock() : nullptr;
}

bool BlockManager::PopCheck(bool isFirstSetting) {
  const Search s{TileManager::GetInstance(), isFirstSetting};
  bool result = false;
  // A queued group makes no piece leave the registry, but a copy keeps the walk safe all the same.
  const std::vector<engine::Ref<GameBlock>> seeds = blockList;
  for (const auto& ref : seeds) {
    GameBlock* b = ref.get();
    if (!b || b->IsInPool()) continue;
    GameTile* cell = b->Tile();
    if (!cell || !s.InWindow(cell) || !cell->IsPopAble() || Search::StillFalling(b) || b->IsMatchMark || b->IsCombine ||
        b->ID() == EID::COLOR_BOMB || Search::WouldDrop(b))
      continue;
    // Colourless pieces (relics, floors, covers) would otherwise group among themselves and "match" for ever.
    if (b->Color() == EColor::NONE) continue;
    std::vector<GameBlock*> group{b};
    b->IsMatchMark = true;
    for (size_t i = 0; i < group.size(); ++i) {
      GameTile* from = group[i]->Tile();
      if (!from) continue;
      for (EDirection d : kLookOrder) {
        GameTile* n = from->GetConnectTileOrNull(d);
        if (!s.Open(n)) continue;
        GameBlock* nb = n->NormalBlock();
        if (!nb || nb->IsCombine) continue;
        if (Search::StillFalling(nb)) break;
        if (nb->ID() == EID::COLOR_BOMB || Search::WouldDrop(nb)) continue;
        if (nb->Color() == b->Color() && !nb->IsMatchMark) {
          group.push_back(nb);
          nb->IsMatchMark = true;
        }
      }
    }
    // Every group is checked and queued, also once an earlier one has matched.
    if (group.size() >= 3 && NormalPopCheck(group, isFirstSetting)) result = true;
  }
  return result;
}

bool BlockManager::NormalPopCheck(const std::vector<GameBlock*>& floodBlocks, bool isFirstSetting) {
  const Search s{TileManager::GetInstance(), isFirstSetting};
  bool found = false;
  for (EDirection d : kLookOrder) {
    for (GameBlock* b : floodBlocks) {
      if (!b) continue;
      if (Search::StillFalling(b)) return false;
      GameTile* t = b->Tile();
      if (!t || !s.InWindow(t) || !t->IsPopAble() || t->IsDropAble(t->DropDirection())) continue;
      GameTile* n = t->GetConnectTileOrNull(d);
      if (!s.Open(n) || !n->NormalBlock()) continue;
      GameBlock* nb = n->NormalBlock();
      if (Search::StillFalling(nb)) return false;
      if (Search::WouldDrop(nb)) continue;
      int run = 1;
      while (nb->Color() == b->Color()) {
        ++run;
        n = n->GetConnectTileOrNull(d);
        if (!s.Open(n) || !n->NormalBlock()) break;
        nb = n->NormalBlock();
        if (Search::StillFalling(nb)) return false;
      }
      if (run >= 3) found = true;
    }
    if (found) break;
  }
  if (!found) return false;
  std::vector<BlockHandle> group(floodBlocks.begin(), floodBlocks.end());
  for (const auto& queued : popList)
    if (queued == group) return false;
  popList.push_back(std::move(group));
  return true;
}

void BlockManager::ClearPopCondition() {
  popList.clear();
  for (const auto& r : blockList) {
    if (GameBlock* b = r.get()) {
      b->SetIsPopConditionClear(false);
      b->IsMatchMark = false;
    }
  }
}

// Refill: new blocks at the START cells, special spawn lists, drop relics and their collection.
#include <algorithm>
#include <optional>

#include "blocks/BlockManager.h"
#include "blocks/SpecialOverlay.h"
#include "blocks/GameBlock.h"
#include "board/Arrow.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "core/SpecialTileItemList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"

using engine::GameObject;
using engine::Ref;

namespace {
bool IsDropRelic(EID id) { return id == EID::DROP_RELIC1 || id == EID::DROP_RELIC2 || id == EID::DROP_RELIC3; }

bool IsColourlessForRefill(EID id) {
  return id == EID::COLOR_BOMB || id == EID::DROP_RELIC1 || id == EID::DROP_RELIC2 || id == EID::SHIELD ||
         id == EID::DROP_RELIC3;
}

// Weight of a DROP_RELIC3 entry, by the moves since the last one came.
int Relic3Weight(int persent, int movesSince) {
  // With a persent of 10 the weights run 10, 15, 20, 40, 60 and then 100. At 100 the entry takes
  // every roll that reaches it, though entries ahead of it in the list can still win.
  switch (movesSince) {
    case 0: return persent;
    case 1: return persent + 5;
    case 2: return persent + 10;
    case 3: return persent + 30;
    case 4: return persent + 50;
    default: return 100;
  }
}

std::optional<BlockInfo> Roll(const std::optional<std::vector<SpecialItemStatus>>& list, bool relicWeights,
                              int movesSince) {
  if (!list) return std::nullopt;
  // The roll is 0 to 99 and each entry's weight is taken off until it drops below zero. With
  // weights 30 and 20, a roll of 35 goes to 5 and then -15, picking the second entry; a roll of 70
  // ends at 20 and picks nothing. Weights adding up to more than 100 starve the entries at the
  // end.
  int r = engine::Random::Range(0, 100);
  for (const SpecialItemStatus& e : *list) {
    int w = relicWeights && e.blockInfo.ID == EID::DROP_RELIC3 ? Relic3Weight(e.persent, movesSince) : e.persent;
    r -= w;
    if (r < 0) return e.blockInfo;
  }
  return std::nullopt;
}

// Colourless kinds stay colourless, a pick without a colour takes the ordinary block's, and a fixed colour
// the stage has is kept.
void ApplyPickColour(BlockInfo& pick, EColor ordinary, int colourCount) {
  if (IsColourlessForRefill(pick.ID)) {
    pick.color = EColor::NONE;
    return;
  }
  int c = static_cast<int>(pick.color);
  // With four colours, indices 0 to 3 are kept and anything else takes the ordinary block's
  // colour.
  if (pick.color == EColor::NONE || c < 0 || c >= colourCount) pick.color = ordinary;
}

// Returns null when there is no BlockManager or it has no block to give; the cell then gets
// nothing from this call.
GameBlock* SetUpNewBlock(const BlockInfo& info, GameTile& cell) {
  BlockManager* bm = BlockManager::GetInstance();
  GameBlock* b = bm ? bm->GetGameBlockOrNull(info.ID) : nullptr;
  if (!b) return nullptr;
  b->Init();
  b->Setting(info.color, info.ID, info.HP, info.ETC);
  DataContainer* data = DataContainer::GetInstance();
  auto property = data ? data->GetObstacleDataOrNULL(info.ID) : nullptr;
  b->SetProperty(property.get());
  b->SetStartTile(&cell);
  b->ApplySprite();
  return b;
}

}  // namespace

bool TileManager::IsAbleToCreateBlock() const {
  return std::any_of(startTiles.begin(), startTiles.end(), [](const Ref<GameTile>& t) { return t && t->IsCreateBlock(); });
}

// Runs in two stages: first at most one relic on a random ordinary start cell, then one block for
// each start cell that still asks for one.
void TileManager::CreateBlock() {
  BlockManager* bm = BlockManager::GetInstance();
  StageManager* st = StageManager::GetInstance();
  if (!bm || !st) return;
  const int colourCount = st->GetBlockColorCount();

  // At most one relic of the first two kinds per pass; the second kind wins when both are due.
  EID relic = EID::NONE;
  // A relic is due while its mission is in the stage and not yet met, and its cool time has run
  // down below 1.
  auto due = [&](EID id, int coolTime) { return st->IsMissionBeing(id) && !st->IsMissionClear(id) && coolTime < 1; };
  if (due(EID::DROP_RELIC1, bm->RelicCoolTime1)) relic = EID::DROP_RELIC1;
  if (due(EID::DROP_RELIC2, bm->RelicCoolTime2)) relic = EID::DROP_RELIC2;
  if (relic != EID::NONE) {
    std::vector<GameTile*> free;
    for (const auto& r : startTiles)
      if (GameTile* t = r.get(); t && t->IsCreateBlock() && !t->IsSpecialTile) free.push_back(t);
    // With no ordinary cell free the cool time is left alone, so the relic stays due for the next
    // pass.
    if (!free.empty()) {
      GameTile* t = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
      SetUpNewBlock(BlockInfo(relic, EColor::NONE, 1, 0), *t);
      (relic == EID::DROP_RELIC1 ? bm->RelicCoolTime1 : bm->RelicCoolTime2) = 2;
    }
  }

  SpecialTileItemList* lists = SpecialTileItemList::GetInstance();
  for (const auto& r : startTiles) {
    GameTile* t = r.get();
    // Asked afresh for each cell, since the relic placed above may have filled one of them.
    if (!t || !t->IsCreateBlock()) continue;
    std::optional<BlockInfo> drawn = st->GetBlockInfo();
    // Without a drawn block the cell is skipped in this pass, even if it has a special list.
    if (!drawn) continue;
    BlockInfo ordinary = *drawn;
    if (!t->IsSpecialTile) {
      int c = static_cast<int>(ordinary.color);
      // A colour outside the stage's range is replaced by a random one inside it; with four
      // colours, index 5 would be redrawn.
      EColor colour = c >= 0 && c < colourCount ? ordinary.color : RandomColourBelow(colourCount);
      SetUpNewBlock(BlockInfo(ordinary.ID, colour, 1, ordinary.ETC), *t);
      continue;
    }
    const int value = t->SpecialTileValue;
    std::optional<std::vector<SpecialItemStatus>> list;
    if (lists) list = lists->GetSpecialItems(value);
    // Values other than 1 and 2 use their list with plain weights and mark the new block with an
    // overlay. A roll that hits nothing, or a cleared stage, gives the ordinary block.
    if (value != 1 && value != 2) {
      std::optional<BlockInfo> pick = Roll(list, false, 0);
      if (pick) ApplyPickColour(*pick, ordinary.color, colourCount);
      BlockInfo chosen = pick && !st->IsStageClear() ? *pick : ordinary;
      if (GameBlock* b = SetUpNewBlock(chosen, *t)) SpecialOverlay::Attach(*b, false);
    } else if (list) {
      // _dropReclicCount is shared by all start cells, so a relic placed at one cell lowers the
      // relic weight for the cells after it in the same pass.
      std::optional<BlockInfo> pick = Roll(list, true, _dropReclicCount);
      if (pick) ApplyPickColour(*pick, ordinary.color, colourCount);
      BlockInfo choice = ordinary;
      // Once the relic mission or the stage is cleared the whole pick is dropped, not just a
      // relic.
      if (pick && !st->IsMissionClear(EID::DROP_RELIC3) && !st->IsStageClear()) choice = *pick;
      if (st->IsMissionBeing(EID::DROP_RELIC3)) {
        int left = 0;
        for (const MissionKind& m : st->GetMissions())
          if (m.ID == EID::DROP_RELIC3) left = m.count;
        // At most half of the remaining relics may be on the board at once, rounded down but never
        // below one: 7 left allows 3, 1 left allows 1.
        size_t cap = static_cast<size_t>(std::max(left / 2, 1));
        if (bm->GetBlocksToUseID(EID::DROP_RELIC3).size() >= cap) {
          // At the cap the weight falls back to its base value and a relic pick turns into the
          // ordinary block; other picks stand.
          _dropReclicCount = 0;
          if (choice.ID == EID::DROP_RELIC3 || st->IsStageClear()) choice = ordinary;
        }
      } else if (choice.ID == EID::DROP_RELIC3 || st->IsStageClear()) {
        // A stage without the relic mission never receives the relic, even if the list names it.
        choice = ordinary;
      }
      if (choice.ID == EID::DROP_RELIC3) _dropReclicCount = 0;
      SetUpNewBlock(choice, *t);
    } else {
      // Values 1 and 2 without a list still get the ordinary block, with HP 1 and its ETC reset to
      // 0.
      SetUpNewBlock(BlockInfo(ordinary.ID, ordinary.color, 1, 0), *t);
    }
  }
}

bool TileManager::CheckRelicDrop() const {
  // Spares the walk over the whole board when no tile is marked as a target.
  if (decltype(GameTile::IsRelicTarget)::Set() == 0) return false;
  for (const auto& [m, ref] : tileDictionary) {
    GameTile* t = ref.get();
    if (!t || !t->IsRelicTarget) continue;
    GameBlock* b = t->NormalBlock();
    // A relic still falling does not count yet; it is picked up by a later call once it has come
    // to rest.
    if (b && !b->IsDropMoving() && IsDropRelic(b->ID())) return true;
  }
  return false;
}

void TileManager::RelicRemove() {
  if (decltype(GameTile::IsRelicTarget)::Set() == 0) return;
  for (const auto& [m, ref] : tileDictionary) {
    GameTile* t = ref.get();
    if (!t || !t->IsRelicTarget) continue;
    GameBlock* b = t->NormalBlock();
    // The same conditions as in CheckRelicDrop; keep the two in step, or a relic could be reported
    // and never removed.
    if (!b || b->IsDropMoving() || !IsDropRelic(b->ID())) continue;
    b->Remove();
    t->RemoveBlock(b);
    b->Clear();
  }
}

// A fallback for relic stages where no end tile is marked: every end tile becomes a target. A
// single marked end tile is enough to leave the stage's own marks as they are.
void TileManager::RelicException() {
  StageManager* st = StageManager::GetInstance();
  if (!st || !(st->IsMissionBeing(EID::DROP_RELIC1) || st->IsMissionBeing(EID::DROP_RELIC2) ||
               st->IsMissionBeing(EID::DROP_RELIC3)))
    return;
  for (const auto& r : endTiles)
    if (r && r->IsRelicTarget) return;
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  for (const auto& r : endTiles) {
    GameTile* t = r.get();
    if (!t) continue;
    // Set before the arrow is fetched, so collection works even when the pool has no arrow to
    // give.
    t->IsRelicTarget = true;
    GameObject* go = pool ? pool->GetObjectForType("Arrow", false) : nullptr;
    if (!go) continue;
    go->transform().SetParent(&t->transform(), false);
    if (auto* arrow = go->GetComponent<Arrow>()) arrow->Setting(t->Matrix());
    // The arrow sits 0.4 from the tile's centre on the side the drop leaves by. DOWN takes the
    // default case, as does any direction not listed.
    switch (t->DropDirection()) {
      case EDirection::UP: go->transform().SetLocalPosition({0, 0.4f, 0}), go->transform().SetLocalEulerAngles({0, 0, 180}); break;
      case EDirection::LEFT: go->transform().SetLocalPosition({-0.4f, 0, 0}), go->transform().SetLocalEulerAngles({0, 0, 270}); break;
      case EDirection::RIGHT: go->transform().SetLocalPosition({0.4f, 0, 0}), go->transform().SetLocalEulerAngles({0, 0, 90}); break;
      default: go->transform().SetLocalPosition({0, -0.4f, 0}); break;
    }
  }
}

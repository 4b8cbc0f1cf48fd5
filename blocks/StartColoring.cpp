// Stage-start recolouring of ready matches, and turning a random plain block into a special.
#include <algorithm>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "effects/RewardAdsGetItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "play/StageManager.h"

using engine::Vector2Int;

// Works through the matches waiting in popList and gives their pieces a colour drawn from the
// stage, then empties popList. Without a stage manager nothing is recoloured, yet the groups are
// still dropped.
void BlockManager::ChangeColorToMapSetting(const std::vector<Vector2Int>& etc) {
  StageManager* st = StageManager::GetInstance();
  for (auto& group : popList)
    for (auto& ref : group) {
      GameBlock* x = ref.get();
      if (!x) continue;
      std::optional<BlockInfo> drawn = st ? st->GetBlockInfo() : std::nullopt;
      EColor k = drawn ? drawn->color : EColor::NONE;
      // A draw of NONE, or of the colour the piece already has, leaves it as it is; there is no
      // second draw.
      if (k == EColor::NONE || k == x->Color()) continue;
      GameTile* t = x->Tile();
      if (t && std::find(etc.begin(), etc.end(), t->Matrix()) != etc.end()) continue;
      x->Setting(k, x->ID(), x->HP(), x->ETC());
      x->ApplySprite();
    }
  popList.clear();
}

void BlockManager::SetBlockToItem(EID ID) {
  TileManager* tm = TileManager::GetInstance();
  std::vector<GameBlock*> candidates;
  for (const auto& r : blockList) {
    GameBlock* b = r.get();
    GameTile* t = b ? b->Tile() : nullptr;
    // Only a plain piece in the visible window, with nothing lying on top of its cell, may turn
    // into a special.
    if (b && b->ID() == EID::NORMAL && t && tm && tm->IsPreViewTile(t) && !t->GetTopBlockOrNull()) candidates.push_back(b);
  }
  if (candidates.empty()) return;
  // The size is passed as the upper end, so this relies on Range leaving that end out: 5
  // candidates give indexes 0 to 4.
  GameBlock* b = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  b->Setting(b->Color(), ID, 1, 0);
  b->ApplySprite();
  if (GameTile* t = b->Tile())
    if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance())
      if (engine::GameObject* fx = pool->GetObjectForType("Particle_ChangeItem", false))
        fx->transform().SetPosition(t->transform().position());
}

EID BlockManager::StartItemFor(int ranNum) {
  switch (ranNum) {
    case 0: return EID::VERTICAL;
    case 1: return EID::HORIZONTAL;
    case 2: return EID::RHOMBUS;
    case 3: return EID::COLOR_BOMB;
    default: return EID::NONE;
  }
}

// The piece is not changed here: the flyer is told the target, item and colour first and is then
// sent to the cell. Without an icon or a flyer nothing happens.
void BlockManager::AddStartItem(int ranNum) {
  GameBlock* target = GetRandomNormalBlockOrNull();
  if (!target) return;
  const EID item = StartItemFor(ranNum);
  SpriteContainer::SpritePtr icon = GetBlockSprite(item, item == EID::COLOR_BOMB ? EColor::NONE : target->Color(), 1);
  RewardAdsGetItem* flyer = rewardChangeItem.get();
  if (!icon || !flyer) return;
  flyer->SetProperty(target, item, target->Color());
  GameTile* t = target->Tile();
  engine::Vector3 end = t ? t->transform().position() : target->transform().position();
  flyer->StartAnim(icon, {0, 0.4f}, {end.x, end.y}, 0.5f);
}

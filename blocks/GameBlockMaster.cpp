// Special creation on the pieces: the master that becomes the special, and the servants that fly into it.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/ItemInfo.h"
#include "blocks/PieceSound.h"
#include "board/GameTile.h"
#include "core/DynamicObjectPool.h"
#include "engine/core/GameObject.h"
#include "play/StageManager.h"

// Copies colour, kind and cell at construction, so masterID must be set beforehand. A null block,
// or one without a tile, leaves the matching fields at their defaults.
ItemInfo::ItemInfo(GameBlock* b) : block(b) {
  if (!b) return;
  color = b->Color();
  ID = b->MasterItemKind();
  if (GameTile* t = b->Tile()) matrix = t->Matrix();
}

// An item that is NONE, or has no matching kind, leaves the earlier masterID in place. A piece
// without a tile is marked as master but not listed for creation.
void GameBlock::SetMasterBlock(EItem item) {
  if (item != EItem::NONE) {
    EID made = EIDOfItem(item);
    if (made != EID::NONE) masterID = made;
  }
  isMasterBlock = true;
  if (tile)
    if (BlockManager* bm = BlockManager::GetInstance()) bm->AddCreateItem(ItemInfo(this));
}

void GameBlock::ItemCreatePop(GameBlock* masterBlock) {
  if (IsInPool()) return;
  GameTile* t = tile.get();
  // The master stays on its cell: it takes no Pop, but reports itself to the mission count and has
  // the floor and side hits registered as a popped block would.
  if (isMasterBlock) {
    engine::Transform& me = transform();
    for (int i = me.childCount() - 1; i >= 0; --i) {
      engine::Transform* child = me.GetChild(i);
      if (!child || child->gameObject().name() != "TimeBombText") continue;
      DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
      if (!pool || !pool->PoolObject(child->gameObject(), false)) engine::Destroy(child->gameObject());
    }
    // A master that was already something other than a plain block still sets off its own effect.
    if (id != EID::NORMAL && t) t->RegisterBombPop(this);
    if (StageManager* st = StageManager::GetInstance()) st->CollectMission(id, color, &transform(), 0);
    if (t) {
      t->RegisterFloorPop();
      t->RegisterSidePop(color);
    }
    return;
  }
  GameBlock* cover = t ? t->GetTopBlockOrNull() : nullptr;
  // With no master to fly into (a shape whose master fell away) the block pops where it stands.
  if (id != EID::NORMAL || (cover && cover->ID() == EID::JAIL) || !masterBlock || !masterBlock->Tile()) {
    Pop(true);
    return;
  }
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  // May be empty when the pool has none to give; the block then flies without a trail.
  engine::Ref<engine::GameObject> trail(pool ? pool->GetObjectForType("Particle_JewelMove", false) : nullptr);
  if (engine::GameObject* go = trail.get()) {
    go->transform().SetParent(&transform(), false);
    go->transform().SetLocalPosition({0, 0, 0});
  }
  // Both links must stand before the flight ends, because EndServentMoving turns away a block that
  // is not in the master's list.
  myMasterBlock = BlockHandle(masterBlock);
  masterBlock->AddServentBlock(this);
  isMoving = true;
  engine::TweenSequence seq = engine::Tweens::Sequence(gameObject());
  seq.Append(engine::Tweens::LocalMove(transform(), masterBlock->Tile()->GetPosition(), 0.22f)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this] { isMoving = false; }));
  seq.AppendCallback([this, trail] {
    // The servant pops on arrival and goes back to the pool: take what it carries first.
    engine::Ref<engine::GameObject> carried = trail;
    // The pop may lead to Clear, which kills this piece's tweens and with them this callback. Only
    // local copies are used after this call.
    OnEndServentMoving();
    DynamicObjectPool* p = DynamicObjectPool::GetInstance();
    if (engine::GameObject* go = carried.get()) {
      if (!p || !p->PoolObject(*go, false)) engine::Destroy(*go);
    }
  });
}

void GameBlock::AddServentBlock(GameBlock* block) {
  BlockHandle h(block);
  if (!h) return;
  // Each servant is listed once, so an empty list reliably means that the last one has arrived.
  if (std::find(serventBlocks.begin(), serventBlocks.end(), h) == serventBlocks.end()) serventBlocks.push_back(h);
}

void GameBlock::OnEndServentMoving() {
  if (GameBlock* master = myMasterBlock.get()) master->EndServentMoving(this);
}

void GameBlock::EndServentMoving(GameBlock* serventBlock) {
  BlockHandle h(serventBlock);
  auto it = std::find(serventBlocks.begin(), serventBlocks.end(), h);
  // An arrival that is not listed, or is reported twice, is ignored and cannot trigger the ending
  // again.
  if (!h || it == serventBlocks.end()) return;
  serventBlock->Pop(false);
  // The pop may have handed the servant back to the pool; its entry goes either way.
  serventBlocks.erase(std::remove_if(serventBlocks.begin(), serventBlocks.end(),
                                     [&](const BlockHandle& s) { return !s || s == h; }),
                      serventBlocks.end());
  // Only the last arrival goes on to the sound and the animation: with three servants the first
  // two stop here, with 2 and then 1 left. Entries whose handle has lapsed were removed above, so
  // they do not hold the master up.
  if (!serventBlocks.empty()) return;
  PlayClip(&SoundManager::BlockCreateItem);
  SetAnimTrigger("Item");
}

// The piece's side of the player's swap: the touch gesture and the swap move.
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "effects/AnimationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerEvent.h"
#include "play/StageManager.h"

namespace {
bool BoosterSelected() {
  StageManager* st = StageManager::GetInstance();
  return st && st->SelectItem != EUseItem::NONE;
}
}  // namespace

bool GameBlock::OnPointerDown(const engine::PointerEvent& e) {
  if (BoosterSelected()) return false;
  dragStartPosition = e.position;
  isMouseDown = true;
  return false;
}

bool GameBlock::OnPointerDrag(const engine::PointerEvent& e) {
  StageManager* st = StageManager::GetInstance();
  if (st && st->IsTutorialActive()) st->TutorialConditionClear(ETutorialCondition::TOUCH);
  BlockManager* bm = BlockManager::GetInstance();
  GameTile* t = tile.get();
  if (!bm || !bm->SwapOkay() || BoosterSelected() || bm->SwapCount() != 0 || !isMouseDown || !t ||
      !t->IsSwapAble(EDirection::NONE))
    return false;
  dragEndPosition = e.position;
  const float dx = dragEndPosition.x - dragStartPosition.x, dy = dragEndPosition.y - dragStartPosition.y;
  const float range = bm->DragRange();
  // Horizontal first: a drag past the range sideways never swaps up or down.
  EDirection d = EDirection::NONE;
  if (dx > range) d = EDirection::RIGHT;
  else if (dx < -range) d = EDirection::LEFT;
  else if (dy > range) d = EDirection::UP;
  else if (dy < -range) d = EDirection::DOWN;
  if (d == EDirection::NONE) return false;
  // Against a wall the touch stays armed, so the same drag can still swap the other way.
  if (!t->IsSwapAble(d)) return false;
  isMouseDown = false;
  t->Swap(d);
  return false;
}

bool GameBlock::OnPointerUp(const engine::PointerEvent&) {
  GameTile* t = tile.get();
  EDepth depth = property.depth;
  TileManager* tm = TileManager::GetInstance();
  if ((depth == EDepth::NORMAL || depth == EDepth::TOP) && t && tm && tm->IsPreViewTile(t)) tm->ClickBlock(this);
  return false;
}

void GameBlock::Swap(GameTile* _tile) {
  BlockManager* bm = BlockManager::GetInstance();
  if (bm && !isSwapMoving) {
    bm->StartBlockSwap();
    isSwapMoving = true;
  }
  engine::Vector3 target = _tile ? _tile->GetPosition() : engine::Vector3::zero();
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  engine::Ref<engine::GameObject> trail(pool ? pool->GetObjectForType("Particle_JewelMove", true) : nullptr);
  if (engine::GameObject* go = trail.get()) {
    go->transform().SetParent(&transform(), false);
    go->transform().SetLocalPosition({0, 0, 0});
  }
  float duration = 0.2f;
  if (AnimationManager* am = AnimationManager::GetInstance()) duration = am->swapSpeed;
  engine::Ref<GameTile> to(_tile);
  engine::TweenSequence seq = engine::Tweens::Sequence(gameObject());
  seq.Append(engine::Tweens::LocalMove(transform(), target, duration));
  seq.AppendCallback([this, to, trail] {
    if (GameTile* t = to.get()) {
      GameTile* from = tile.get();
      SetTile(t);
      // The partner's arrival normally takes this piece out of its old cell; when the partner went on the
      // way, the piece leaves it itself rather than stand on two cells.
      if (from && from != t && t->NormalBlock() == this && from->NormalBlock() == this) from->RemoveBlock(this);
    }
    if (isSwapMoving) {
      isSwapMoving = false;
      if (BlockManager* m = BlockManager::GetInstance()) m->EndBlockSwap();
    }
    DynamicObjectPool* p = DynamicObjectPool::GetInstance();
    if (engine::GameObject* go = trail.get(); go && p) p->PoolObject(*go, true);
  });
}

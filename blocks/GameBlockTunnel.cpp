// The passage through a tunnel, past ladders, or round the end of an open rail line: the piece vanishes
// from its cell, reappears half a cell before its new cell and falls into it with the ordinary fall.
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/GameObject.h"

using engine::Ref;
using engine::Vector3;

bool GameBlock::EnterTunnel(GameTile* targetTile, EDirection startDirection, EDirection endDirection) {
  IsDropped = false;
  if (!targetTile || targetTile->NormalBlock()) return false;
  // Gravity may not take a piece still on its way; the rail turn stops the fall itself first.
  if (startDirection == EDirection::NONE && !destination.empty()) return false;
  // Already in a passage: it counts in its target cell and must not be sent on a second one.
  if (isTunnel) return false;
  dropSequence.Kill();
  dropSequence = engine::TweenSequence();
  isMoving = false;
  isTunnel = true;
  StartSequence(TunnelPassage(Ref<GameTile>(targetTile), endDirection));
  return true;
}

engine::Sequence GameBlock::TunnelPassage(Ref<GameTile> targetTile, EDirection endDirection) {
  GameTile* target = targetTile.get();
  if (!target) {
    isTunnel = false;
    co_return;
  }
  Vector3 reappear = target->GetPosition();
  Ref<GameTile> left = tile;
  tile = Ref<GameTile>();
  SetTile(target);

  engine::Vector2 cell{0.8f, 0.8f};
  if (TileManager* tm = TileManager::GetInstance()) cell = tm->TileSize();
  EDirection exit = endDirection == EDirection::NONE ? target->DropDirection() : endDirection;
  switch (exit) {
    case EDirection::UP: reappear.y -= 0.5f * cell.y; break;
    case EDirection::LEFT: reappear.x += 0.5f * cell.x; break;
    case EDirection::RIGHT: reappear.x -= 0.5f * cell.x; break;
    case EDirection::DOWN: reappear.y += 0.5f * cell.y; break;
    default: break;
  }
  if (!isDropMoving) {
    isDropMoving = true;
    RejoinPass(FramePass::FixedUpdate);
    AnimationManager* am = AnimationManager::GetInstance();
    speed = am ? am->dropStartSpeed : 5.f;
  }
  destination.push_back(target->GetPosition());

  engine::Tweens::Sequence(gameObject()).AppendCallback([this] { isTunnel = false; });
  co_await engine::WaitWhile([this] { return isTunnel; });
  transform().SetLocalPosition(reappear);
  co_await engine::WaitSeconds{0.02f};
  engine::Tweens::Sequence(gameObject()).AppendCallback([this] { isMoving = false; });
  if (GameTile* l = left.get(); l && l != target) l->RemoveBlock(this);
}

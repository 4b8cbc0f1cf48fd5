/*
 * Runs a reward icon's flight as one sequence: a swell in place, a curved path, a settling scale,
 * then Land, which changes the board. SetProperty has to supply the block and id before the
 * landing, since Land reads them only then. The object is deactivated at the end rather than
 * destroyed, so StartAnim can use it again.
 */
#include "effects/RewardAdsGetItem.h"

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/TileManager.h"
#include "engine/io/Log.h"
#include "board/GameTile.h"
#include "core/DynamicObjectPool.h"
#include "effects/EffectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vector2;
using engine::Vector3;

void RewardAdsGetItem::SetProperty(GameBlock* _targetBlock, EID _targetID, EColor _color) {
  targetBlock = engine::Ref<GameBlock>(_targetBlock);
  targetID = _targetID;
  color = _color;
}

void RewardAdsGetItem::StartAnim(std::shared_ptr<const engine::Sprite> sprite, Vector2 startPosition, Vector2 _endPosition,
                                 float _moveTime) {
  EffectPool::PlaySound(&SoundManager::CashBlockSelect);
  // Land leaves the object inactive, so it is switched on before the sequence starts.
  gameObject().SetActive(true);
  if (auto* r = spriteRenderer.get()) r->SetSprite(std::move(sprite));
  endPosition = _endPosition;
  moveTime = _moveTime;
  transform().SetPosition(Vector3(startPosition.x, startPosition.y, 0));
  MoveStart();
}

void RewardAdsGetItem::MoveStart() {
  StopAllSequences();   // a second reward replaces the flight in progress
  flying = true;
  StartSequence(Flight());
}

engine::Sequence RewardAdsGetItem::Flight() {
  co_await engine::WaitSeconds{0.1f};
  auto scaleBy = [this](float s) { transform().SetLocalScale(Vector3(s, s, 1)); };
  // Time is added before sampling, so the last sample lies at or just past the curve's end. An
  // empty time span skips the loop.
  for (float T = 0, S = scaleCurve.lastTime(); T < S;) {
    T += engine::Time::deltaTime();
    scaleBy(scaleCurve.Evaluate(T));
    co_await engine::NextFrame{};
  }
  co_await engine::WaitSeconds{0.4f};
  const Vector3 here = transform().position();
  const Vector2 P0{here.x, here.y}, P2 = endPosition;
  const Vector2 M = P0 - (P0 - P2) * 0.5f;
  // Control point of a quadratic Bezier curve: the midpoint pushed sideways by 0.856 of the
  // distance. From (0,0) to (2,0) the midpoint is (1,0) and P1 is (1,1.712).
  const Vector2 P1{M.x + (P0.y - P2.y) * 0.5f * 1.712f, M.y - (P0.x - P2.x) * 0.5f * 1.712f};
  std::vector<Vector2> points;
  std::vector<float> sizes;
  // Reset for each flight because the loop below leaves it enlarged.
  addSpeed_1 = 0.004f;
  // The step grows after each point, so the icon speeds up: t runs 0, 0.004, 0.0095, 0.0165. With
  // the default addSpeed_2 this gives 35 points, the last near 0.978, played one per frame.
  for (float t = 0; t <= 1; t += addSpeed_1, addSpeed_1 += addSpeed_2) {
    points.push_back(Lerp(Lerp(P0, P1, t), Lerp(P1, P2, t), t));
    // Blends from StartScale to 1.2; with the default 1.7, halfway gives 1.45.
    sizes.push_back(t * 1.2f + (1 - t) * StartScale);
  }
  for (size_t i = 0; i < points.size(); ++i) {
    transform().SetPosition(Vector3(points[i].x, points[i].y, 0));
    scaleBy(sizes[i]);
    co_await engine::NextFrame{};
  }
  // The sampled points usually stop short of t = 1, so the exact end position and scale are set
  // here.
  transform().SetPosition(Vector3(endPosition.x, endPosition.y, 0));
  scaleBy(1.2f);
  for (float T = 0, S = scaleCurve_End.lastTime(); T < S;) {
    T += engine::Time::deltaTime();
    scaleBy(scaleCurve_End.Evaluate(T));
    co_await engine::NextFrame{};
  }
  Land();
}

bool RewardAdsGetItem::IsFreeTarget(const GameBlock* block) {
  if (!block || block->isPendingDestroy() || !block->gameObject().activeInHierarchy()) return false;
  if (block->ID() != EID::NORMAL) return false;
  GameTile* tile = block->Tile();
  TileManager* tiles = TileManager::GetInstance();
  // The tile must exist, be in view and have no top block covering the piece.
  return tile && tiles && tiles->IsPreViewTile(tile) && !tile->GetTopBlockOrNull();
}

void RewardAdsGetItem::Land() {
  flying = false;
  if (SoundManager* sm = SoundManager::GetInstance(); sm && endSound) sm->Play(endSound);
  // The board moved on during the flight: a target that popped, left the view or became another piece gives
  // way to a fresh plain block, so the item is neither lost nor laid over a special piece.
  GameBlock* b = targetBlock.get();
  // Checked at landing rather than at launch, because the sequence spans many frames in which the
  // board can change.
  if (!IsFreeTarget(b)) {
    BlockManager* blocks = BlockManager::GetInstance();
    b = blocks ? blocks->GetRandomNormalBlockOrNull() : nullptr;
    if (!b) engine::Log::Warning("start item: its block is gone and no plain block is left; dropped");
  }
  if (b) {
    // The block's own colour is passed back with the new id, so the item keeps the colour of the
    // piece it replaces. The sprite is applied after the id has changed.
    b->Setting(b->Color(), targetID, 1, 0);
    b->ApplySprite();
    if (GameTile* t = b->Tile())
      if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance())
        if (engine::GameObject* fx = pool->GetObjectForType("Particle_ChangeItem", false))
          fx->transform().SetPosition(t->transform().position());
  }
  gameObject().SetActive(false);
}

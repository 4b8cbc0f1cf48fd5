/*
 * Turns one plain block into a special item by flying a picture of the item to it and changing the
 * block on arrival. AddStartItem picks the target, finds or creates the flying object and hands it
 * over through SetProperty and StartAnim; Flight then runs across frames and ends in Land, which
 * makes the change. The board may change meanwhile, so the target is held as a Ref and tested
 * again on landing.
 */
#include "play/RewardAdsGetItem.h"

#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace {
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a * (1 - t) + b * t; }
}  // namespace

// Other numbers give NONE, which makes AddStartItem return false before it touches a flyer.
EID RewardAdsGetItem::StartItemId(int ranNum) {
  switch (ranNum) {
    case 0: return EID::VERTICAL;
    case 1: return EID::HORIZONTAL;
    case 2: return EID::RHOMBUS;
    case 3: return EID::COLOR_BOMB;
    default: return EID::NONE;
  }
}

// Null gives false, as does a missing TileManager. Land asks this about the old target; a
// replacement comes straight from BlockManager.
bool RewardAdsGetItem::IsFreeTarget(const GameBlock* block) {
  if (!block || block->isPendingDestroy() || !block->gameObject().activeInHierarchy()) return false;
  if (block->ID() != EID::NORMAL) return false;
  GameTile* tile = block->Tile();
  TileManager* tiles = TileManager::GetInstance();
  return tile && tiles && tiles->IsPreViewTile(tile) && !tile->GetTopBlockOrNull();
}

void RewardAdsGetItem::SetProperty(GameBlock* block, EID id, EColor c) {
  targetBlock = block;
  targetID = id;
  color = c;
}

void RewardAdsGetItem::StartAnim(std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 startPosition,
                                 engine::Vector2 end, float time) {
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->CashBlockSelect);
  gameObject().SetActive(true);
  if (spriteRenderer) spriteRenderer->SetSprite(std::move(sprite));
  endPosition = end;
  moveTime = time;
  // Flight reads its start point back from the transform, so the position is set before the
  // sequence starts.
  transform().SetPosition({startPosition.x, startPosition.y, 0});
  MoveStart();
}

bool RewardAdsGetItem::AddStartItem(int ranNum) {
  BlockManager* blocks = BlockManager::GetInstance();
  GameBlock* target = blocks ? blocks->GetRandomNormalBlockOrNull() : nullptr;
  const EID id = StartItemId(ranNum);
  if (!target || id == EID::NONE) {
    engine::Log::Warning("start item " + std::to_string(ranNum) + ": no plain block to take it; dropped");
    return false;
  }
  RewardAdsGetItem* flyer = engine::FindObjectOfType<RewardAdsGetItem>();
  if (!flyer) {
    engine::GameObject& go = engine::CreateObject("RewardAdsGetItem", &blocks->transform());
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.SetSortingOrder(950);
    flyer = &go.AddComponent<RewardAdsGetItem>();
    flyer->spriteRenderer = &renderer;
  }
  flyer->SetProperty(target, id, target->Color());
  const std::string name(EIDName(id));
  // The path carries the block's colour except for the colour bomb, which has one picture for all
  // colours.
  const std::string sprite = id == EID::COLOR_BOMB ? "Blocks/COLOR_BOMB" : "Blocks/" + name + "_" +
                                                                               std::string(EColorName(target->Color()));
  const engine::Vector3 cell = target->Tile()->GetPosition();
  flyer->StartAnim(engine::Resources::LoadSprite(sprite), {0, 0.4f}, {cell.x, cell.y}, 0.5f);
  return true;
}

engine::Sequence RewardAdsGetItem::Flight() {
  co_await engine::WaitSeconds{0.1f};
  float t = 0;
  const float swell = scaleCurve.lastTime();
  while (t < swell) {
    t += engine::Time::deltaTime();
    const float s = scaleCurve.Evaluate(t);
    transform().SetLocalScale({s, s, 1});
    co_await engine::NextFrame{};
  }
  co_await engine::WaitSeconds{0.4f};
  const engine::Vector3 at = transform().position();
  const engine::Vector2 p0{at.x, at.y}, p2 = endPosition;
  const engine::Vector2 m = p0 - (p0 - p2) * 0.5f;
  // Control point of a quadratic curve: the midpoint pushed sideways by 0.856 of the distance (0.5
  // * 1.712). From (0, 0.4) to (2, -1.6) the midpoint is (1, -0.6) and p1 is (2.712, 1.112).
  const engine::Vector2 p1{m.x + (p0.y - p2.y) * 0.5f * 1.712f, m.y - (p0.x - p2.x) * 0.5f * 1.712f};
  std::vector<std::pair<engine::Vector2, float>> path;
  // Reset because the loop below raises it; otherwise a second flight would begin with the last
  // step of the first.
  addSpeed_1 = 0.004f;
  // The step grows by addSpeed_2 each time, so the flight speeds up. With 0.004 and 0.0015 this
  // gives 35 points, shown one per frame, the last at u = 0.9775. The size shrinks from StartScale
  // towards 1.2, where the settle curve takes over.
  for (float u = 0; u <= 1; u += addSpeed_1, addSpeed_1 += addSpeed_2)
    path.push_back({Lerp(Lerp(p0, p1, u), Lerp(p1, p2, u), u), u * 1.2f + (1 - u) * StartScale});
  for (const auto& [p, s] : path) {
    transform().SetPosition({p.x, p.y, 0});
    transform().SetLocalScale({s, s, 1});
    co_await engine::NextFrame{};
  }
  // The path stops short of u = 1, so the final position and size are set exactly.
  transform().SetPosition({endPosition.x, endPosition.y, 0});
  transform().SetLocalScale({1.2f, 1.2f, 1});
  t = 0;
  const float settle = scaleCurve_End.lastTime();
  while (t < settle) {
    t += engine::Time::deltaTime();
    const float s = scaleCurve_End.Evaluate(t);
    transform().SetLocalScale({s, s, 1});
    co_await engine::NextFrame{};
  }
  Land();
}

void RewardAdsGetItem::Land() {
  // The board moved on during the flight: a target that popped, fell away or changed gives way to a fresh one.
  GameBlock* block = targetBlock.get();
  if (!IsFreeTarget(block)) {
    BlockManager* blocks = BlockManager::GetInstance();
    block = blocks ? blocks->GetRandomNormalBlockOrNull() : nullptr;
    if (!block) {
      engine::Log::Warning("start item: its block is gone and no plain block is left; dropped");
      gameObject().SetActive(false);
      return;
    }
    engine::Log::Info("start item: its block changed during the flight; another takes it");
  }
  // The block keeps its own colour, so a replacement becomes the item in its colour, not in that
  // of the first target.
  block->Setting(block->Color(), targetID, 1, 0);
  block->ApplySprite();
  if (GameTile* tile = block->Tile())
    if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance())
      if (engine::GameObject* fx = pool->GetObjectForType("Particle_ChangeItem", false)) {
        fx->transform().SetPosition(tile->GetPosition());
        fx->SetActive(true);
      }
  gameObject().SetActive(false);
}

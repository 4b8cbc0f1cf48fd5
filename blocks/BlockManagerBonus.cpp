// The end of a won stage: remaining moves fly as missiles that turn plain blocks into line bombs, then the
// specials left on the visible board go off in growing volleys.
#include <algorithm>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "effects/AnimationManager.h"
#include "effects/Moving.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "play/LogicManager.h"
#include "play/PopLogic.h"
#include "play/StageManager.h"

namespace {
constexpr int kMissileScore = 1500;
constexpr float kMissileFlight = 0.4f;

// Live pieces whose cell lies in the visible window, in registry order, filtered by id.
template <class Pred>
std::vector<engine::Ref<GameBlock>> VisibleBlocks(const BlockManager& bm, Pred pred) {
  std::vector<engine::Ref<GameBlock>> out;
  TileManager* tm = TileManager::GetInstance();
  if (!tm) return out;
  for (const auto& r : bm.blockList) {
    GameBlock* b = r.get();
    if (b && !b->IsInPool() && b->Tile() && pred(b->ID()) && tm->IsPreViewTile(b->Tile())) out.push_back(r);
  }
  return out;
}

bool IsLineOrAreaBomb(EID id) { return id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::RHOMBUS || id == EID::X; }

void AddScore(int score) {
  if (StageManager* sm = StageManager::GetInstance()) sm->AddScore(score);
}
}  // namespace

void BlockManager::CreateChangeBlockMissile(engine::Transform* startTransform) {
  auto targets = VisibleBlocks(*this, [](EID id) { return id == EID::NORMAL; });
  if (targets.empty()) {
    AddScore(kMissileScore);
    return;
  }
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  engine::GameObject* missile = pool ? pool->GetObjectForType("RemainMoveParticle", true) : nullptr;
  Moving* moving = missile ? missile->GetComponent<Moving>() : nullptr;
  if (!moving) return;
  ++FireworkCount;
  const int i = engine::Random::Range(0, static_cast<int>(targets.size()));
  GameBlock* target = targets[static_cast<size_t>(i)].get();
  // Set at once, so a later missile of the same bonus cannot pick it; the picture changes on arrival.
  target->Setting(target->Color(), i % 2 == 0 ? EID::HORIZONTAL : EID::VERTICAL, 1, 0);
  AddScore(kMissileScore);
  engine::Ref<GameBlock> hit = targets[static_cast<size_t>(i)];
  engine::Ref<engine::GameObject> self(missile);
  moving->StartAnim(startTransform, &target->transform(), [hit, self] {
    --FireworkCount;
    DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
    if (engine::GameObject* m = self.get(); m && pool) pool->PoolObject(*m, false);
    GameBlock* b = hit.get();
    if (!b) return;
    b->ApplySprite();
    if (engine::GameObject* flash = pool ? pool->GetObjectForType("Particle_ChangeItem", true) : nullptr)
      flash->transform().SetPosition(b->transform().position());
  }, kMissileFlight);
}

void BlockManager::ShowClearBomb() {
  ++clearBombCount;
  StartSequence(ClearBombVolley(clearBombCount));
}

engine::Sequence BlockManager::ClearBombVolley(int volley) {
  auto colourBombs = VisibleBlocks(*this, [](EID id) { return id == EID::COLOR_BOMB; });
  firstBlock = {};
  secondBlock = {};
  if (!colourBombs.empty()) {
    GameBlock* pick = colourBombs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colourBombs.size())))].get();
    // Orange is never drawn, even on a stage that has it.
    static constexpr EColor kColours[] = {EColor::RED, EColor::YELLOW, EColor::GREEN, EColor::BLUE, EColor::PURPLE};
    const EColor colour = kColours[engine::Random::Range(0, 5)];
    if (GameTile* t = pick ? pick->Tile() : nullptr) t->RegisterCombinePop(ECombine::RAINBOW_NORMAL, colour);
  }
  co_await engine::WaitUntil([] { return AnimationManager::AnimCount == 0; });
  auto bombs = VisibleBlocks(*this, IsLineOrAreaBomb);
  if (static_cast<int>(bombs.size()) < volley) {
    for (const auto& r : bombs)
      if (GameBlock* b = r.get(); b && b->Tile()) b->Pop(true);
  } else {
    std::vector<GameBlock*> popped;
    for (int n = 0; n < volley; ++n) {
      // A pick that falls on a bomb already set off in this volley does nothing.
      GameBlock* b = bombs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bombs.size())))].get();
      if (!b || !b->Tile() || std::find(popped.begin(), popped.end(), b) != popped.end()) continue;
      popped.push_back(b);
      b->Pop(true);
    }
  }
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<LogicStates::PopLogic>();
}

bool BlockManager::IsActiveBomb() const {
  return !VisibleBlocks(*this, [](EID id) { return IsLineOrAreaBomb(id) || id == EID::COLOR_BOMB; }).empty();
}

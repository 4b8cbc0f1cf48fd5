// The colour bomb's run: one bolt per target, 0.02 s apart; when every bolt has ended the colour bomb
// goes and the targets pop. Targets are held by identity, so one that popped (or went back to the pool
// and came out as another piece) in the meantime is skipped rather than hit a second time.
#include <memory>

#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "core/DynamicObjectPool.h"
#include "effects/AnimationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {
constexpr float kBoltInterval = 0.02f;
constexpr float kBoltSeconds = 0.4f;

// Ends one run on the global counter once, whether the run finishes or is stopped with its piece.
struct RainbowGuard {
  ~RainbowGuard() { --AnimationManager::RainbowCount; }
};

// The bolt in its plain form until the lightning effect lands: it reaches the target after its draw
// time, hands over the new identity, and ends.
engine::Sequence Bolt(BlockHandle boss, BlockHandle target, EID targetID) {
  co_await engine::WaitSeconds{kBoltSeconds};
  if (GameBlock* t = target.get(); t && t->gameObject().activeInHierarchy()) t->SetIDWhenActiveRainbow(targetID);
  if (GameBlock* b = boss.get()) b->SetEndLightning();
}

engine::Sequence Run(BlockHandle self, std::vector<BlockHandle> blocks, EID targetID, bool isJam) {
  RainbowGuard guard;
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  engine::Ref<engine::GameObject> rainbowAnim;
  if (pool) rainbowAnim = engine::Ref<engine::GameObject>(pool->GetObjectForType("RainbowAnim", false));
  for (const BlockHandle& t : blocks) {
    GameBlock* target = t.get();
    GameBlock* b = self.get();
    if (!b) co_return;
    if (!target || !target->Tile()) continue;
    ++b->RainbowLightningCount;
    b->StartSequence(Bolt(self, t, targetID));
    co_await engine::WaitSeconds{kBoltInterval};
  }
  co_await engine::WaitUntil([self] {
    GameBlock* b = self.get();
    return !b || b->RainbowLightningCount <= 0;
  });
  if (engine::GameObject* anim = rainbowAnim.get()) {
    if (auto* animator = anim->GetComponent<engine::Animator>()) animator->SetTrigger("End");
    if (pool) pool->PoolObject(*anim, false);
  }
  co_await engine::EndOfFrame{};
  GameBlock* b = self.get();
  if (!b) co_return;
  if (GameTile* cell = b->Tile()) {
    cell->RegisterFloorPop();
    cell->RemoveBlock(b);
  }
  b->Remove();
  b->Clear();   // this run ends at its next wait; the rest happens now
  for (const BlockHandle& t : blocks) {
    if (GameBlock* x = t.get(); x && isJam) x->JamPop();
    if (GameBlock* x = t.get()) x->Pop(true);
  }
}
}  // namespace

void GameBlock::StartRainbow(const std::vector<GameBlock*>& blocks, EID targetID, bool isJam) {
  if (isRainbowActive) return;
  isRainbowActive = true;
  property.popProperty.Break = false;
  ++AnimationManager::RainbowCount;
  std::vector<BlockHandle> targets(blocks.begin(), blocks.end());
  StartSequence(Run(BlockHandle(this), std::move(targets), targetID, isJam));
}

void GameBlock::SetEndLightning() { --RainbowLightningCount; }

void GameBlock::SetIDWhenActiveRainbow(EID objectID) {
  if (id != EID::NORMAL) return;
  if (objectID == EID::HORIZONTAL || objectID == EID::VERTICAL)
    objectID = engine::Random::Range(0, 2) == 0 ? EID::HORIZONTAL : EID::VERTICAL;
  id = objectID;
  ApplySprite();
}

// The colour bomb's run: one bolt per target, 0.02 s apart; when every bolt has faded the colour bomb
// goes and the targets pop. Targets are held by identity, so one that popped (or went back to the pool
// and came out as another piece) in the meantime is skipped rather than hit a second time.
#include <memory>

#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/RainbowBolts.h"
#include "board/GameTile.h"
#include "effects/AnimationManager.h"
#include "effects/EffectPool.h"
#include "effects/LineRendererManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {
constexpr float kBoltInterval = 0.02f;

// Ends one run on the global counter once, whether the run finishes or is stopped with its piece; a run
// stopped half way also takes the bomb's glow with it.
struct RainbowGuard {
  engine::Ref<engine::GameObject> glow;
  ~RainbowGuard() {
    --AnimationManager::RainbowCount;
    if (engine::GameObject* g = glow.get(); g && !g->isPendingDestroy()) engine::Destroy(*g);
  }
};

engine::Sequence Run(BlockHandle self, std::vector<BlockHandle> blocks, EID targetID, bool isJam) {
  RainbowGuard guard;
  RainbowBolts bolts("Rainbow_LineRenderer_LM");
  if (GameBlock* b = self.get()) {
    guard.glow = engine::Ref<engine::GameObject>(EffectPool::Take("RainbowAnim", false));
    if (engine::GameObject* glow = guard.glow.get())
      if (auto* follow = glow->GetComponent<LineRendererManager>()) follow->SetParentsTransform(&b->transform());
  }
  for (const BlockHandle& t : blocks) {
    GameBlock* target = t.get();
    GameBlock* b = self.get();
    if (!b) co_return;
    if (!target || !target->Tile()) continue;
    bolts.Fire(*b, *target, targetID);
    co_await engine::WaitSeconds{kBoltInterval};
  }
  co_await engine::WaitUntil([self] {
    GameBlock* b = self.get();
    return !b || b->RainbowLightningCount <= 0;
  });
  // The glow's closing state shakes the board, shows the burst and removes the glow.
  if (engine::GameObject* glow = guard.glow.get())
    if (auto* animator = glow->GetComponent<engine::Animator>()) {
      animator->SetTrigger("End");
      guard.glow.reset();
    }
  bolts.Release();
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

/*
 * Runs an obstacle that stores up hits and then fires bolts at random plain blocks. Hit passes
 * ordinary damage to ObstacleBlock until one layer is left, then ActiveAbility starts the Ability
 * sequence, which ends by restoring the layers and calling Rearmed. The isActive flag spans that
 * whole run: it turns away further hits and lets FixedUpdate scroll the lightning texture.
 */
#include "blocks/ObBombCreator.h"

#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/RainbowBolts.h"
#include "board/Highlight.h"
#include "effects/AnimationManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace {
constexpr float kStep = 0.2f;

// Holds the effect counter for one ability, and gives it back even when the creator is cleared mid-way.
struct Hold {
  Hold() { ++AnimationManager::RainbowCount; }
  ~Hold() { --AnimationManager::RainbowCount; }
};

engine::Sequence Ability(ObBombCreator* self, BlockHandle me) {
  Hold hold;
  RainbowBolts bolts("Rainbow_LineRenderer");
  std::vector<BlockHandle> picks;
  BlockManager* bm = BlockManager::GetInstance();
  // The targets are chosen before the first wait and kept as handles, so one that disappears
  // meanwhile reads as null and is skipped.
  for (int i = 0; i < 3; ++i) picks.emplace_back(bm ? bm->GetRandomNormalBlockOrNull() : nullptr);
  self->SetAnimTrigger("Active");
  co_await engine::WaitSeconds{kStep};
  for (const BlockHandle& h : picks) {
    GameBlock* t = h.get();
    if (!t || !t->Tile()) continue;
    // The creator itself may have gone during a wait; leaving here lets the locals give back what
    // they hold.
    if (!me.get()) co_return;
    bolts.Fire(*self, *t, EID::VERTICAL);
    // With three live targets the bolts leave at about 0.2, 0.4 and 0.6 s; a skipped target costs
    // no time.
    co_await engine::WaitSeconds{kStep};
  }
  // The layers come back only after the bolts counted on this creator have finished.
  co_await engine::WaitUntil([self] { return self->RainbowLightningCount <= 0; });
  co_await engine::WaitSeconds{kStep};
  bolts.Release();
  self->SetHP(4);
  self->ApplySprite();
  self->Rearmed();
}
}  // namespace

void ObBombCreator::Init() {
  ObstacleBlock::Init();
  if (mainRenderer) SetBlockRenderer(mainRenderer.get());
  isActive = false;
  lineTimer = 0;
}

void ObBombCreator::Rearmed() { isActive = false; }

void ObBombCreator::FixedUpdate() {
  ObstacleBlock::FixedUpdate();
  if (!isActive) return;
  lineTimer += engine::Time::deltaTime();
  if (lineTimer <= DelayTime) return;
  lineTimer = 0;
  for (const auto& m : LightningMat) {
    if (!m) continue;
    engine::Vector2 o = m->GetTextureOffset("_MainTex");
    // The offset runs 0, 0.167, 0.334 and so on to 0.835; the sixth step gives 1.002 and wraps to
    // 0.
    o.y += 0.167f;
    if (o.y >= 1) o.y = 0;
    m->SetTextureOffset("_MainTex", o);
  }
}

void ObBombCreator::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  if (Highlight* h = highlight.get()) h->SetHighlight(value);
}

void ObBombCreator::Hit(bool bomb, EColor color, EDirection direction) {
  if (isActive) return;
  // The last layer is never taken by a hit, it triggers the ability instead. From 4 layers, three
  // hits that count bring it to 1 and the fourth fires.
  if (hp == 1 && Tile()) ActiveAbility();
  else if (hp >= 2) bomb ? ObstacleBlock::BombPop() : ObstacleBlock::SidePop(color, direction);
}

void ObBombCreator::BombPop() { Hit(true, EColor::NONE, EDirection::NONE); }
void ObBombCreator::SidePop(EColor _color, EDirection _direction) { Hit(false, _color, _direction); }

void ObBombCreator::ActiveAbility() {
  if (isActive) return;
  isActive = true;
  // If the sequence did not start, nothing would call Rearmed, and the flag would block later hits
  // for good.
  if (!StartSequence(Ability(this, BlockHandle(this))).IsRunning()) isActive = false;
}

void ObBombCreator::Clear() {
  // Stopping the ability gives its hold on the effect counter back.
  isActive = false;
  // A leftover count would make ObstacleBlock::BombPop refuse blasts in the next life and keep the
  // ability's wait from ending.
  RainbowLightningCount = 0;
  ObstacleBlock::Clear();
}

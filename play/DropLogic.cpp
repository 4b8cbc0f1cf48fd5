/*
 * Does one fall-and-refill step of the turn: Enter starts the drop, and the first Update that is
 * not skipped refills if the timer allows, then hands over to PopLogic.
 */
#include "play/DropLogic.h"

#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/Time.h"
#include "play/LogicManager.h"
#include "play/PopLogic.h"
#include "play/SkipGuard.h"

namespace LogicStates {
void DropLogic::Enter() {
  if (SkipToWaitUserInput()) return;
  STATE_NAME = "DROP";
  StateTime = 0;
  if (BlockManager* bm = BlockManager::GetInstance()) bm->CreateSpecialBlock();
  // The checks stop at the first that holds, so the later ones must not be relied on to run.
  if (TileManager* tm = TileManager::GetInstance())
    if (tm->DropCheck() || tm->IsAbleToCreateBlock() || tm->CheckRelicDrop()) tm->Drop();
}

void DropLogic::Update() {
  if (SkipToWaitUserInput()) return;
  AnimationManager* am = AnimationManager::GetInstance();
  const float createBlockTime = am ? am->createBlockTime : 0.1f;
  TileManager* tm = TileManager::GetInstance();
  createTime += engine::Time::deltaTime();
  // With the 0.1 fallback and frames of 0.04 s, the sums are 0.04, 0.08 and 0.12, so the third
  // frame spent here refills; the surplus 0.02 is dropped.
  if (createTime > createBlockTime) {
    createTime = 0;
    if (tm) tm->CreateBlock();
  }
  if (tm) tm->RelicRemove();
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<PopLogic>();
}

void DropLogic::Exit() {
  StateTime = 0;
  if (BlockManager* bm = BlockManager::GetInstance()) bm->EndDrop();
}
}  // namespace LogicStates

/*
 * Runs the turn step for a swapped pair: Enter sets the combination off once, Update waits for its
 * effects to finish before handing over to ItemCreateLogic, and Exit forgets the pair. Both Enter
 * and Update first give way to the skip check.
 */
#include "play/CombineBombLogic.h"

#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "play/ItemCreateLogic.h"
#include "play/LogicManager.h"
#include "play/SkipGuard.h"

namespace LogicStates {
void CombineBombLogic::Enter() {
  if (SkipToWaitUserInput()) return;
  STATE_NAME = "COMBINE";
  StateTime = 0;
  if (BlockManager* bm = BlockManager::GetInstance()) bm->ActiveCombine();
}

void CombineBombLogic::Update() {
  if (SkipToWaitUserInput()) return;
  if (BlockManager* bm = BlockManager::GetInstance()) bm->CreateSpecialBlock();
  TileManager* tm = TileManager::GetInstance();
  // Polled every frame; one animation still counted in AnimCount is enough to hold the turn here.
  if ((tm && tm->IsBombing()) || AnimationManager::AnimCount > 0) return;
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<ItemCreateLogic>();
}

void CombineBombLogic::Exit() {
  StateTime = 0;
  if (BlockManager* bm = BlockManager::GetInstance()) bm->ClearSwapBlock();
}
}  // namespace LogicStates

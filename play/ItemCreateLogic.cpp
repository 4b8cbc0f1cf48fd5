/*
 * Asks the block manager for the special blocks on entry, waits until the blocks stop moving, then
 * hands the turn to DropLogic.
 */
#include "play/ItemCreateLogic.h"

#include "blocks/BlockManager.h"
#include "play/DropLogic.h"
#include "play/LogicManager.h"
#include "play/SkipGuard.h"

namespace LogicStates {
void ItemCreateLogic::Enter() {
  if (SkipToWaitUserInput()) return;
  STATE_NAME = "ITEM_CREATE";
  if (BlockManager* bm = BlockManager::GetInstance()) bm->CreateSpecialBlock();
}

void ItemCreateLogic::Update() {
  // The skip check comes first, so a skipped turn does not also change to DropLogic.
  if (SkipToWaitUserInput()) return;
  BlockManager* bm = BlockManager::GetInstance();
  // Without a block manager there is nothing to wait for.
  if (!bm || bm->IsMovingEnd())
    if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<DropLogic>();
}

void ItemCreateLogic::Exit() {
  if (BlockManager* bm = BlockManager::GetInstance()) bm->ClearSwapBlock();
}
}  // namespace LogicStates

/*
 * Locks swapping and starts the bonus bomb show on entry, then polls until the bombs are set and
 * no firework is left. It then sets the bombs off and passes the turn to PopLogic.
 */
#include "play/BonusBombLogic.h"

#include "blocks/BlockManager.h"
#include "play/LogicManager.h"
#include "play/PopLogic.h"
#include "play/SkipGuard.h"
#include "play/StageManager.h"

namespace LogicStates {
void BonusBombLogic::Enter() {
  if (BlockManager* bm = BlockManager::GetInstance()) bm->IsSwapAble = false;
  STATE_NAME = "BONUS_BOMB";
  StateTime = 0;
  if (StageManager* sm = StageManager::GetInstance()) sm->ShowBonusBomb();
}

void BonusBombLogic::Update() {
  if (SkipToWaitUserInput()) return;
  StageManager* sm = StageManager::GetInstance();
  if (!sm || !sm->BonusBombSettingEnd || BlockManager::FireworkCount != 0) return;
  if (BlockManager* bm = BlockManager::GetInstance()) bm->ShowClearBomb();
  // Cleared before leaving, so a later pass through this state waits for its own bombs.
  sm->BonusBombSettingEnd = false;
  sm->VictoryPopupShow = true;
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<PopLogic>();
}

void BonusBombLogic::Exit() { StateTime = 0; }
}  // namespace LogicStates

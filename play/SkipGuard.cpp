/*
 * Switches the turn logic to WaitUserInputLogic while IsSkipOn is set; true also when no
 * LogicManager exists to switch.
 */
#include "play/SkipGuard.h"

#include "play/LogicManager.h"
#include "play/StageManager.h"
#include "play/WaitUserInputLogic.h"

bool LogicStates::SkipToWaitUserInput() {
  StageManager* sm = StageManager::GetInstance();
  if (!sm || !sm->IsSkipOn) return false;
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<WaitUserInputLogic>();
  return true;
}

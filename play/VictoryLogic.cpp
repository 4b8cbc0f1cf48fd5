#include "play/VictoryLogic.h"

#include "blocks/BlockManager.h"
#include "play/StageManager.h"

namespace LogicStates {
// The ceremony hands over to "WAITUSERINPUT" itself when it reaches its start event.
void VictoryLogic::Enter() {
  STATE_NAME = "VICTORY_BOMB";
  StateTime = 0;
  if (BlockManager* bm = BlockManager::GetInstance()) bm->IsSwapAble = false;
  StageManager* sm = StageManager::GetInstance();
  if (sm) sm->VictoryLogicShow = true;
  if (sm) sm->ShowVictoryPopup();
}

void VictoryLogic::Update() {}

void VictoryLogic::Exit() { StateTime = 0; }
}  // namespace LogicStates

#include "play/ObstacleLogic.h"

#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "play/DropLogic.h"
#include "play/LogicManager.h"
#include "play/PopLogic.h"
#include "play/SkipGuard.h"
#include "play/WaitUserInputLogic.h"

namespace LogicStates {
// The board's obstacle turn, relic cool-downs and rainbow boxes are not in yet: the turn is taken (the flag)
// and ends at once, and no box ever waits to open.
void ObstacleLogic::Enter() {
  if (SkipToWaitUserInput()) return;
  STATE_NAME = "OBSTACLE";
  if (ObstacleActive) {
    if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<WaitUserInputLogic>();
  } else {
    ObstacleActive = true;
  }
  StateTime = 0;
}

void ObstacleLogic::Update() {
  if (SkipToWaitUserInput()) return;
  BlockManager* bm = BlockManager::GetInstance();
  if (bm && !bm->IsEndObstacleActive) return;
  TileManager* tm = TileManager::GetInstance();
  LogicManager* lm = LogicManager::GetInstance();
  if (!lm) return;
  if (isRainbowBoxOpen || (tm && tm->CheckRelicDrop())) lm->Change<DropLogic>();
  else lm->Change<PopLogic>();
}

void ObstacleLogic::Exit() { StateTime = 0; }
}  // namespace LogicStates

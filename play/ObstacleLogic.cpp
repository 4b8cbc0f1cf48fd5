#include "play/ObstacleLogic.h"

#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "play/DropLogic.h"
#include "play/LogicManager.h"
#include "play/PopLogic.h"
#include "play/SkipGuard.h"
#include "play/WaitUserInputLogic.h"

namespace LogicStates {
void ObstacleLogic::Enter() {
  if (SkipToWaitUserInput()) return;
  BlockManager* bm = BlockManager::GetInstance();
  if (bm) bm->RelicCountCheck();
  STATE_NAME = "OBSTACLE";
  // A broken rainbow box opens without using up the obstacle turn.
  if (bm && bm->IsRainbowBoxBroken()) {
    bm->ActiveRainbowBox();
    isRainbowBoxOpen = true;
  } else if (ObstacleActive) {
    if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<WaitUserInputLogic>();
  } else {
    ObstacleActive = true;
    if (bm) bm->ActiveObstacle();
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

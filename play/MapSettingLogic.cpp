/*
 * Sets up the managers in a fixed order on entry, then holds the turn until the opening is over
 * and passes it to PopLogic.
 */
#include "play/MapSettingLogic.h"

#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "play/LogicManager.h"
#include "play/PopLogic.h"
#include "play/StageManager.h"

namespace LogicStates {
void MapSettingLogic::Enter() {
  STATE_NAME = "MAPSETTING";
  if (StageManager* sm = StageManager::GetInstance()) sm->Init();
  if (BlockManager* bm = BlockManager::GetInstance()) bm->Init();
  // The stage starts only after both managers have run Init, and the tiles are set up after that.
  if (StageManager* sm = StageManager::GetInstance()) sm->GameStart();
  TileManager* tm = TileManager::GetInstance();
  if (tm) {
    tm->GameStart();
    tm->SettingTile();
    tm->RelicException();
  }
  StateTime = 0;
  if (tm && tm->IsMultiMap()) tm->StartMultiCameraWork();
}

void MapSettingLogic::Update() {
  TileManager* tm = TileManager::GetInstance();
  // Both must be finished: the camera sweep and any counted animation. Without a tile manager only
  // the animations are waited for.
  if ((!tm || tm->IsMultiCameraWorkEnd()) && AnimationManager::AnimCount == 0)
    if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<PopLogic>();
}

void MapSettingLogic::Exit() { StateTime = 0; }
}  // namespace LogicStates

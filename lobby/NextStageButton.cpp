/*
 * Opens a stage through the popup host, once per button: the number goes to the host first, then
 * the loading popup that leads to the game scene.
 */
#include "lobby/NextStageButton.h"

#include <algorithm>
#include <string>

#include "core/LoadingImageManager.h"
#include "core/PlayerData.h"
#include "engine/io/Log.h"
#include "play/GameScene.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"

int NextStageButton::NextStage() {
  PlayerData* profile = PlayerData::GetInstance();
  const int cleared = profile ? profile->PresentLevel() : 0;
  // With no profile this gives stage 1; with the last stage cleared it stays on the last.
  return std::clamp(cleared + 1, 1, StageManager::TotalStage);
}

void NextStageButton::Start() {
  if (startupStage > 0) {
    const int stage = startupStage;
    // Cleared before entering, so returning to the lobby does not open the stage again.
    startupStage = 0;
    Enter(stage);
  }
}

void NextStageButton::OnClickNextStage() { Enter(NextStage()); }

void NextStageButton::Enter(int stage) {
  PopupManager* host = popupManager.get();
  if (entering_ || !host) return;
  entering_ = true;
  engine::Log::Info("lobby: stage " + std::to_string(stage));
  host->InputStageNumber(stage);
  host->CallLoadingTutorialPop(kGameScene, 0);
}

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
  return std::clamp(cleared + 1, 1, StageManager::TotalStage);
}

void NextStageButton::Start() {
  introRunning_ = LoadingImageManager::_isGameStart;
  if (button) button->SetActive(!introRunning_);
  if (label) label->SetText(std::to_string(NextStage()));
  if (startupStage > 0) {
    const int stage = startupStage;
    startupStage = 0;
    Enter(stage);
  }
}

void NextStageButton::Update() {
  if (!introRunning_ || LoadingImageManager::_isGameStart) return;
  // Play has closed the intro: on to the stage once the weekly bonus (if offered) is closed.
  if (button && !button->activeSelf()) button->SetActive(true);
  PopupManager* host = popupManager.get();
  if (host && host->TopPopup()) return;
  introRunning_ = false;
  Enter(NextStage());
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

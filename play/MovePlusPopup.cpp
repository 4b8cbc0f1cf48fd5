/*
 * Plays the popup's opening sound and, on each "StageMovePlus" animation event, plays another
 * sound and calls the stage's AddPreMoveCount once, so the number of events in the clip decides
 * how many moves are given.
 */
#include "play/MovePlusPopup.h"

#include "core/SoundManager.h"
#include <string>

#include "engine/io/Log.h"
#include "play/StageManager.h"

MovePlusPopup::MovePlusPopup() { BindEvent("StageMovePlus", &MovePlusPopup::StageMovePlus); }

void MovePlusPopup::OnPopupSetting() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->GetFiveCount);
}

void MovePlusPopup::StageMovePlus() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(getMoveSound);
  if (StageManager* stage = StageManager::GetInstance()) {
    stage->AddPreMoveCount();
    engine::Log::Info("extra move: " + std::to_string(stage->PreMoveCount) + " moves left");
  }
}

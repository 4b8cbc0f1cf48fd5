#pragma once
// The extra-moves popup: its animation gives the moves one by one ("Continue" after a continue, "Reward" after
// the start-of-stage video), then it goes.
#include "core/SoundManager.h"
#include "play/PopupSetting.h"

class MovePlusPopup : public PopupSetting {
 public:
  MovePlusPopup();
  static constexpr int kContinueMoves = 5;
  static constexpr int kRewardMoves = 3;
  SoundManager::Clip getMoveSound;  // played per move given

  void PressedBackKey() override {}
  void OnPopupSetting() override;
  void OffPopupSetting() override {}
  // Animation event, once per move given.
  void StageMovePlus();

 protected:
  void Start() override { OnPopupSetting(); }
};

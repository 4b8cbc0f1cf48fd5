#pragma once
// The continue offer when a stage runs out of moves: more moves (and from the second offer on, bombs) for 500,
// 700 or 900 gold, or on the first offer for a reward video. Declining opens the fail result.
#include <vector>

#include "engine/core/Ref.h"
#include "play/PopupSetting.h"

class RewardAdsButton;
class UserGold;
namespace engine::ui {
class Text;
}

class BuyToRemainMovePopup : public PopupSetting {
 public:
  BuyToRemainMovePopup();
  std::vector<engine::Ref<engine::GameObject>> _itemList;
  std::vector<engine::Ref<engine::ui::Text>> _payGold;
  engine::Ref<UserGold> Gold;
  engine::Ref<RewardAdsButton> rewardAdsButton;  // the continue video (placement CONTINUE)
  engine::Ref<engine::GameObject> continueButton;
  std::vector<engine::Ref<engine::GameObject>> rewardContinueButtons;
  int ContinueCount = 0;
  bool _isBuyMove = false;
  bool isrewardContinue = false;

  // Called by the host right after creation with the offers made so far.
  void WhatCountToContinue(int Count);
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void PressedBackKey() override { OffPopupSetting(); }

  void OnClickContinueStage();
  void OnClickShopButton();
  // End event of the closing clip: the stage adds what was chosen.
  void ContinueCheck();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  bool closed_ = false;
};

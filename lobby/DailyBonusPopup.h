/*
 * Routes the two buttons and the back key to one private payout, so they share a single latch.
 */
#pragma once
// The simple daily bonus: 200 gold, or 400 through its "twice" action, once per opening.
#include "engine/core/Ref.h"
#include "play/PopupSetting.h"

namespace engine {
class Animator;
}

class DailyBonusPopup : public PopupSetting {
 public:
  engine::Ref<engine::Animator> CoinAnimator;
  // True once the gold was handed out; Start clears it.
  bool GetTouch = false;

  void OnClickDailyBonus() { Take("Normal", 200); }
  void OnCilckRewardDailyBonus() { GetCoinTwice(); }
  void GetCoinTwice() { Take("Twice", 400); }

  // Leaving by the back key still pays the normal 200.
  void PressedBackKey() override { OnClickDailyBonus(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override { CloseWithAnimation(); }

  static void RegisterTemplate();

 protected:
  void Start() override;

 private:
  void Take(const char* trigger, int gold);
};

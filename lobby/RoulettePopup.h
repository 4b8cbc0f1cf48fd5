#pragma once
// The daily prize wheel: one free spin a day and one more for a rewarded video. The prize of the drawn slot is
// credited before the wheel turns, so it stays credited whatever happens during the turn.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "play/PopupSetting.h"

class RoulettePopup : public PopupSetting {
 public:
  engine::Ref<engine::GameObject> MoreAdsButton, MoreNoAdsButton, SpinButton, GetItemButton, X_Button;
  engine::Ref<engine::Transform> RouletteBase;
  std::vector<float> ItemList;  // weight per slot
  engine::AnimationCurve SpinSpeedController;
  engine::Ref<engine::GameObject> animationGetItem;  // the prize display
  engine::Ref<engine::ui::Text> prizeText;
  engine::Ref<engine::GameObject> getItemParticle;
  float deg = 0;
  bool isSpining = false;
  bool _ShowAdsSpin = false;
  int myItem = 0;

  void CheckProgress(bool _isDailyRoulette);
  void OnClickButtonSpin();
  void OnClickAdsOneMore();
  void OnClickGetItem();
  void GetItemAnimationEnd();
  void GetItemAnimaion_Off_End();
  void CancelReward() { StopAllSequences(); }

  // The slot (1-based) a draw r in [0, W] falls in; a draw of W lands in the last slot of positive weight.
  // 0 when no slot has weight.
  static int PickSlot(const std::vector<float>& weights, float r);
  // Credits the fixed prize of a slot; other numbers credit nothing. False when nothing was credited.
  static bool CreditPrize(int slot);
  // Text of a slot's prize, as its display shows it.
  static const char* PrizeLabel(int slot);

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override;

  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  engine::Sequence SpiningRoulette();
  engine::Sequence LoadReardAds();
  void StartSpin();
};

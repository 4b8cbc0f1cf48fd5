#pragma once
// Shown while a rewarded video is still loading; turns into the no-reward message when the wait fails.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "play/PopupSetting.h"

class RewardAdsButton;
class RoulettePopup;

class NotRewardedAdsPopup : public PopupSetting {
 public:
  bool isLoaded = false;
  engine::Ref<engine::LocalizedText> localize_0, localize_1;
  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<RewardAdsButton> requestAdsButton;
  engine::Ref<RoulettePopup> requestRouletteButton;

  void SetRequestAdsButton(RewardAdsButton* button);
  void SetRequestAdsButton(RoulettePopup* roulette);
  void CancelShowReward();
  void LoadFail();

  void PressedBackKey() override;
  void OnPopupSetting() override;
  void OffPopupSetting() override;

  // Every waiting popup under the scene's host: closed, or told the wait failed.
  static void CloseAll();
  static void FailAll();

  static void RegisterTemplate();

 protected:
  void Start() override;

 private:
  bool swapBefore_ = false;
  bool hadBoard_ = false;
};

#pragma once
// The login reward: one covered slot per day of the cycle; today's slot uncovers, its reward flies in and is
// credited once. The host's CallWeeklyBonus decides whether today is a new day.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "lobby/RewardItem.h"
#include "play/PopupSetting.h"

class WeeklyGetItem;

class WeeklyBonusPop : public PopupSetting {
 public:
  bool _backKeyable = false;
  std::vector<engine::Ref<engine::GameObject>> DailyBonusItem_Cover;
  engine::Ref<engine::GameObject> AdsButton, NoAdsButton, ConfirmButton, X_Button, CloseButton;
  std::vector<engine::Vector2> _DailyTransform;  // where each day's icon starts, from the panel's centre
  std::vector<RewardItem> _DailyBonusCount;
  std::vector<std::shared_ptr<const engine::Sprite>> _RewardItemSpriteList;
  engine::Ref<WeeklyGetItem> getItem;
  std::vector<engine::Ref<WeeklyGetItem>> LastGetItem;
  std::vector<RewardItem> LastDayRewardItem;
  std::vector<engine::Vector2> LastDayRewardTransform;
  int _xDay = 0;
  bool _isGetCoin = false;
  bool _close = false;
  bool _isChecking = false;

  void XDailyBonus();
  void GetDailyBonus();
  void GetCoinButton();
  void AnimationEnd();
  void CheckAnimationEnd() { _isChecking = true; }
  void OnRewardClick();
  void GetReward();
  void OnClickAdsButton();

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override {}
  void OffPopupSetting() override;

  static void RegisterTemplate();

 protected:
  void Start() override;

 private:
  engine::Sequence DailyBonusAnimation();
  engine::Sequence PopupClose();
  void SetCover(int index, const char* trigger);
  std::shared_ptr<const engine::Sprite> SpriteFor(EUseItem kind) const;
  bool LastDay() const { return _xDay + 1 == int(DailyBonusItem_Cover.size()); }
  // The day's single reward: gold opens the coin popup for `coinAmount`, an item closes its icon.
  void CreditDay(const RewardItem& r, int coinAmount);
  void DoubleReward();
  engine::SequenceHandle animation_;
  bool videoAsked_ = false;
};

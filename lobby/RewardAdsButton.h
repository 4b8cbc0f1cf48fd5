/*
 * Keeps an offer's settings next to the state of its current attempt. RewardType decides which of
 * the other fields matter: GetReward reads RewardCoin for MAIN, RESULT and SHOP, and ranNum for
 * PLAY.
 */
#pragma once
// A rewarded-video offer; what it grants depends on where it sits (its placement).
#include <vector>

#include "core/ERewardType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class Animator;
}
class PopupManager;

class RewardAdsButton : public engine::Component {
 public:
  int RewardCoin = 100;
  ERewardType RewardType = ERewardType::MAIN;
  std::vector<engine::Ref<engine::GameObject>> RewardImageObj;
  engine::Ref<engine::Animator> animator;
  int RewardAnimType = 0;
  std::vector<engine::Ref<engine::GameObject>> rewardItemObj;
  engine::Ref<engine::ui::Image> _image;
  // Cleared by Start when offline; Update then keeps the button hidden.
  bool isNetworkOk = true;
  engine::Ref<PopupManager> popupManager;
  int ranNum = 0;

  void SetActiveMode(bool value);
  void ItemChange();
  void ShowAds();
  void GetReward();
  void CancelReward();
  void CloseRewardPopup();
  // Grants without a video callback, 0.1 s later; CancelReward within that time stops it.
  void StartGetReward() { StartSequence(DelayedReward()); }
  void SetRewardAnimType(int type) { RewardAnimType = type; }

  static constexpr float kWaitSeconds = 5;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Sequence LoadWait();
  engine::Sequence DelayedReward();
  void SetAnimBool(const char* name, bool value);
};

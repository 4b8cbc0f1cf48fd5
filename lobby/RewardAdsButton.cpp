/*
 * Offers a rewarded video and pays out by placement. ShowAds plays a loaded video at once;
 * otherwise, when online, it requests one and starts LoadWait, which polls and then either calls
 * ShowAds again or reports failure. An earned video reaches GetReward through the callback, and
 * GetReward hides the button after paying out.
 */
#include "lobby/RewardAdsButton.h"

#include <string>

#include "core/AdsManager.h"
#include "core/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "lobby/Network.h"
#include "lobby/NotRewardedAdsPopup.h"
#include "play/PopupList.h"
#include "blocks/BlockManager.h"
#include "play/PopupManager.h"

void RewardAdsButton::Start() {
  _image = GetComponent<engine::ui::Image>();
  if (!IsOnline()) {
    SetActiveMode(false);
    isNetworkOk = false;
  }
  if (RewardType == ERewardType::PLAY) ItemChange();
  if (!popupManager) popupManager = PopupManager::Find();
}

void RewardAdsButton::Update() {
  if (!isNetworkOk) SetActiveMode(false);
}

void RewardAdsButton::SetActiveMode(bool value) {
  for (auto& obj : RewardImageObj)
    if (obj) obj->SetActive(value);
  gameObject().SetActive(value);
}

void RewardAdsButton::ItemChange() {
  if (RewardType != ERewardType::PLAY) return;
  // GetReward passes this same index to AddStartItem, so the icon left active here stands for the
  // item granted; drawing again in between changes both.
  ranNum = engine::Random::Range(0, 4);
  for (size_t i = 0; i < rewardItemObj.size(); ++i)
    if (rewardItemObj[i]) rewardItemObj[i]->SetActive(int(i) == ranNum);
}

void RewardAdsButton::SetAnimBool(const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void RewardAdsButton::ShowAds() {
  SetAnimBool("AdsLoading", false);
  if (!popupManager) popupManager = PopupManager::Find();
  if (popupManager) popupManager->ExceptionPopup();
  AdsManager* ads = AdsManager::GetInstance();
  if (!ads) {
    engine::Log::Warning("RewardAdsButton: no AdsManager; no video");
    return;
  }
  if (ads->IsNewVideoLoaded(RewardType)) {
    // The callback may run after the button is gone, so it captures a Ref and tests it before use.
    engine::Ref<RewardAdsButton> self(this);
    ads->ShowNewRewardVideo([self](bool earned) { if (earned && self) self->GetReward(); }, RewardType, this);
    return;
  }
  if (!IsOnline()) {
    if (popupManager) popupManager->CallTextLog(5);
    return;
  }
  ads->LoadRewardAds();
  if (popupManager) popupManager->CallRewardLoadingPop(this);
  StartSequence(LoadWait());
}

engine::Sequence RewardAdsButton::LoadWait() {
  SetAnimBool("AdsLoading", true);
  float waited = 0;
  co_await engine::EndOfFrame{};
  auto loaded = [this] {
    AdsManager* ads = AdsManager::GetInstance();
    return ads && ads->IsNewVideoLoaded(RewardType);
  };
  // Gives up after about kWaitSeconds of game time; at 0.02 s a frame that is some 250 frames.
  while (waited < kWaitSeconds) {
    waited += engine::Time::deltaTime();
    if (loaded()) {
      NotRewardedAdsPopup::CloseAll();
      break;
    }
    co_await engine::EndOfFrame{};
  }
  co_await engine::EndOfFrame{};
  // Tested again because the loop ends on success and on timeout alike. ShowAds repeats the test
  // with no wait in between, so it plays the video instead of starting another LoadWait.
  if (loaded())
    ShowAds();
  else
    NotRewardedAdsPopup::FailAll();
  co_await engine::EndOfFrame{};
}

engine::Sequence RewardAdsButton::DelayedReward() {
  co_await engine::WaitSeconds{0.1f};
  GetReward();
}

void RewardAdsButton::GetReward() {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return;
  if (PopupList::GetInstance()) {
    switch (RewardType) {
      case ERewardType::MAIN:
      case ERewardType::RESULT:
      case ERewardType::SHOP:
        if (PopupManager* host = PopupManager::Find()) host->GetCoin(RewardCoin);
        p->SetGold(p->Gold() + RewardCoin);
        engine::Log::Info("reward video: " + std::to_string(RewardCoin) + " gold");
        break;
      case ERewardType::MOVE: SetAnimBool("IsRewarded", true); break;
      case ERewardType::CONTINUE:
        if (PopupManager* host = popupManager ? popupManager.get() : PopupManager::Find()) host->RewardContinueStage();
        break;
      case ERewardType::PLAY:
        if (BlockManager* blocks = BlockManager::GetInstance()) blocks->AddStartItem(ranNum);
        break;
      // Nothing to grant here: RoulettePopup runs its own video and starts the extra spin in its
      // callback.
      case ERewardType::ROULETTE: break;
    }
  }
  SetActiveMode(false);
}

void RewardAdsButton::CancelReward() {
  SetAnimBool("AdsLoading", false);
  // Ends LoadWait before it can open a video, and also a DelayedReward still in its 0.1 s pause.
  StopAllSequences();
}

void RewardAdsButton::CloseRewardPopup() { SetAnimBool("AdsLoading", false); }

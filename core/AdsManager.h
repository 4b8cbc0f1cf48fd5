#pragma once
// The only contact with the advertising SDK: one rewarded video kept loaded per placement, shown on request, with
// the reward handed from the SDK's thread to the main thread. The profile is ads-free, so no banner is created and
// no interstitial is shown; those calls stay as entry points.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ERewardType.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/sdk/InterstitialAd.h"
#include "engine/sdk/RewardedAd.h"

class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr int kPlacements = 7;
  static constexpr float kPollSeconds = 0.5f;
  using RewardCallback = std::function<void(bool)>;

  AdsManager();

  bool IsTestAd = false;         // set by the scene: use the SDK's test units
  bool IsShowRewardAD = false;   // cleared at a stage clear; nothing sets it

  std::unique_ptr<engine::sdk::RewardedAd> mainRewardedAd, inGamePlayItemRewardedAd, inGamePlayMoveRewardedAd,
      inGameResultRewardedAd, rouletteRewardedAd, shopRewardedAd, continueStageAd;
  // Loaded when online, never shown.
  std::unique_ptr<engine::sdk::InterstitialAd> frontInterstitial, stageInterstitial, continueStageInterstitial;

  RewardCallback onVideoRewarded;

  void InitAds();
  void LoadRewardAds();
  bool IsNewVideoLoaded(ERewardType type) const;
  // `owner`, when given, must still exist when the reward is delivered; otherwise the reward is dropped (logged).
  void ShowNewRewardVideo(RewardCallback callback, ERewardType type, engine::Component* owner = nullptr);

  void InitInterstitial();
  void InitStageInterstitial();
  void InitContinueStageInterstitial();
  void ShowInterstitialAds(engine::sdk::InterstitialAd* interstitial);
  void ShowClearStage();
  void ShowContinueStage();

  void ShowBanner();
  void HideBanner();
  void ShowEndBanner();
  void HideEndBanner();
  void ResetBanner();
  void ResetEndBanner();

  // The unit a placement uses now (after InitAds applied IsTestAd); empty for an unknown placement.
  std::string RewardUnit(ERewardType type) const;
  const std::string& frontInterstitialUnit() const { return interstitialUnits_[0]; }

 protected:
  void Start() override;

 private:
  // Shared with the SDK's handlers, which may run on its thread after this component is gone.
  struct HandOver {
    std::mutex threadLock;
    bool _isRewardVideoShown = false;
    bool reloadWanted = false;
  };

  engine::Sequence RewardPoll();
  void DeliverReward();
  std::unique_ptr<engine::sdk::RewardedAd>* Video(ERewardType type);
  const std::unique_ptr<engine::sdk::RewardedAd>* Video(ERewardType type) const;
  void MakeInterstitial(std::unique_ptr<engine::sdk::InterstitialAd>& slot, int kind);
  void EnsureUnits();

  std::shared_ptr<HandOver> handOver_;
  std::vector<std::unique_ptr<engine::sdk::InterstitialAd>> retiredInterstitials_;
  engine::Ref<engine::Component> rewardOwner_;
  bool hasRewardOwner_ = false;
  bool unitsReady_ = false;
  std::array<std::string, kPlacements> rewardUnits_;
  std::array<std::string, 3> interstitialUnits_;  // front, stage, continue stage
  std::array<std::string, 2> bannerUnits_;        // play, end
  bool bannerWanted_ = false;
  bool endBannerWanted_ = false;
};

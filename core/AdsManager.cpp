/*
 * Keeps a rewarded video requested for each placement and turns the SDK's reward notice into one
 * callback on the main thread. InitAds fixes the ad units and requests the ads; ShowNewRewardVideo
 * remembers who asked and shows a loaded video. The SDK's handlers only set flags in the shared
 * hand-over, which RewardPoll, begun by Start, reads and clears, so no reward is paid unless that
 * poll runs. Interstitials are made, and remade after closing, when the device is online, while
 * the calls to show them do nothing.
 */
#include "core/AdsManager.h"

#include "engine/core/MainThread.h"

#include <sstream>
#include <utility>

#include "core/Config.h"
#include "engine/io/Log.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Application.h"

using engine::Log;
using engine::sdk::InterstitialAd;
using engine::sdk::RewardedAd;

namespace {

// SDK handlers may run on its thread: only the log and the lock-guarded hand-over are touched there.
std::string Amount(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

bool Online() {
  return engine::sdk::Application::internetReachability() != engine::sdk::NetworkReachability::NotReachable;
}

// LoadRewardAds dereferences Video's answer for these entries, so a value without a case in Video
// must not be listed here.
constexpr ERewardType kLoadOrder[] = {ERewardType::MAIN, ERewardType::ROULETTE, ERewardType::SHOP, ERewardType::PLAY,
                                      ERewardType::MOVE, ERewardType::RESULT,   ERewardType::CONTINUE};

}  // namespace

AdsManager::AdsManager() : handOver_(std::make_shared<HandOver>()) {}

void AdsManager::EnsureUnits() {
  if (unitsReady_) return;
  unitsReady_ = true;
  const Config& c = Config::Get();
  // Entries are picked by casting ERewardType to int, so this order has to match the enum's
  // values, not kLoadOrder.
  rewardUnits_ = {c.rewardMain, c.rewardPlayItem, c.rewardPlayMove, c.rewardResult,
                  c.rewardRoulette, c.rewardShop, c.rewardContinue};
  interstitialUnits_ = {c.interstitialPlay, c.interstitialStage, c.interstitialContinueStage};
  bannerUnits_ = {c.bannerPlay, c.bannerEnd};
  if (IsTestAd) {
    bannerUnits_[0] = c.testBanner;
    interstitialUnits_[0] = c.testInterstitial;
    for (ERewardType t : {ERewardType::RESULT, ERewardType::MAIN, ERewardType::ROULETTE, ERewardType::PLAY})
      rewardUnits_[static_cast<int>(t)] = c.testRewarded;
  }
}

void AdsManager::InitAds() {
  // An earlier LoadRewardAds or RewardUnit call may have filled the tables under the flag's
  // previous value.
  unitsReady_ = false;  // IsTestAd is read now
  EnsureUnits();
  Log::Info("AdsManager: initialising ads (pause in background on)");
  engine::sdk::Ads::Initialize(Config::Get().appId);
  // Ads-free profile: no banner is created.
  if (Online()) {
    InitInterstitial();
    InitStageInterstitial();
    InitContinueStageInterstitial();
  }
  LoadRewardAds();
}

std::string AdsManager::RewardUnit(ERewardType type) const {
  int i = static_cast<int>(type);
  if (i < 0 || i >= kPlacements) return {};
  const_cast<AdsManager*>(this)->EnsureUnits();
  return rewardUnits_[i];
}

// Hands out the slot itself rather than the ad, so LoadRewardAds can put a new video in it; null
// for a value outside the enum.
std::unique_ptr<RewardedAd>* AdsManager::Video(ERewardType type) {
  switch (type) {
    case ERewardType::MAIN: return &mainRewardedAd;
    case ERewardType::PLAY: return &inGamePlayItemRewardedAd;
    case ERewardType::MOVE: return &inGamePlayMoveRewardedAd;
    case ERewardType::RESULT: return &inGameResultRewardedAd;
    case ERewardType::ROULETTE: return &rouletteRewardedAd;
    case ERewardType::SHOP: return &shopRewardedAd;
    case ERewardType::CONTINUE: return &continueStageAd;
  }
  return nullptr;
}

const std::unique_ptr<RewardedAd>* AdsManager::Video(ERewardType type) const {
  return const_cast<AdsManager*>(this)->Video(type);
}

void AdsManager::LoadRewardAds() {
  EnsureUnits();
  for (ERewardType type : kLoadOrder) {
    auto& video = *Video(type);
    // A loaded video is kept. Any other occupant of the slot is destroyed and requested again.
    if (video && video->IsLoaded()) continue;
    video = std::make_unique<RewardedAd>(rewardUnits_[static_cast<int>(type)]);
    video->onLoaded = [] { Log::Info("HandleRewardedAdLoaded event received"); };
    video->onEarned = [hand = handOver_](double amount, std::string rewardType) {
      Log::Info("HandleRewardedAdRewarded event received for " + Amount(amount) + " " + rewardType);
      std::lock_guard lock(hand->threadLock);
      // Stands for a reward earned, not for a video shown; a closing notice alone sets only the
      // reload flag and brings no callback.
      hand->_isRewardVideoShown = true;
      hand->reloadWanted = true;  // the main-thread poll reloads: the video objects are main-thread only
    };
    video->onClosed = [hand = handOver_] {
      Log::Info("HandleRewardedAdClosed event received");
      std::lock_guard lock(hand->threadLock);
      hand->reloadWanted = true;
    };
    // Load comes after the handlers are attached, so an early notice finds them in place.
    video->Load();
  }
}

bool AdsManager::IsNewVideoLoaded(ERewardType type) const {
  auto* video = Video(type);
  return video && *video && (*video)->IsLoaded();
}

void AdsManager::ShowNewRewardVideo(RewardCallback callback, ERewardType type, engine::Component* owner) {
  onVideoRewarded = callback;
  rewardOwner_ = engine::Ref<engine::Component>(owner);
  hasRewardOwner_ = owner != nullptr;
  if (!IsNewVideoLoaded(type)) {
    // The requester has its answer; a stale reward notice must not reach it later.
    onVideoRewarded = nullptr;
    hasRewardOwner_ = false;
    LoadRewardAds();
    // Runs last and on the local copy: the members are already cleared, so a callback that asks
    // for another video at once keeps its new request.
    if (callback) callback(false);
    return;
  }
  (*Video(type))->Show();
}

engine::Sequence AdsManager::RewardPoll() {
  for (;;) {
    DeliverReward();
    co_await engine::WaitSeconds{kPollSeconds};
  }
}

void AdsManager::DeliverReward() {
  bool rewarded = false;
  bool reload = false;
  {
    // The lock covers just the two swaps, so a handler never waits for the callback or the reload.
    // Notices merge between polls: earned and closed within the same half second give one callback
    // and one reload.
    std::lock_guard lock(handOver_->threadLock);
    rewarded = std::exchange(handOver_->_isRewardVideoShown, false);
    reload = std::exchange(handOver_->reloadWanted, false);
  }
  if (rewarded) {
    // One reward per show: the callback is taken, so a late second notice pays nothing.
    RewardCallback callback = std::move(onVideoRewarded);
    onVideoRewarded = nullptr;
    engine::Component* owner = rewardOwner_.get();
    // An absent owner and a destroyed one both give a null pointer here; hasRewardOwner_ tells
    // them apart, so a request made without an owner is still paid.
    bool ownerGone = hasRewardOwner_ && (!owner || owner->isPendingDestroy());
    hasRewardOwner_ = false;
    if (ownerGone)
      Log::Warning("AdsManager: the screen that asked for the video is gone; reward dropped");
    else if (callback)
      callback(true);
  }
  if (reload) LoadRewardAds();
}

void AdsManager::Start() { StartSequence(RewardPoll()); }

void AdsManager::MakeInterstitial(std::unique_ptr<InterstitialAd>& slot, int kind) {
  // Offline nothing changes: the slot keeps what it held.
  if (!Online()) return;
  EnsureUnits();
  // The closing ad's notice may still be running on the SDK's thread: keep it until the manager goes.
  if (slot) retiredInterstitials_.push_back(std::move(slot));
  slot = std::make_unique<InterstitialAd>(interstitialUnits_[kind]);
  // The handler may run after the manager is gone, so it carries a Ref, tested on the main thread,
  // instead of a bare pointer.
  engine::Ref<AdsManager> self(this);
  // A closed interstitial is spent: a fresh one of its kind is made and loaded on the main thread.
  slot->onClosed = [self, kind] {
    // For example, closing the stage interstitial, kind 1, posts InitStageInterstitial, which
    // retires the closed ad and requests another with unit 1.
    engine::MainThread::Post([self, kind] {
      AdsManager* ads = self.get();
      if (!ads) return;
      if (kind == 0) ads->InitInterstitial();
      if (kind == 1) ads->InitStageInterstitial();
      if (kind == 2) ads->InitContinueStageInterstitial();
    });
  };
  slot->Load();
}

void AdsManager::InitInterstitial() { MakeInterstitial(frontInterstitial, 0); }
void AdsManager::InitStageInterstitial() { MakeInterstitial(stageInterstitial, 1); }
void AdsManager::InitContinueStageInterstitial() { MakeInterstitial(continueStageInterstitial, 2); }

// The profile is always ads-free: interstitials are never shown and no banner exists.
void AdsManager::ShowInterstitialAds(InterstitialAd*) {}
void AdsManager::ShowClearStage() {}
void AdsManager::ShowContinueStage() {}
void AdsManager::ShowBanner() { bannerWanted_ = true; }
void AdsManager::HideBanner() { bannerWanted_ = false; }
void AdsManager::ShowEndBanner() { endBannerWanted_ = true; }
void AdsManager::HideEndBanner() { endBannerWanted_ = false; }
void AdsManager::ResetBanner() {}
void AdsManager::ResetEndBanner() {}

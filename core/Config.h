#pragma once
// The ad network's application id and unit ids, read once from res/Config/Ads.json (issued by the network, so
// they are build configuration, not code). A missing or broken file leaves every id empty, logged once.
#include <string>

class Config {
 public:
  std::string appId;
  std::string rewardShop, rewardResult, rewardMain, rewardRoulette, rewardPlayItem, rewardPlayMove, rewardContinue;
  std::string interstitialPlay, interstitialStage, interstitialContinueStage;
  std::string bannerPlay, bannerEnd;
  // The SDK's public test units, swapped in when AdsManager::IsTestAd is set.
  std::string testRewarded, testInterstitial, testBanner;

  static const Config& Get();
  static void Reload();  // tests: read the file again on next Get
};

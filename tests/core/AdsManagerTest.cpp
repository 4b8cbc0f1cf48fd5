/*
 * Drives the ad manager against the simulated ad SDK, from loading through showing to paying out.
 * A reward notice may arrive on an SDK thread, but the requester is called only by a poll on the
 * main thread, so the tests join the threads first and then run enough frames for a poll. They pin
 * down that a request pays at most once, that a spent ad is replaced by a new one, and that no
 * reward goes to a screen that is gone. The banner's choice of entry and its link check are
 * covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CoreFixture.h"
#include "core/AdsManager.h"
#include "core/BannerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/Workers.h"

using engine::App;
using engine::sdk::AdConfig;
using engine::sdk::AdLoad;
using engine::sdk::Ads;
using engine::sdk::Application;
using engine::sdk::Workers;

namespace {

// Half a second is 32 frames at that rate; the extra one makes sure that a poll falls inside the
// run.
constexpr int kPollFrames = 33;  // a little over 0.5 s at 64 frames per second

// Keeps each answer together with the thread that gave it. The recorder captures this object by
// pointer, so it must outlive every callback that may still come.
struct Calls {
  std::vector<bool> results;
  std::vector<std::thread::id> threads;
  AdsManager::RewardCallback Recorder() {
    return [this](bool r) {
      results.push_back(r);
      threads.push_back(std::this_thread::get_id());
    };
  }
};

class AdsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Ads::Reset();
    Application::Reset();
  }
  void TearDown() override {
    // The threads are joined before anything is reset, because a late notice would otherwise run
    // into state that is being taken down.
    Workers::JoinAll();
    Ads::Reset();
    Application::Reset();
    CoreTest::TearDown();
  }
  // Returns the manager before InitAds, so that a test can first set the offline state, the test
  // flag or the configuration of a unit.
  AdsManager& NewAds() {
    auto& go = engine::CreateObject("AdsManager");
    AdsManager& ads = go.AddComponent<AdsManager>();
    return ads;
  }
  AdsManager& StartedAds() {
    AdsManager& ads = NewAds();
    ads.InitAds();
    App::RunFrames(2);  // the component starts; the videos finish loading
    return ads;
  }
  // Plays the shown video to its end and waits for the SDK thread's notices.
  static void FinishVideo() {
    App::RunFrame();
    // The bound of 400 frames, 6.25 s at 64 frames per second, turns a video that never ends into
    // a failure instead of a hang. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    for (int i = 0; i < 400 && Ads::overlay().visible; ++i) App::RunFrame();
    ASSERT_FALSE(Ads::overlay().visible);
    // After the join all notices are in, but nothing has been delivered yet: that takes a poll, so
    // callers run more frames afterwards.
    Workers::JoinAll();
  }
};

TEST_F(AdsTest, InitLoadsEveryPlacementAndOnlyThose) {
  AdsManager& ads = StartedAds();
  for (int t = 0; t < AdsManager::kPlacements; ++t) EXPECT_TRUE(ads.IsNewVideoLoaded(static_cast<ERewardType>(t))) << t;
  // Values that are no placement must answer false instead of being used as an index.
  EXPECT_FALSE(ads.IsNewVideoLoaded(static_cast<ERewardType>(7)));
  EXPECT_FALSE(ads.IsNewVideoLoaded(static_cast<ERewardType>(-1)));
  EXPECT_TRUE(Ads::initialized());
  ASSERT_TRUE(ads.frontInterstitial);
  EXPECT_TRUE(ads.frontInterstitial->IsLoaded());
  EXPECT_NE(ads.RewardUnit(ERewardType::MAIN), ads.RewardUnit(ERewardType::SHOP));
}

TEST_F(AdsTest, OfflineMakesNoInterstitialsAndTestAdsSwapUnits) {
  Application::SetOffline(true);
  AdsManager& ads = NewAds();
  // The real units are read before the test flag is set, because RewardUnit follows the flag. With
  // it on, MAIN changes and shares one unit with PLAY, while SHOP stays as it was.
  std::string shop = ads.RewardUnit(ERewardType::SHOP);
  std::string main = ads.RewardUnit(ERewardType::MAIN);
  ads.IsTestAd = true;
  ads.InitAds();
  EXPECT_FALSE(ads.frontInterstitial);
  EXPECT_FALSE(ads.stageInterstitial);
  EXPECT_FALSE(ads.continueStageInterstitial);
  EXPECT_NE(ads.RewardUnit(ERewardType::MAIN), main);
  EXPECT_EQ(ads.RewardUnit(ERewardType::SHOP), shop);  // shop keeps its real unit
  EXPECT_EQ(ads.RewardUnit(ERewardType::MAIN), ads.RewardUnit(ERewardType::PLAY));
}

TEST_F(AdsTest, VideoNotReadyAnswersFalseAtOnceAndRequestsAgain) {
  AdsManager& ads = NewAds();
  // Configurations are kept per unit and must be in place before InitAds, which starts the
  // loading.
  Ads::SetConfig(ads.RewardUnit(ERewardType::SHOP), AdConfig{AdLoad::Never});
  ads.InitAds();
  App::RunFrames(2);
  const engine::sdk::RewardedAd* before = ads.shopRewardedAd.get();

  Calls calls;
  ads.ShowNewRewardVideo(calls.Recorder(), ERewardType::SHOP);
  // No frame has run since the request, so this answer came from within the call itself and not
  // from the poll.
  EXPECT_EQ(calls.results, std::vector<bool>{false});
  EXPECT_NE(ads.shopRewardedAd.get(), before);  // a fresh request

  // An unknown placement is refused in the same way, with an immediate false, which makes the
  // second entry in the list.
  ads.ShowNewRewardVideo(calls.Recorder(), static_cast<ERewardType>(9));
  EXPECT_EQ(calls.results, (std::vector<bool>{false, false}));
  // Two poll periods pass to show that an immediate answer isn't followed by a second one from the
  // poll.
  App::RunFrames(kPollFrames * 2);
  EXPECT_EQ(calls.results.size(), 2u);
  EXPECT_FALSE(Ads::overlay().visible);
}

TEST_F(AdsTest, EarnedRewardReachesTheRequesterOnceOnTheMainThread) {
  AdsManager& ads = StartedAds();
  Calls calls;
  engine::Log::Capture cap;
  ads.ShowNewRewardVideo(calls.Recorder(), ERewardType::MAIN);
  EXPECT_TRUE(calls.results.empty());
  FinishVideo();
  EXPECT_TRUE(calls.results.empty());  // only the main-thread poll delivers
  App::RunFrames(kPollFrames);
  ASSERT_EQ(calls.results, std::vector<bool>{true});
  EXPECT_EQ(calls.threads[0], std::this_thread::get_id());
  EXPECT_TRUE(cap.Contains("HandleRewardedAdRewarded event received for 1 Reward"));
  EXPECT_TRUE(cap.Contains("HandleRewardedAdClosed event received"));
  App::RunFrames(2);
  EXPECT_TRUE(ads.IsNewVideoLoaded(ERewardType::MAIN));  // reloaded after the show
  App::RunFrames(kPollFrames * 2);
  EXPECT_EQ(calls.results.size(), 1u);
}

// Notices straight from SDK threads: two before a poll pay once, and one after the delivery pays nothing more.
TEST_F(AdsTest, RepeatedNoticesPayOneReward) {
  AdsManager& ads = StartedAds();
  // Copies the handler out of the ad, so the test can call it from its own threads at chosen
  // moments without playing a video.
  auto earned = ads.rouletteRewardedAd->onEarned;
  Calls calls;
  ads.ShowNewRewardVideo(calls.Recorder(), ERewardType::ROULETTE);
  std::thread a([&] { earned(1, "Spin"); });
  std::thread b([&] { earned(1, "Spin"); });
  // Both threads are joined before any frame runs, so the next poll finds two notices for one
  // request and must still pay once.
  a.join();
  b.join();
  App::RunFrames(kPollFrames);
  EXPECT_EQ(calls.results, std::vector<bool>{true});

  // By now the request has been answered, so a further notice has no requester left to pay.
  std::thread late([&] { earned(1, "Spin"); });
  late.join();
  App::RunFrames(kPollFrames);
  EXPECT_EQ(calls.results, std::vector<bool>{true});
}

TEST_F(AdsTest, ClosedEarlyCallsNothingAndReloadsThePlacement) {
  AdsManager& ads = NewAds();
  // With this configuration the video loads and plays but ends without earning anything.
  Ads::SetConfig(ads.RewardUnit(ERewardType::CONTINUE), AdConfig{AdLoad::Now, 0, false});
  ads.InitAds();
  App::RunFrames(2);
  Calls calls;
  const engine::sdk::RewardedAd* shown = ads.continueStageAd.get();
  ads.ShowNewRewardVideo(calls.Recorder(), ERewardType::CONTINUE);
  FinishVideo();
  App::RunFrames(kPollFrames + 2);
  // Closing early gives no answer at all, not even false. That differs from a video that wasn't
  // ready, where the requester hears false at once.
  EXPECT_TRUE(calls.results.empty());
  EXPECT_NE(ads.continueStageAd.get(), shown);
  EXPECT_TRUE(ads.IsNewVideoLoaded(ERewardType::CONTINUE));
}

TEST_F(AdsTest, RewardForAScreenThatWentAwayIsDropped) {
  AdsManager& ads = StartedAds();
  auto earned = ads.mainRewardedAd->onEarned;
  auto& screen = engine::CreateObject("RewardPopup");
  auto& owner = screen.AddComponent<BannerManager>();  // any component of the asking screen
  Calls calls;
  // Passing the owner ties the reward to the life of that component. The notice arrives while the
  // screen still exists, and the screen is destroyed before the poll, so it is the delivery that
  // has to check the owner.
  ads.ShowNewRewardVideo(calls.Recorder(), ERewardType::MAIN, &owner);
  std::thread t([&] { earned(1, "Reward"); });
  t.join();
  engine::Log::Capture cap;
  engine::Destroy(screen);
  App::RunFrames(kPollFrames);
  EXPECT_TRUE(calls.results.empty());
  EXPECT_TRUE(cap.Contains("reward dropped"));
}

TEST_F(AdsTest, HandOverKeepsPollingAcrossSceneLoads) {
  engine::SceneManager::Register("AdsTestEmpty", [] {});
  AdsManager& ads = StartedAds();
  // Without this the scene load would destroy the manager's object, and with it the polling that
  // the rest of the test depends on.
  engine::DontDestroyOnLoad(ads.gameObject());
  engine::SceneManager::LoadScene("AdsTestEmpty");
  App::RunFrames(3);
  ASSERT_EQ(AdsManager::GetInstance(), &ads);
  auto earned = ads.mainRewardedAd->onEarned;
  Calls calls;
  ads.ShowNewRewardVideo(calls.Recorder(), ERewardType::MAIN);
  std::thread t([&] { earned(1, "Reward"); });
  t.join();
  App::RunFrames(kPollFrames);
  EXPECT_EQ(calls.results, std::vector<bool>{true});
}

// The profile is ads-free: none of these may start a video.
TEST_F(AdsTest, BannerAndInterstitialCallsShowNothing) {
  AdsManager& ads = StartedAds();
  ads.ShowBanner();
  ads.ShowEndBanner();
  ads.ShowClearStage();
  ads.ShowContinueStage();
  ads.ShowInterstitialAds(ads.frontInterstitial.get());
  ads.HideEndBanner();
  App::RunFrames(2);
  EXPECT_FALSE(Ads::overlay().visible);
  // Still loaded means that the ad wasn't used up by the refused call.
  EXPECT_TRUE(ads.frontInterstitial->IsLoaded());
}

TEST_F(AdsTest, BannerPicksAnEntryAndOpensOnlyWebLinks) {
  auto& go = engine::CreateObject("Banner");
  auto& image = go.AddComponent<engine::ui::Image>();
  auto& banner = go.AddComponent<BannerManager>();
  banner.bannerImage = engine::Ref<engine::ui::Image>(&image);
  auto pic = engine::Sprite::Square();
  // A single entry makes the pick certain, so the picture and the link can be checked exactly.
  banner.otherGames = {{pic, "https://example.org/other-game", ""}};
  App::RunFrame();
  ASSERT_TRUE(banner.otherGame);
  EXPECT_EQ(image.sprite(), pic);
  banner.OnClickBanner();
  EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://example.org/other-game"});

  // Only the link is changed on the chosen entry. The count stays at 1, so the click was ignored
  // because of the link's scheme.
  banner.otherGame->address_aos = "mailto:someone@example.org";
  banner.OnClickBanner();
  EXPECT_EQ(Application::openedUrls().size(), 1u);

  // With no entries nothing is chosen, and a click must cope with the null entry without opening
  // anything.
  auto& empty = engine::CreateObject("EmptyBanner").AddComponent<BannerManager>();
  App::RunFrame();
  EXPECT_FALSE(empty.otherGame);
  empty.OnClickBanner();
  EXPECT_EQ(Application::openedUrls().size(), 1u);
}

}  // namespace

TEST_F(AdsTest, ClosedInterstitialIsReplacedByAFreshOneOfItsKind) {
  AdsManager& ads = StartedAds();
  ads.InitInterstitial();
  ads.InitStageInterstitial();
  App::RunFrames(2);
  engine::sdk::InterstitialAd* front = ads.frontInterstitial.get();
  engine::sdk::InterstitialAd* stage = ads.stageInterstitial.get();
  ASSERT_TRUE(front && front->IsLoaded());
  // Shown directly on the ad, because on this profile the manager's own calls start no video.
  front->Show();
  FinishVideo();
  App::RunFrames(2);
  ASSERT_NE(ads.frontInterstitial.get(), nullptr);
  EXPECT_NE(ads.frontInterstitial.get(), front) << "the closed one is spent";
  EXPECT_TRUE(ads.frontInterstitial->IsLoaded());
  EXPECT_EQ(ads.stageInterstitial.get(), stage) << "other kinds stay";
}

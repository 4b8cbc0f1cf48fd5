// Purchases through the store stand-in, reward videos, and the link buttons' daily gold.
#include <gtest/gtest.h>

#include "engine/sdk/Store.h"
#include "lobby/LinkCoin.h"
#include "lobby/LobbyFixture.h"
#include "lobby/NotRewardedAdsPopup.h"
#include "lobby/PackageSetting.h"
#include "lobby/PromotionPopups.h"
#include "lobby/RewardAdsButton.h"
#include "lobby/ShopPopup.h"
#include "play/MissionClearPopup.h"

using namespace lobby_test;

namespace {

// Runs purchases, reward videos, daily link gold and the rating popup, and compares the profile
// before and after. The store, the ads and the clock are set up first, because their state decides
// the outcome; the video tests set the ads before Restart and create the button after it. Balances
// are read just before the action, so the checks are on differences and do not depend on starting
// gold.
class ShopAndLinksTest : public LobbyTest {
 protected:
  void TearDown() override {
    // The store's answer is global state, so it is put back before the next test can meet it.
    engine::sdk::Store::Reset();
    LobbyTest::TearDown();
  }
  ShopPopup& OpenShop() {
    engine::GameObject* go = host->OnClickShopMainButton(false);
    engine::App::RunFrame();
    return *go->GetComponent<ShopPopup>();
  }
};

TEST_F(ShopAndLinksTest, StoreAnswerDecidesWhatTheShopCredits) {
  struct Case {
    const char* answer;
    bool credits;
  } cases[] = {{"bought", true}, {"cancelled", false}, {"failed", false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::sdk::Store::Configure(c.answer));
    ShopPopup& shop = OpenShop();
    // Read again on each pass, since the bought case leaves its gold and bombs in the profile for
    // the cases after it.
    const int gold = profile->Gold(), bombs = profile->ItemBomb();
    shop.BuyPackage(1);  // 3000 gold, 5 bombs, 5 colour bombs
    EXPECT_EQ(profile->Gold(), gold) << "nothing before the store answers";
    engine::App::RunFrames(2);
    EXPECT_EQ(profile->Gold(), gold + (c.credits ? 3000 : 0)) << c.answer;
    EXPECT_EQ(profile->ItemBomb(), bombs + (c.credits ? 5 : 0)) << c.answer;
    shop.BuyCoins(0);
    engine::App::RunFrames(2);
    // The coin pack comes on top of the package: 3000 + 1200 = 4200 when the store says bought,
    // nothing otherwise.
    EXPECT_EQ(profile->Gold(), gold + (c.credits ? 3000 + 1200 : 0)) << c.answer;
    shop.OffPopupSetting();
    engine::App::RunFrame();
  }
  EXPECT_FALSE(engine::sdk::Store::Configure("free"));
}

TEST_F(ShopAndLinksTest, TabsShowExactlyTheCardsInUse) {
  ShopPopup& shop = OpenShop();
  ASSERT_EQ(shop.PackageListCount, 3);
  auto shown = [&] {
    int cards = 0, coins = 0;
    // activeSelf adds 1 for a shown card and 0 for a hidden one.
    for (auto& p : shop.packages) cards += p->gameObject().activeSelf();
    for (auto& c : shop.PurchaserItems) coins += c.object->activeSelf();
    return std::pair{cards, coins};
  };
  EXPECT_EQ(shown(), std::pair(3, 0));
  shop.ChangeShopList(EShopKind::COIN);
  EXPECT_EQ(shown(), std::pair(0, 3));
  // The new count shows once ChangeShopList runs again, which is why the package tab is selected
  // anew.
  shop.PackageListCount = 2;
  shop.ChangeShopList(EShopKind::PACKAGE);
  EXPECT_EQ(shown(), std::pair(2, 0));
  // A card holding gold apart shows its boosters in its slots and hides the slots it does not use.
  PackageSetting& first = *shop.packages[0];
  EXPECT_EQ(first.TotalGoldText->text(), "1000");
  EXPECT_EQ(first.PackageItemValues[0]->text(), "x3");
  // The check is on the image's parent, because the whole slot has to go and not just the picture
  // inside it.
  EXPECT_FALSE(first.PackageItemImages[3]->transform().parent()->gameObject().activeSelf());
}

TEST_F(ShopAndLinksTest, RewardVideoCreditsOnceWhenFinishedAndNothingWhenClosed) {
  for (bool earns : {true, false}) {
    engine::sdk::AdConfig config;
    config.earns = earns;
    engine::sdk::Ads::Reset();
    engine::sdk::Ads::SetDefaultConfig(config);
    Restart();
    auto& go = engine::CreateObject("LobbyVideo");
    auto& button = go.AddComponent<RewardAdsButton>();
    button.RewardType = ERewardType::MAIN;
    engine::App::RunFrame();
    const int gold = profile->Gold();
    button.ShowAds();
    FinishVideo();
    EXPECT_EQ(profile->Gold(), gold + (earns ? 100 : 0)) << "earns " << earns;
    // A video closed early leaves the button up, so the offer can be tried again.
    EXPECT_EQ(go.activeSelf(), !earns) << "each offer is taken once";
  }
}

TEST_F(ShopAndLinksTest, VideoThatNeverLoadsEndsInTheNoRewardMessage) {
  engine::sdk::Ads::Reset();
  engine::sdk::AdConfig never;
  never.load = engine::sdk::AdLoad::Never;
  engine::sdk::Ads::SetDefaultConfig(never);
  Restart();
  auto& button = engine::CreateObject("LobbyVideo").AddComponent<RewardAdsButton>();
  engine::App::RunFrame();
  const int gold = profile->Gold();
  button.ShowAds();
  EXPECT_EQ(Stack().back(), "Popup_NotRewardedAds");
  // Has to outlast the popup's wait for a video.
  RunSeconds(5.2f);
  auto* wait = Top<NotRewardedAdsPopup>();
  ASSERT_NE(wait, nullptr);
  // True although no video ever loaded, so this flag must not be read as a sign that one is ready.
  EXPECT_TRUE(wait->isLoaded);
  EXPECT_EQ(wait->localize_0->term(), "NoReward_0");
  EXPECT_EQ(profile->Gold(), gold);
}

TEST_F(ShopAndLinksTest, LinkGoldOncePerDayEvenOnAQuickDoublePress) {
  auto make = [] {
    auto& go = engine::CreateObject("Button_MoreGame");
    auto& link = go.AddComponent<MoreGameCoin>();
    link.CoinImage = &engine::CreateObject("Badge", &go.transform());
    engine::App::RunFrame();
    return &link;
  };
  MoreGameCoin* link = make();
  const int gold = profile->Gold();
  link->OnClickMoreGameButton();
  // No frame runs between the two presses, so the second arrives before the first has had a frame
  // to finish. Together they must still pay 200 once.
  link->OnClickMoreGameButton();
  RunSeconds(0.3f);
  EXPECT_EQ(profile->Gold(), gold + 200);
  EXPECT_FALSE(link->CoinImage->activeSelf());
  link->OnClickMoreGameButton();
  RunSeconds(0.3f);
  EXPECT_EQ(profile->Gold(), gold + 200) << "the same day pays nothing more";
  EXPECT_EQ(engine::sdk::Application::openedUrls().size(), 3u) << "the link opens every time";

  // The clock moves before the restart, so the new button starts on the new day. The old link
  // pointer is replaced by make().
  engine::Clock::SetNow(At(2026, 12, 2));
  Restart();
  link = make();
  EXPECT_TRUE(link->CoinImage->activeSelf());
  link->OnClickMoreGameButton();
  RunSeconds(0.3f);
  // Two paid days at 200 each, counted from the balance before the restart, so the first day's
  // gold must also have been kept.
  EXPECT_EQ(profile->Gold(), gold + 400);
}

TEST_F(ShopAndLinksTest, ClosingTheRatingLetsTheResultGoOnAndOnlyReviewRates) {
  // Closing comes first because a given rating stays in the profile; the other way round, the
  // second pass would find it already set.
  for (bool review : {false, true}) {
    auto& clear = engine::CreateObject("Result", &host->transform()).AddComponent<MissionClearPopup>();
    engine::GameObject* go = host->OnClickRateUs();
    engine::App::RunFrame();
    auto* rate = go->GetComponent<RateUsPopup>();
    if (review)
      rate->OnClickReview();
    else
      rate->PressedBackKey();
    EXPECT_FALSE(clear._isRateUsProcess);
    EXPECT_EQ(profile->IsRateUs(), review);
    // Removes this pass's result popup, so the next pass has just its own one to release.
    engine::Destroy(clear.gameObject());
    engine::App::RunFrame();
  }
}

}  // namespace

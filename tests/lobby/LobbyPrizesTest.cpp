// Roulette, star chest and saving box: what each credits, and only once.
#include <gtest/gtest.h>

#include <map>

#include "blocks/BlockManager.h"
#include "lobby/LobbyFixture.h"
#include "lobby/NotRewardedAdsPopup.h"
#include "lobby/RoulettePopup.h"
#include "lobby/RouletteStatus.h"
#include "lobby/SavingPopup.h"
#include "lobby/StarChestPopup.h"
#include "lobby/StarChestStatus.h"
#include "play/SavingAnim.h"
#include "play/SavingBoxStatus.h"

using namespace lobby_test;

namespace {

using LobbyPrizesTest = LobbyTest;

// Exercises the lobby's prize logic inside the test process, calling popup handlers directly
// instead of pressing buttons by name. Where a popup pays, the test notes the profile's holdings,
// opens the popup through the host, steps frames and compares the holdings again. The shared
// measure adds gold and four booster counts into one number, so a double or missing credit shows
// whichever prize was drawn; subtracting the gold leaves the number of boosters. Opened popups are
// given a frame before their state is read, and timed animations need enough simulated seconds to
// finish before the checks that follow them.
int Wealth(const PlayerData& p) {
  return p.Gold() + p.ItemHammer() + p.ItemCross() + p.ItemBomb() + p.ItemColor();
}

// The slot returned counts from 1, and 0 means that no slot has any weight. A slot owns the draws
// from the sum of the weights before it up to, but not including, that sum plus its own weight:
// with {1, 0, 1}, slot 1 takes 0 to just under 1, slot 2 has no width and slot 3 takes the rest. A
// draw equal to the total would fall past the end, so it goes back to the last slot with weight:
// {2, 3, 0} with 5.0 gives slot 2, not 3.
TEST_F(LobbyPrizesTest, RouletteDrawFollowsWeightsAndTheTopOfTheRangeStillPicks) {
  const std::vector<float> w = {1, 0, 1};
  EXPECT_EQ(RoulettePopup::PickSlot(w, 0.0f), 1);
  EXPECT_EQ(RoulettePopup::PickSlot(w, 0.999f), 1);
  EXPECT_EQ(RoulettePopup::PickSlot(w, 1.0f), 3) << "weight 0 is passed over";
  EXPECT_EQ(RoulettePopup::PickSlot(w, 2.0f), 3) << "a draw of the total lands in the last weighted slot";
  EXPECT_EQ(RoulettePopup::PickSlot({2, 3, 0}, 5.0f), 2);
  EXPECT_EQ(RoulettePopup::PickSlot({0, 0}, 0.0f), 0);
  std::map<int, int> counts;
  // Equal weights should split the 10000 draws into about 5000 each, while the weightless slot and
  // the "nothing picked" answer 0 may not turn up even once.
  for (int i = 0; i < 10000; ++i) ++counts[RoulettePopup::PickSlot(w, engine::Random::Range(0.0f, 2.0f))];
  EXPECT_EQ(counts[2], 0);
  EXPECT_EQ(counts[0], 0);
  EXPECT_NEAR(double(counts[1]) / counts[3], 1.0, 0.05);
}

TEST_F(LobbyPrizesTest, SpinCreditsExactlyOnePrizeAndRestsInItsSlot) {
  engine::GameObject* go = host->OnClickRoulette(false);
  engine::App::RunFrame();
  auto* wheel = go->GetComponent<RoulettePopup>();
  EXPECT_EQ(wheel->deg, 45.0f);
  const int before = Wealth(*profile);
  const int gold = profile->Gold();
  wheel->OnClickButtonSpin();
  // The second press comes before any frame has run, and it must neither draw another slot nor
  // credit another prize.
  wheel->OnClickButtonSpin();
  EXPECT_TRUE(profile->IsDailyRoulette());
  const int slot = wheel->myItem;
  ASSERT_GE(slot, 1);
  ASSERT_LE(slot, 8);
  const bool goldSlot = slot % 2 == 0;
  // Indexed by slot number, so entry 0 is unused. Even slots pay gold and odd slots pay one
  // booster, which is why the odd entries are 0 and the wealth check expects a gain of 1 there.
  const int goldPrize[] = {0, 0, 100, 0, 150, 0, 50, 0, 200};
  EXPECT_EQ(Wealth(*profile) - before, goldSlot ? goldPrize[slot] : 1) << "credited before the wheel turns";
  EXPECT_EQ(profile->Gold() - gold, goldPrize[slot]);
  wheel->OffPopupSetting();  // refused while turning
  RunSeconds(4.2f);
  const float angle = wheel->RouletteBase->localEulerAngles().z;
  // The angle is not wrapped at 360, so the whole turns can be checked too. Taking off the slot's
  // 45 degree steps must leave two or three full turns plus 5 to 40 degrees, which keeps the
  // pointer clear of the slot's edges. For slot 3, a rest at 860 leaves 860 - 135 = 725, which is
  // two turns and 5 degrees.
  const float into = angle - 45.0f * slot;
  EXPECT_TRUE((into >= 720 + 5 && into <= 720 + 40) || (into >= 1080 + 5 && into <= 1080 + 40)) << angle;
  ASSERT_TRUE(wheel->GetItemButton->activeSelf());
  wheel->OnClickGetItem();
  engine::App::RunFrames(3);
  EXPECT_TRUE(wheel->MoreAdsButton->activeSelf()) << "the video spin is offered once";
  EXPECT_EQ(Wealth(*profile) - before, goldSlot ? goldPrize[slot] : 1);
}

TEST_F(LobbyPrizesTest, VideoSpinOnceThenTheWheelClosesAndTheButtonHides) {
  // The stored date has to match the fixture's clock, 1 December 2026. With another date the
  // status button would hand the free spin back, as the last part of this test shows, and the
  // video spin would not be the one on offer.
  profile->SetRouletteYear(2026), profile->SetRouletteMonth(12), profile->SetRouletteDay(1);
  profile->SetIsDailyRoulette(true);  // today's free spin is used
  auto& button = engine::CreateObject("Roulette").AddComponent<RouletteStatus>();
  engine::App::RunFrame();
  engine::GameObject* go = host->OnClickRoulette(button._isDailayRoulette);
  engine::App::RunFrame();
  auto* wheel = go->GetComponent<RoulettePopup>();
  EXPECT_FALSE(wheel->SpinButton->activeSelf());
  ASSERT_TRUE(wheel->MoreAdsButton->activeSelf());
  const int before = Wealth(*profile);
  ASSERT_TRUE(ads->IsNewVideoLoaded(ERewardType::ROULETTE));
  wheel->OnClickAdsOneMore();
  EXPECT_TRUE(engine::sdk::Ads::overlay().visible);
  FinishVideo();
  EXPECT_TRUE(profile->IsAdsRoulette());
  EXPECT_TRUE(wheel->isSpining);
  EXPECT_GT(Wealth(*profile), before);
  RunSeconds(4.2f);
  wheel->OnClickGetItem();
  engine::App::RunFrames(3);
  EXPECT_TRUE(Stack().empty()) << "no third spin: the popup closes";
  EXPECT_FALSE(button.gameObject().activeSelf());

  // The next calendar day gives both spins back when the map is shown again.
  engine::Clock::SetNow(At(2026, 12, 2));
  // This replaces profile, host and ads with those of a new start on the same data folder, so the
  // button and wheel from above must not be touched after it.
  Restart();
  auto& again = engine::CreateObject("Roulette").AddComponent<RouletteStatus>();
  engine::App::RunFrame();
  EXPECT_FALSE(profile->IsDailyRoulette());
  EXPECT_FALSE(again._isDailayRoulette);
  EXPECT_TRUE(again.gameObject().activeSelf());
}

// Fills levels from 1 upwards with three stars each and gives the remainder to the last one: 20
// becomes six levels of 3 and one of 2. It writes only the levels it needs and clears no others,
// so a smaller total set later on the same profile would still count the old stars.
void SetStars(PlayerData& p, int total) {
  for (int level = 1; total > 0; ++level) {
    p.SetLevelStartCount(level, std::min(3, total));
    total -= 3;
  }
}

TEST_F(LobbyPrizesTest, StarGaugeTable) {
  // Each opened chest uses up 20 stars, and the gauge shows what is left: 39 stars with one chest
  // opened give 39 - 20 = 19, a fill of 0.95. A negative remainder, such as 10 - 20, shows as 0,
  // and above 20 the text keeps the real number while the fill stops at 1.
  struct Case {
    int stars, opened;
    const char* text;
    float fill;
    bool enabled;
  } cases[] = {{39, 1, "19 / 20", 0.95f, false}, {45, 0, "45 / 20", 1.0f, true}, {10, 1, "0 / 20", 0.0f, false},
               {20, 0, "20 / 20", 1.0f, true}};
  int n = 0;
  for (const Case& c : cases) {
    // A folder of its own gives every case an empty profile; otherwise the 10-star case would
    // still hold the levels written for 45.
    profile_test::UseDataDir(dir.Sub("case" + std::to_string(n++)));
    Restart();
    SetStars(*profile, c.stars);
    profile->SetStarBoxOpenCount(c.opened);
    auto& go = engine::CreateObject("StarChest");
    auto& gauge = go.AddComponent<StarChestStatus>();
    gauge.StarText = &go.AddComponent<engine::ui::Text>();
    auto& fill = engine::CreateObject("Fill", &go.transform()).AddComponent<engine::ui::Image>();
    gauge.StarGauge = &fill;
    gauge.chestButton = &engine::CreateObject("Button", &go.transform()).AddComponent<engine::ui::Button>();
    engine::App::RunFrame();
    EXPECT_EQ(gauge.StarText->text(), c.text) << c.stars;
    EXPECT_NEAR(fill.fillAmount(), c.fill, 1e-6) << c.stars;
    EXPECT_EQ(gauge.ChestEnabled(), c.enabled) << c.stars;
  }
}

TEST_F(LobbyPrizesTest, StarChestPaysGoldAndTwoDistinctBoostersThenOffersAnotherWhileDue) {
  SetStars(*profile, 45);
  const int gold = profile->Gold();
  const int wealth = Wealth(*profile);
  engine::GameObject* go = host->OnClickStarChest();
  engine::App::RunFrame();
  auto* chest = go->GetComponent<StarChestPopup>();
  ASSERT_TRUE(chest->credited);
  EXPECT_NE(chest->rewarditem_1, chest->rewarditem_2);
  EXPECT_LT(int(chest->rewarditem_1), int(chest->rewarditem_2));
  // Taking the chest's gold out of the total gain leaves the boosters, so this holds whichever two
  // were drawn.
  EXPECT_EQ(Wealth(*profile) - wealth - chest->goldValue, 2);
  EXPECT_EQ(profile->Gold() - gold, chest->goldValue);
  EXPECT_EQ(profile->StarBoxOpenCount(), 1);
  chest->AnimationStart();
  chest->AnimationStart();  // a second press during the opening starts nothing
  RunSeconds(3);
  EXPECT_TRUE(chest->oneMoreButton->activeSelf()) << "25 stars remain: another chest is due";
  chest->OneMoreOpen();
  EXPECT_EQ(profile->StarBoxOpenCount(), 2);
  RunSeconds(3);
  RunSeconds(1.6f);
  EXPECT_TRUE(Stack().empty()) << "5 stars remain: the popup closes";
  EXPECT_EQ(Wealth(*profile) - wealth - (profile->Gold() - gold), 4) << "two boosters per chest";
}

TEST_F(LobbyPrizesTest, StarChestOpenedWithNoneDueCreditsNothing) {
  // One star short of a chest, the closest total that must still pay nothing.
  SetStars(*profile, 19);
  const int before = Wealth(*profile);
  engine::GameObject* go = host->OnClickStarChest();
  engine::App::RunFrame();
  auto* chest = go->GetComponent<StarChestPopup>();
  EXPECT_FALSE(chest->credited);
  chest->AnimationStart();
  RunSeconds(2);
  EXPECT_EQ(Wealth(*profile), before);
  EXPECT_EQ(profile->StarBoxOpenCount(), 0);
  EXPECT_TRUE(chest->closeButton->activeSelf());
}

TEST_F(LobbyPrizesTest, SavingCoinsPerNewStarClampedToTheBox) {
  // Only stars beyond the earlier best are paid: going from 0 to 3 gives 180 and from 1 to 3 gives
  // 150, so the first star is worth 30. The box holds 12000, so at 11950 a new star pays just the
  // 50 that still fit.
  struct Case {
    int before, got, inBox, paid;
  } cases[] = {{0, 3, 0, 180}, {1, 3, 0, 150}, {3, 3, 100, 0}, {2, 2, 0, 0}, {2, 3, 11950, 50}, {0, 1, 12000, 0}};
  for (const Case& c : cases) {
    auto coins = SavingAnim::CoinsForStars(c.before, c.got, c.inBox);
    EXPECT_EQ(coins[0] + coins[1] + coins[2], c.paid) << c.before << "->" << c.got << " at " << c.inBox;
  }
}

TEST_F(LobbyPrizesTest, SavingCoinsAreCreditedAtTheClearEvenWhenThePopupGoesEarly) {
  auto& strip = engine::CreateObject("SavingAnim");
  auto& anim = strip.AddComponent<SavingAnim>();
  EXPECT_EQ(anim.CreditAtClear(0, 3), 180);
  EXPECT_EQ(profile->SavingCoin(), 180);
  // The popup is left before its star animation ends: the coins stay.
  engine::Destroy(strip);
  engine::App::RunFrame();
  EXPECT_EQ(profile->SavingCoin(), 180);

  // The full path credits once, however often the animation is started.
  auto& strip2 = engine::CreateObject("SavingAnim");
  auto& anim2 = strip2.AddComponent<SavingAnim>();
  auto& gauge = engine::CreateObject("Gauge", &strip2.transform()).AddComponent<SavingBoxStatus>();
  gauge.statusText = &gauge.gameObject().AddComponent<engine::ui::Text>();
  anim2.boxStatus = &gauge;
  engine::App::RunFrame();
  // The profile already holds 180 + 150 = 330 after this call, but the gauge stays at 180 until
  // the star animation brings the new coins in. The animation moves only the display and must not
  // credit them a second time.
  anim2.CreditAtClear(1, 3);
  EXPECT_EQ(gauge.statusText->text(), "180 / 12000") << "the gauge holds the new coins back";
  anim2.StartAnim(1, 3);
  RunSeconds(3);
  EXPECT_EQ(profile->SavingCoin(), 330);
  EXPECT_EQ(gauge.statusText->text(), "330 / 12000");
}

TEST_F(LobbyPrizesTest, SavingPopupStateThresholds) {
  struct Case {
    int coins;
    const char* term;
  } cases[] = {{7999, "SavingBox_Empty"}, {8000, "SavingBox_Least"}, {11999, "SavingBox_Least"}, {12000, "SavingBox_Full"}};
  for (const Case& c : cases) {
    profile->SetSavingCoin(c.coins);
    engine::GameObject* go = host->OnClickSavingBox();
    engine::App::RunFrame();
    auto* pop = go->GetComponent<SavingPopup>();
    EXPECT_EQ(pop->savingBoxInfo->term(), c.term) << c.coins;
    EXPECT_EQ(pop->mySavingGoldText->text(), std::to_string(c.coins));
    pop->OffPopupSetting();
    engine::App::RunFrame();
  }
}

TEST_F(LobbyPrizesTest, WaitingPopupGivesBackTheSwapStateItFound) {
  auto& blocks = engine::CreateObject("BlockManager").AddComponent<BlockManager>();
  // Both starting values are needed: a popup that simply switched swapping on, or left it off,
  // when closing would pass with one of them.
  for (bool before : {false, true}) {
    blocks.IsSwapAble = before;
    engine::GameObject* go = host->CallRewardLoadingPop(static_cast<RoulettePopup*>(nullptr));
    engine::App::RunFrame();
    EXPECT_FALSE(blocks.IsSwapAble);
    go->GetComponent<NotRewardedAdsPopup>()->PressedBackKey();
    EXPECT_FALSE(go->isPendingDestroy()) << "the back key waits for the wait to fail";
    go->GetComponent<NotRewardedAdsPopup>()->LoadFail();
    go->GetComponent<NotRewardedAdsPopup>()->PressedBackKey();
    EXPECT_EQ(blocks.IsSwapAble, before);
    engine::App::RunFrame();
  }
}

}  // namespace

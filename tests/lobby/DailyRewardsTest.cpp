// The once-a-day rewards: the calendar rule, the weekly cycle and the simple daily bonus.
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "engine/sdk/Ads.h"
#include "lobby/DailyBonusPopup.h"
#include "lobby/DailyCalendar.h"
#include "lobby/LobbyFixture.h"
#include "lobby/WeeklyBonusPop.h"

using namespace lobby_test;

namespace {

class DailyRewardsTest : public LobbyTest {
 protected:
  // A start of the lobby on `date`: the host's opener, then the player takes whatever opened.
  bool StartDay(int64_t date) {
    engine::Clock::SetNow(date);
    Restart();
    engine::GameObject* go = host->CallWeeklyBonus();
    if (!go) return false;
    engine::App::RunFrame();
    go->GetComponent<WeeklyBonusPop>()->GetDailyBonus();
    RunSeconds(4);
    EXPECT_TRUE(Stack().empty()) << "the popup closes itself after crediting";
    return true;
  }
};

TEST_F(DailyRewardsTest, CalendarComparesDatesNotHours) {
  engine::Clock::SetNow(At(2026, 3, 29, 0) + 30 * 60);  // half past midnight
  struct Case {
    int y, m, d;
    std::optional<int> days;
    bool isNew;
  } cases[] = {
      {0, 0, 0, std::nullopt, true},     // never
      {2026, 3, 29, 0, false},           // today already
      {2026, 3, 28, -1, true},           // yesterday, 24.5 h ago
      {2026, 3, 27, -2, true},           // a whole day missed
      {2026, 3, 30, 1, false},           // a date ahead counts as not new
      {2026, 13, 1, std::nullopt, true},  // no calendar date: read as never
      {2025, 12, 31, -88, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DailyCalendar::DaysFromToday(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(DailyCalendar::IsNewDay(c.y, c.m, c.d), c.isNew) << c.y << "-" << c.m << "-" << c.d;
  }
  // Late in the evening the previous day is still one calendar day back.
  engine::Clock::SetNow(At(2026, 3, 29, 23) + 59 * 60);
  EXPECT_EQ(DailyCalendar::DaysFromToday(2026, 3, 28), -1);
}

TEST_F(DailyRewardsTest, WeeklyCycleOverNineDays) {
  // Day rewards: 100 gold, hammer, 200 gold, cross, 300 gold, bomb, then the last day's list.
  const int gold0 = profile->Gold();
  ASSERT_TRUE(StartDay(At(2026, 12, 1)));
  EXPECT_EQ(profile->Gold(), gold0 + 100);
  EXPECT_EQ(profile->WeeklyXDay(), 1);
  EXPECT_EQ(profile->DailyDay(), 1);

  EXPECT_FALSE(StartDay(At(2026, 12, 1, 20))) << "a second start the same day opens nothing";
  EXPECT_EQ(profile->WeeklyXDay(), 1);

  const int hammer = profile->ItemHammer();
  ASSERT_TRUE(StartDay(At(2026, 12, 2)));
  EXPECT_EQ(profile->ItemHammer(), hammer + 1);
  for (int day = 3; day <= 6; ++day) ASSERT_TRUE(StartDay(At(2026, 12, day)));
  EXPECT_EQ(profile->WeeklyXDay(), 6);

  // The last day credits its whole list once and wraps the cycle.
  const int gold = profile->Gold(), color = profile->ItemColor();
  const int hammerBefore = profile->ItemHammer();
  ASSERT_TRUE(StartDay(At(2026, 12, 7)));
  EXPECT_EQ(profile->Gold(), gold + 500);
  EXPECT_EQ(profile->ItemColor(), color + 1);
  EXPECT_EQ(profile->ItemHammer(), hammerBefore + 1);
  EXPECT_EQ(profile->WeeklyXDay(), 0);

  // Skipping a whole day restarts at day 0 even mid-cycle.
  ASSERT_TRUE(StartDay(At(2026, 12, 8)));
  EXPECT_EQ(profile->WeeklyXDay(), 1);
  const int before = profile->Gold();
  ASSERT_TRUE(StartDay(At(2026, 12, 10)));
  EXPECT_EQ(profile->Gold(), before + 100) << "day 0 again";
  EXPECT_EQ(profile->WeeklyXDay(), 1);
}

TEST_F(DailyRewardsTest, DayOutsideTheCycleStartsAgain) {
  profile->SetWeeklyXDay(50);  // from an old or restored profile
  engine::GameObject* go = host->CallWeeklyBonus();
  ASSERT_NE(go, nullptr);
  engine::App::RunFrame();
  EXPECT_EQ(go->GetComponent<WeeklyBonusPop>()->_xDay, 0);
  EXPECT_EQ(profile->WeeklyXDay(), 1);
}

TEST_F(DailyRewardsTest, TakingTwiceOrEarlyCreditsOnce) {
  const int gold = profile->Gold();
  engine::GameObject* go = host->CallWeeklyBonus();
  engine::App::RunFrame();
  auto* pop = go->GetComponent<WeeklyBonusPop>();
  pop->OffPopupSetting();
  engine::App::RunFrame();
  EXPECT_EQ(Stack().size(), 1u) << "not closable before the reward is shown";
  pop->GetDailyBonus();
  RunSeconds(0.3f);
  // Ended early, mid-flight: today's cover goes clear, the reward lands once.
  pop->GetCoinButton();
  pop->GetCoinButton();
  EXPECT_EQ(profile->Gold(), gold + 100);
  auto* cover = pop->DailyBonusItem_Cover[0]->GetComponent<engine::ui::Image>();
  EXPECT_EQ(cover->color().a, 0.0f);
  // The coin popup celebrating the award comes and goes on its own; the weekly popup is what is timed here.
  engine::Ref<engine::GameObject> weekly(go);
  RunSeconds(1.0f);
  EXPECT_TRUE(weekly.get() && !weekly->isPendingDestroy());
  RunSeconds(0.5f);
  EXPECT_TRUE(!weekly.get() || weekly->isPendingDestroy()) << "closes 1.3 s after crediting";
  EXPECT_EQ(profile->Gold(), gold + 100);
}

TEST_F(DailyRewardsTest, VideoDoublesOnceAndAClosedVideoGivesNothing) {
  for (bool earns : {true, false}) {
    engine::sdk::Ads::Reset();
    engine::sdk::AdConfig config;
    config.earns = earns;
    engine::sdk::Ads::SetDefaultConfig(config);
    profile->SetDailyYear(0), profile->SetDailyMonth(0), profile->SetDailyDay(0), profile->SetWeeklyXDay(0);
    Restart();
    const int gold = profile->Gold();
    engine::GameObject* go = host->CallWeeklyBonus();
    engine::App::RunFrame();
    auto* pop = go->GetComponent<WeeklyBonusPop>();
    pop->OnClickAdsButton();
    pop->OnClickAdsButton();
    FinishVideo();
    RunSeconds(2);
    EXPECT_EQ(profile->Gold(), gold + (earns ? 200 : 0)) << "earns " << earns;
  }
}

TEST_F(DailyRewardsTest, DailyBonusPaysOncePerOpeningWithOrWithoutSound) {
  for (bool withSound : {true, false}) {
    Restart();
    if (withSound) engine::CreateObject("SoundManager").AddComponent<SoundManager>();
    const int gold = profile->Gold();
    engine::GameObject* go = host->OnClickDailyBonus();
    engine::App::RunFrame();
    auto* pop = go->GetComponent<DailyBonusPopup>();
    pop->PressedBackKey();
    pop->GetCoinTwice();
    EXPECT_EQ(profile->Gold(), gold + 200) << "sound " << withSound;
    engine::App::RunFrame();
    EXPECT_TRUE(Stack().empty());
  }
}

}  // namespace

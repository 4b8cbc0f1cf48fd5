// Gold counters counting toward the balance, the coin popup's flight, and the lobby openers of the popup host.
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyFixture.h"
#include "play/GetCoinPopup.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"
#include "play/UserGold.h"

using namespace engine;
using lobby_test::LobbyTest;

namespace {
// Checks how a gold counter catches up with the profile's balance, how the coin flight is spaced,
// and when the lobby's openers produce a popup. The counter tests share one path: set the balance,
// build a counter, change the balance, start the count, then run frames until it ends. The first
// balance has to be set before the counter is built, as the counter starts from it. The opener
// tests drive a PopupManager whose popup list has a single entry, and the calendar test sets the
// clock for each row.
class GoldTest : public LobbyTest {
 protected:
  UserGold& Counter() {
    GameObject& go = CreateUiObject("Gold");
    auto& text = go.AddComponent<ui::Text>();
    auto& gold = go.AddComponent<UserGold>();
    gold.UserGoldText = Ref<ui::Text>(&text);
    App::RunFrame();
    return gold;
  }
  // Runs frames until the count ends, recording what was shown; the frame count is the size.
  static std::vector<int> CountOut(UserGold& gold) {
    std::vector<int> shown;
    // The cap of 400 frames keeps a count that never ends from hanging the run. A counter already
    // at rest yields an empty vector.
    for (int i = 0; i < 400 && gold.counting(); ++i) {
      App::RunFrame();
      shown.push_back(std::stoi(gold.UserGoldText->text()));
    }
    return shown;
  }
};

TEST_F(GoldTest, ACountEndsExactlyOnTheBalanceWithoutPassingIt) {
  // The pairs cover no distance at all, a gap of only 3, a count downwards and a long climb.
  struct Row {
    int from, to;
  } rows[] = {{500, 500}, {500, 503}, {1000, 600}, {0, 5000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.from) + " -> " + std::to_string(r.to));
    profile->SetGold(r.from);
    UserGold& gold = Counter();
    EXPECT_EQ(gold.MyGold, r.from);
    profile->SetGold(r.to);
    gold.Goldsynchronization();
    CountOut(gold);
    EXPECT_EQ(gold.MyGold, r.to);
    EXPECT_EQ(gold.UserGoldText->text(), std::to_string(r.to));
  }
}

TEST_F(GoldTest, TheLastStepTakesInGoldThatChangedDuringTheCount) {
  profile->SetGold(0);
  UserGold& gold = Counter();
  profile->SetGold(1000);
  gold.Goldsynchronization();
  // Ten frames leave the count strictly between 0 and 1000, so the next balance change falls
  // inside it. Goldsynchronization is not called again: the running count itself has to end on
  // 1200.
  for (int i = 0; i < 10; ++i) App::RunFrame();
  EXPECT_GT(gold.MyGold, 0);
  EXPECT_LT(gold.MyGold, 1000);
  profile->SetGold(1200);
  std::vector<int> shown = CountOut(gold);
  for (int v : shown) EXPECT_LE(v, 1200);
  EXPECT_EQ(gold.MyGold, 1200);
}

TEST_F(GoldTest, AnInactiveCounterKeepsItsValueAndTheHostRefreshesTheRest) {
  profile->SetGold(100);
  UserGold& shown = Counter();
  UserGold& hidden = Counter();
  hidden.gameObject().SetActive(false);
  auto& host = CreateUiObject("PopupManager").AddComponent<PopupManager>();
  host.GoldAdd(&shown);
  host.GoldAdd(&hidden);
  host.GoldAdd(&shown);
  // Three calls leave two entries, because adding the same counter again has no effect.
  EXPECT_EQ(host.golds.size(), 2u);
  profile->SetGold(250);
  host.GoldRefresh();
  CountOut(shown);
  EXPECT_EQ(shown.MyGold, 250);
  EXPECT_EQ(hidden.MyGold, 100);
  // GoldFix sets the value at once, without a frame, and reaches the inactive counter that
  // GoldRefresh left at 100.
  host.GoldFix();
  EXPECT_EQ(hidden.MyGold, 250);
  // Unregistering stops a running count where it is.
  profile->SetGold(5000);
  host.GoldRefresh();
  App::RunFrame();
  host.GoldRemove(&shown);
  const int stopped = shown.MyGold;
  App::RunFrame();
  EXPECT_EQ(shown.MyGold, stopped);
  EXPECT_FALSE(shown.counting());
}

TEST(GetCoinFlight, FiftyFourPointsSpeedingUpToTheCentre) {
  auto points = GetCoinPopup::FlightPath({0, 0});
  ASSERT_EQ(points.size(), 54u);
  EXPECT_EQ(points.front().y, 180);
  // Starts at 2 because comparing two gaps takes three points: the first pass wants y1 - y2 to
  // exceed y0 - y1.
  for (size_t i = 2; i < points.size(); ++i)
    EXPECT_GT(points[i - 1].y - points[i].y, points[i - 2].y - points[i - 1].y) << "spaced ever wider";
  EXPECT_GE(points.back().y, 0);
}

class OpenersTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // An empty builder is enough, since the opener's date rule is tested and not the popup's
    // content. The name has to match the list entry below.
    Templates::Register("TestWeekly", [](GameObject&) {});
    auto& list = CreateObject("PopupList").AddComponent<PopupList>();
    list.Popup_WeeklyBonus = {"TestWeekly"};
    host = &CreateUiObject("PopupManager").AddComponent<PopupManager>();
  }
  void TearDown() override {
    // The clock setting is static and would outlive the fixture, so it is dropped here.
    Clock::SetNow(std::nullopt);
    LobbyTest::TearDown();
  }
  // Whole days become seconds, then the hour is added: hour 9 adds 32400. The date must be a real
  // one, as the result of CivilDay is dereferenced directly.
  static int64_t At(int y, int m, int d, int hour) { return *Clock::CivilDay(y, m, d) * 86400 + hour * 3600; }
  PopupManager* host = nullptr;
};

TEST_F(OpenersTest, WeeklyBonusOpensOncePerCalendarDay) {
  // With 8 stored, the 10th is two days on and the weekly day drops from 4 to 0; with 9 stored it
  // is one day on, even at hour 0, and stays 4.
  struct Row {
    const char* what;
    int stored[3];
    int nowDay, nowHour;
    bool opens;
    int weeklyAfter;
  } rows[] = {
      {"never offered", {0, 0, 0}, 10, 9, true, 4},
      {"same day, later hour", {2026, 3, 10}, 10, 23, false, 4},
      {"next day, just past midnight", {2026, 3, 9}, 10, 0, true, 4},
      {"two days later restarts the week", {2026, 3, 8}, 10, 12, true, 0},
      {"stored date ahead", {2026, 3, 11}, 10, 12, false, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    profile->SetDailyYear(r.stored[0]);
    profile->SetDailyMonth(r.stored[1]);
    profile->SetDailyDay(r.stored[2]);
    // Set anew for each row, because the row with a missed day leaves it at 0.
    profile->SetWeeklyXDay(4);
    Clock::SetNow(At(2026, 3, r.nowDay, r.nowHour));
    GameObject* pop = host->CallWeeklyBonus();
    EXPECT_EQ(pop != nullptr, r.opens);
    EXPECT_EQ(profile->WeeklyXDay(), r.weeklyAfter);
    if (r.opens) EXPECT_EQ(profile->DailyDay(), r.nowDay);
    if (pop) Destroy(*pop);
    App::RunFrame();
  }
}

TEST_F(OpenersTest, MissingPopupsOpenNothingAndTheSupportMailIsEscaped) {
  EXPECT_EQ(host->OnClickSavingBox(), nullptr);
  EXPECT_EQ(host->OnClickDailyBonus(), nullptr);
  EXPECT_EQ(host->ExceptionPopup(), nullptr);
  const std::string url = PopupManager::ServiceCenterUrl();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(url.rfind("mailto:", 0), 0u);
  EXPECT_EQ(url.find('+'), std::string::npos);
  EXPECT_NE(url.find("Lumoria%20Cs%20Report"), std::string::npos);
}

}  // namespace

// Gold counters counting toward the balance, and the coin popup that shows an award.
#include <string>

#include <algorithm>

#include "engine/ui/Text.h"
#include "lobby/WorldMapFixture.h"
#include "lobby/GetCoinPopup.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"
#include "lobby/UserGold.h"

using namespace engine;
using worldmap_test::MapTest;

namespace {
// Follows gold from the profile to the screen: a counter moves its shown value toward the balance
// frame by frame, a PopupManager passes refreshes to the counters registered with it, and the coin
// popup brings a counter of its own. Goldsynchronization or GoldRefresh starts a count, which then
// needs frames to advance. The last test takes one popup through its whole life, from the award to
// its removal.
class GoldTest : public MapTest {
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
    for (int i = 0; i < 400 && gold.counting(); ++i) {
      App::RunFrame();
      // std::stoi throws on text that does not begin with a number, so the label has to hold a
      // figure in every counted frame.
      shown.push_back(std::stoi(gold.UserGoldText->text()));
    }
    return shown;
  }
};

TEST_F(GoldTest, ACountEndsExactlyOnTheBalanceWithoutPassingIt) {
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
  for (int i = 0; i < 10; ++i) App::RunFrame();
  EXPECT_GT(gold.MyGold, 0);
  EXPECT_LT(gold.MyGold, 1000);
  profile->SetGold(1200);
  std::vector<int> shown = CountOut(gold);
  // Checks each frame shown, since a count that overshot 1200 and came back would still satisfy
  // the final comparison.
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
  EXPECT_EQ(host.golds.size(), 2u);
  profile->SetGold(250);
  host.GoldRefresh();
  CountOut(shown);
  EXPECT_EQ(shown.MyGold, 250);
  EXPECT_EQ(hidden.MyGold, 100);
  host.GoldFix();
  EXPECT_EQ(hidden.MyGold, 250);
  // Unregistering stops a running count where it is.
  profile->SetGold(5000);
  host.GoldRefresh();
  // One frame gets the count from 250 toward 5000 under way before the counter is taken out.
  App::RunFrame();
  host.GoldRemove(&shown);
  const int stopped = shown.MyGold;
  App::RunFrame();
  EXPECT_EQ(shown.MyGold, stopped);
  EXPECT_FALSE(shown.counting());
}

TEST(GetCoinFlight, FiftyFourPointsSpeedingUpToTheCentre) {
  auto points = GetCoinPopup::FlightPath({0, 0});
  // An assertion that ends the test here, because front() and back() must not be called on an
  // empty vector.
  ASSERT_EQ(points.size(), 54u);
  EXPECT_EQ(points.front().y, 180);
  for (size_t i = 2; i < points.size(); ++i)
    EXPECT_GT(points[i - 1].y - points[i].y, points[i - 2].y - points[i - 1].y) << "spaced ever wider";
  EXPECT_GE(points.back().y, 0);
}

TEST_F(GoldTest, TheCoinPopupCountsItsOwnCounterInAndUnregistersAtTheEnd) {
  GetCoinPopup::RegisterTemplate();
  auto& list = CreateObject("PopupList").AddComponent<PopupList>();
  list.GetCoin = {"GetCoin"};
  auto& host = CreateUiObject("PopupManager").AddComponent<PopupManager>();
  App::RunFrame();
  // The balance already includes the award of 300 when the popup opens, so its counter has to
  // start from 1300 - 300 = 1000.
  profile->SetGold(1300);
  GameObject* pop = host.GetCoin(300);
  ASSERT_TRUE(pop);
  auto* coin = pop->GetComponent<GetCoinPopup>();
  EXPECT_EQ(coin->goldText->text(), "300");
  ASSERT_EQ(host.golds.size(), 1u);
  UserGold* counter = coin->gold.get();
  // Starts at the full balance and keeps the minimum, so the drop to 1000 is caught in whichever
  // of the 20 frames it happens.
  int lowest = 1300;
  for (int i = 0; i < 20; ++i) {
    App::RunFrame();
    lowest = std::min(lowest, counter->MyGold);
  }
  EXPECT_EQ(lowest, 1000) << "the award is taken off the display before it is counted in";
  // The popup destroys itself during the loop below, so its life is followed through a Ref, which
  // then reads null, and not through the raw pointer. The limit is 256 frames.
  Ref<GameObject> alive(pop);
  for (int i = 0; i < 64 * 4 && alive.get(); ++i) App::RunFrame();
  EXPECT_FALSE(alive.get()) << "the popup ends itself";
  // The popup's counter was the one entry, so an empty list shows that it was unregistered along
  // with the popup.
  EXPECT_TRUE(host.golds.empty());
}

}  // namespace

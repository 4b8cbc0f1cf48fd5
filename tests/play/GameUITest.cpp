// The heads-up display on its own: slots, check marks, booster counts, stars and the popup doors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameScene.h"
#include "play/GameUI.h"
#include "engine/core/Templates.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"
#include "play/PopupSetting.h"
#include "play/StageManager.h"

namespace {
// A popup that only stands on the stack.
class ProbePopup : public PopupSetting {
 public:
  // Both ways out destroy the popup object, so a probe leaves the stack whether the back key or
  // the host closes it.
  void PressedBackKey() override { engine::Destroy(gameObject()); }
  void OnPopupSetting() override {}
  void OffPopupSetting() override { engine::Destroy(gameObject()); }
};

// A host with probe templates for the doors of the display.
PopupManager& ProbeHost() {
  // The initialiser of a static local runs once per process, so the templates are registered by
  // the first test that needs a host. Later tests rely on the registrations outliving App::Reset.
  static const bool registered = [] {
    for (const char* n : {"ProbeClear", "ProbeOffer", "ProbeWarn", "ProbeFail"})
      engine::Templates::Register(n, [](engine::GameObject& root) { root.AddComponent<ProbePopup>(); });
    return true;
  }();
  (void)registered;
  // Each door gets its own template name, so the child names alone tell which door opened what.
  auto& list = engine::CreateObject("PopupList").AddComponent<PopupList>();
  list.Popup_MissionClear = {"ProbeClear"};
  list.Popup_BuyToRemainMove = {"ProbeOffer"};
  list.Popup_MoveWarring = {"ProbeWarn"};
  list.Popup_MissionFail = {"ProbeFail"};
  auto& canvas = engine::CreateObject("PopupCanvas");
  // The manager needs a parent: the move warning is added to the canvas as a sibling of the
  // manager, and the tests read it there.
  return engine::CreateObject("PopupManager", &canvas.transform()).AddComponent<PopupManager>();
}

// Names come back in child order, so comparing the result checks the order of opening as well as
// the set of popups.
std::vector<std::string> Names(const engine::GameObject& parent) {
  std::vector<std::string> out;
  for (const engine::GameObject* c : parent.children()) out.push_back(c->name());
  return out;
}

class GameUITest : public ::testing::Test {
 protected:
  // Each test gets a fresh display. The pointer is only good until TearDown resets the app.
  void SetUp() override {
    engine::App::Reset();
    ui = &BuildGameUI();
  }
  void TearDown() override { engine::App::Reset(); }
  // A null component counts as inactive, and only the object's own flag is read, not its parents'
  // flags.
  bool Active(const engine::Component* c) const { return c && c->gameObject().activeSelf(); }
  GameUI* ui = nullptr;
};
}  // namespace

TEST_F(GameUITest, MissionSlotShowsItsCountThenACheckMark) {
  // An ASSERT, because the lines below index slot 1 and must not run on a shorter list.
  ASSERT_GE(ui->missionCounts.size(), 2u);
  EXPECT_FALSE(ui->missionContainer[1]->activeSelf()) << "slots stay hidden until the stage has their mission";
  // A null picture is enough here: the slot must come up even without an icon.
  ui->SetMissionImage(1, nullptr);
  ui->SetMissionCount(1, 7);
  EXPECT_TRUE(ui->missionContainer[1]->activeSelf());
  EXPECT_EQ(ui->missionCounts[1]->text(), "7");
  EXPECT_TRUE(Active(ui->missionCounts[1].get()));
  EXPECT_FALSE(ui->missionChecks[1]->activeSelf());

  // Zero swaps the two marks: the number is hidden and the check shown, while the container is
  // left alone.
  ui->SetMissionCount(1, 0);
  EXPECT_FALSE(Active(ui->missionCounts[1].get()));
  EXPECT_TRUE(ui->missionChecks[1]->activeSelf());
  // A new icon for the slot (the next test play) hides the check again.
  ui->SetMissionImage(1, nullptr);
  EXPECT_FALSE(ui->missionChecks[1]->activeSelf());
  EXPECT_TRUE(Active(ui->missionCounts[1].get()));

  // Out of range: nothing happens, and the transform falls back to the first slot.
  ui->SetMissionCount(99, 3);
  // 99 and -1 try both ends of the range. The calls have no result to check, so they pass by not
  // touching memory outside the lists.
  ui->SetMissionImage(-1, nullptr);
  EXPECT_EQ(ui->GetMissionTransform(99), &ui->missionImages[0]->transform());
  EXPECT_EQ(ui->GetMissionTransform(1), &ui->missionImages[1]->transform());
}

TEST_F(GameUITest, BoosterCountsReadPlusForNoneAndOutlinesAreExclusive) {
  // The arguments follow the order of the slots. A count of 0 reads "+", any other here reads as
  // its number, so 0, 2, 0, 5 gives "+", "2", "+", "5".
  ui->SetItemCount(0, 2, 0, 5);
  std::vector<std::string> shown;
  for (auto& t : ui->itemCounts) shown.push_back(t->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"+", "2", "+", "5"}));

  // There is no OffItemOutline between the two calls, so the second has to clear outline 2 itself
  // before only outline 1 is left on.
  ui->OnItemOutline(2);
  ui->OnItemOutline(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ui->itemOutlines[static_cast<size_t>(i)]->activeSelf(), i == 1) << i;
  ui->OffItemOutline();
  for (auto& o : ui->itemOutlines) EXPECT_FALSE(o->activeSelf());
}

TEST_F(GameUITest, StarOnSwapsTheMarkerForTheLitStarOnce) {
  ui->StarOn(1);
  EXPECT_FALSE(ui->stars[1]->activeSelf());
  EXPECT_TRUE(ui->starBursts[1]->activeSelf());
  EXPECT_TRUE(ui->stars[0]->activeSelf());
  EXPECT_EQ(ui->starBursts[0]->activeSelf(), false);
  // One entry is recorded for the one valid call. The calls with 3 and -1 below must leave the
  // list at this size.
  ASSERT_EQ(ui->starBurstsShown.size(), 1u);
  ui->StarOn(3);  // beyond the three markers
  ui->StarOn(-1);
  EXPECT_EQ(ui->starBurstsShown.size(), 1u);
  // The bar takes a fraction of its width, and 1.7 must be cut to 1.0.
  ui->SetScoreBar(1.7f);
  EXPECT_FLOAT_EQ(ui->scoreBar->fillAmount(), 1.0f);
}

TEST_F(GameUITest, PopupDoorsOpenTheHostsPopupsAndAreSafeWithout) {
  ui->ShowClearPopup(0);
  ui->ShowFiveCountPopup();  // no host: nothing opens, nothing breaks
  ui->CancelItem();
  PopupManager& host = ProbeHost();
  ui->popupManager = engine::Ref<PopupManager>(&host);
  // The stage end reaches the display through its screens: the doors must override them, not hide them.
  auto& stage = engine::CreateObject("StageManager").AddComponent<StageManager>();
  stage.screens = ui;
  // The fail popup of the stage first offers more moves, so this call yields ProbeOffer. ProbeFail
  // comes only from GameOver, which is why the expected order is offer, clear, fail.
  stage.ShowFailPopup();
  stage.ShowClearPopup();
  stage.GameOver();
  ui->ShowFiveCountPopup();
  EXPECT_EQ(Names(host.gameObject()), (std::vector<std::string>{"ProbeOffer", "ProbeClear", "ProbeFail"}));
  // The move warning stands beside the stack, out of the back key's reach.
  EXPECT_EQ(Names(*host.gameObject().parent()), (std::vector<std::string>{"PopupManager", "ProbeWarn"}));
  // Cleared before TearDown, so the stage does not go down while still referring to the display.
  stage.screens = nullptr;
}

TEST_F(GameUITest, MoveWarningBringsInTheRewardButtonOnlyOnce) {
  engine::GameObject& button = engine::CreateObject("RewardButton");
  // Hidden by hand first, so that finding it active later proves the warning switched it on.
  button.SetActive(false);
  ui->reward_PlayItemObj = engine::Ref<engine::GameObject>(&button);
  PopupManager& host = ProbeHost();
  ui->popupManager = engine::Ref<PopupManager>(&host);
  ui->ShowFiveCountPopup();
  EXPECT_TRUE(button.activeSelf());
  EXPECT_TRUE(ui->isReward_PlayItem);
  // isReward_PlayItem is already true now, so the second warning must leave the button as it finds
  // it.
  button.SetActive(false);
  ui->ShowFiveCountPopup();
  EXPECT_FALSE(button.activeSelf()) << "later warnings only open the popup";
  EXPECT_EQ(Names(*host.gameObject().parent()), (std::vector<std::string>{"PopupManager", "ProbeWarn", "ProbeWarn"}));
}

TEST_F(GameUITest, HidingForAStoppedTestPlayLeavesNoCountsOrSlots) {
  // The slot is brought up first; otherwise it would be hidden from the start and the checks below
  // would prove nothing.
  ui->SetMissionImage(0, nullptr);
  ui->SetMissionCount(0, 4);
  ui->SetActiceFalse();
  EXPECT_FALSE(Active(ui->moveCountText.get()));
  EXPECT_FALSE(Active(ui->scoreText.get()));
  EXPECT_FALSE(ui->missionContainer[0]->activeSelf());
  EXPECT_FALSE(Active(ui->missionImages[0].get()));
}

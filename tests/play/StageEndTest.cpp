// The end of a stage in the stage scene: the victory ceremony, bonus and result with the saved progress, the skip,
// the continue offer and the fail result, and the pause menu. The stages are small fixtures (tests/fixtures/stage-end)
// laid over the shipped content: stage 1 is won by three red pieces that meet at the start, stage 2 has one move,
// an out-of-reach mission and one swap that matches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/LoadingImageManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/BuyToRemainMovePopup.h"
#include "play/CongratulationClearPopup.h"
#include "play/GamePausePopup.h"
#include "play/GameScene.h"
#include "play/LogicManager.h"
#include "play/MissionClearPopup.h"
#include "play/MissionFailPopup.h"
#include "play/PopupLoadingTutorial.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"
#include "play/StageStatus.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Loads the real stage scene inside the test process and steps it frame by frame, then checks the
// live managers, the open popups, the profile and the analytics events. A test usually calls Load,
// waits with RunUntil, Opened or RunToRest, acts through a swap, a click or a direct call, and
// waits again before it checks. Popups are found as children of the PopupManager object, so
// nothing is found until a scene has made one. Much of the state is static and outlives a test, so
// SetUp and TearDown both put it back, and each test works on its own temporary copy of the
// resources and data.
class StageEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    oldDataDir = engine::Paths::dataDir();
    engine::Screen::SetSize(540, 960);
    fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
    // The fixture maps go over the full copy made just above. Without overwrite_existing,
    // copy_file would throw as soon as a fixture has the name of a shipped map.
    for (const auto& f : fs::directory_iterator(std::string(LUMORIA_TEST_FIXTURES) + "/stage-end/MapData"))
      fs::copy_file(f.path(), dir / ("res/MapData/" + f.path().filename().string()), fs::copy_options::overwrite_existing);
    engine::Paths::SetResDir(dir / "res");
    engine::Paths::SetDataDir(dir / "data");
    // Must come after SetDataDir: the reload drops the preferences held in memory and reads those
    // of this test's folder, so gold or stars of an earlier test do not leak in.
    engine::Prefs::Reload();
    engine::sdk::Analytics::ClearEvents();
    // A static flag that a won stage sets to true, so without this line a test could pass on the
    // result of the one before it.
    StageStatus::isStageClear = false;
    RegisterGameScene();
  }
  // The app is reset first, while the paths still point at the temporary folders. The old data
  // folder is set before the reload so that later suites see its preferences again, and the paths
  // leave the temporary folder before the fixture's members are destroyed.
  void TearDown() override {
    engine::App::Reset();
    engine::Paths::SetDataDir(oldDataDir);
    engine::Prefs::Reload();
    StageManager::StageNumber = 0;
    LoadingImageManager::CallLoadingPopup = false;
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
  }

  // The stage scene of `stage` with a profile in it, as the start-up scene leaves one.
  PlayerData& Load(int stage, int gold = 0) {
    // Set before the load, because the scene starts the stage this number names.
    StageManager::StageNumber = stage;
    engine::SceneManager::LoadSceneImmediate(kGameScene);
    // A stage opened on its own makes its profile; the test works on that one.
    PlayerData* made = PlayerData::GetInstance();
    PlayerData& pd = made ? *made : engine::CreateObject("PlayerData").AddComponent<PlayerData>();
    pd.LoadData();
    // Zero means "keep the loaded amount", so this parameter cannot ask for an empty purse. The
    // gold is set after LoadData so that loading does not replace it.
    if (gold) pd.SetGold(gold);
    return pd;
  }
  template <class P>
  static P* Popup() {
    PopupManager* host = PopupManager::Find();
    if (!host) return nullptr;
    // A destroyed popup can stay in the child list for a while, so those pending destruction are
    // passed over. One that is still playing its closing clip is not pending yet and is still
    // found.
    for (engine::GameObject* c : host->gameObject().children())
      if (auto* p = c->GetComponent<P>(); p && !c->isPendingDestroy()) return p;
    return nullptr;
  }
  template <class P>
  static int Count() {
    // Gives 0 both when no such popup is open and when there is no PopupManager at all.
    int n = 0;
    if (PopupManager* host = PopupManager::Find())
      for (engine::GameObject* c : host->gameObject().children())
        if (c->GetComponent<P>() && !c->isPendingDestroy()) ++n;
    return n;
  }
  // Frames until `done` holds; false past the limit.
  template <class F>
  static bool RunUntil(F done, int maxFrames = 64 * 20) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. The default limit is 64 * 20 = 1280 frames; a limit of 0 only
    // tests the condition.
    for (int f = 0; f < maxFrames; ++f) {
      if (done()) return true;
      engine::App::RunFrame();
    }
    return done();
  }
  // Frames until a popup of kind P is open and has had its first frame (its set-up runs then).
  template <class P>
  static P* Opened(int maxFrames = 64 * 20) {
    if (!RunUntil([] { return Popup<P>() != nullptr; }, maxFrames)) return nullptr;
    engine::App::RunFrame();
    // Looked up again instead of keeping the earlier pointer, since the popup may have closed
    // during that extra frame; the caller then gets null and not a stale pointer.
    return Popup<P>();
  }
  // Both conditions are needed: an open popup blocks swaps through IsSwapAble, so the state name
  // alone does not prove that the board takes input. The managers are fetched anew at each test
  // because a scene load replaces them.
  static bool RunToRest() {
    return RunUntil([] {
      LogicManager* lm = LogicManager::GetInstance();
      BlockManager* bm = BlockManager::GetInstance();
      return lm && lm->GetStateName() == "WAITUSERINPUT" && bm && bm->IsSwapAble;
    });
  }
  // The one matching swap of stage 2: the green piece between the reds goes right.
  static void SwapTheMatch() {
    // Needs a loaded stage at rest. The swap spends the only move of stage 2, which is what brings
    // up the continue offer. A failed assertion leaves just this helper, and the calling test runs
    // on.
    GameTile* tile = TileManager::GetInstance()->GetTileOrNull(5, 4);
    ASSERT_TRUE(tile);
    tile->Swap(EDirection::RIGHT);
  }
  // Walks the popup's tree with a stack, so the last child is looked at first and would win if two
  // active buttons shared a name. The button's handler is called directly, with no hit test on the
  // screen.
  static void Click(engine::GameObject* popup, const std::string& name) {
    ASSERT_TRUE(popup);
    std::vector<engine::GameObject*> todo{popup};
    while (!todo.empty()) {
      engine::GameObject* go = todo.back();
      todo.pop_back();
      // An object of the right name that is hidden or has no Button does not end the search; its
      // children are still visited. The return follows the click at once, as the handler may
      // change the tree being walked.
      if (go->name() == name && go->activeInHierarchy())
        if (auto* b = go->GetComponent<engine::ui::Button>()) return b->OnPointerClick();
      for (engine::GameObject* c : go->children()) todo.push_back(c);
    }
    FAIL() << "no active button " << name;
  }
  // The list is copied into a static vector so that the returned pointer outlives the call. The
  // next call refills that vector, so a pointer from an earlier call must not be used after it.
  // With several events of one name, the first is returned.
  static const engine::sdk::AnalyticsEvent* Event(const std::string& name) {
    static std::vector<engine::sdk::AnalyticsEvent> events;
    events = engine::sdk::Analytics::events();
    for (const auto& e : events)
      if (e.name == name) return &e;
    return nullptr;
  }

  testsupport::TempDir dir;
  std::string oldDataDir;
};
}  // namespace

// No input is given: the stage wins itself, and the test follows the chain from ceremony to
// result, then checks the same clear in the popup, the profile, the analytics and the stored
// preferences.
TEST_F(StageEndTest, AWonStageRunsCeremonyAndBonusThenTheResultAndSavesTheProgress) {
  PlayerData& pd = Load(1);
  StageManager* sm = StageManager::GetInstance();
  ASSERT_TRUE(Opened<CongratulationClearPopup>());
  EXPECT_TRUE(PopupManager::Find()->IsStageClear()) << "the back key rests during the ceremony";
  // The moves left at the win are kept apart from PreMoveCount, which the bonus counts down to 0;
  // the analytics event below reports this kept 6.
  EXPECT_EQ(sm->ClearMoveCount, 6);
  ASSERT_TRUE(Opened<MissionClearPopup>());
  EXPECT_EQ(sm->PreMoveCount, 0) << "every move left went into the bonus";
  EXPECT_TRUE(sm->GameClear);
  EXPECT_FALSE(sm->IsSkipAble);
  MissionClearPopup* result = Popup<MissionClearPopup>();
  // Gives the result time to bring in its texts, stars and button row before they are read.
  engine::App::RunFrames(64 * 3);
  EXPECT_EQ(Count<CongratulationClearPopup>(), 0) << "the result closes the ceremony";
  EXPECT_EQ(sm->requests.clear, 1);
  EXPECT_EQ(result->StageText->text(), "1");
  EXPECT_EQ(result->ScoreText->text(), std::to_string(sm->PreScore));
  EXPECT_EQ(result->rewardText->text(), "+20") << "a first clear";
  EXPECT_FALSE(PopupManager::Find()->IsStageClear()) << "the button row came in and unlocked the touch";

  // A clear is worth at least one star: a scoreLevel of 0 still gives 1, while 3 gives 3.
  const int stars = std::max(1, sm->scoreLevel);
  EXPECT_EQ(result->getStar, stars);
  EXPECT_EQ(pd.Gold(), 20);
  EXPECT_EQ(pd.PresentLevel(), 1);
  EXPECT_TRUE(StageStatus::isStageClear);
  const auto* clear = Event("Stage_Clear");
  ASSERT_TRUE(clear);
  EXPECT_NE(clear->line.find(R"("StageNumber":"1","MoveCount":"6")"), std::string::npos) << clear->line;

  // The next start reads what the clear wrote.
  engine::App::Reset();
  // Without the reload the values could come from memory and prove nothing about the saved file.
  // The reset has destroyed the first scene, so pd, sm and result must not be used from here on.
  engine::Prefs::Reload();
  PlayerData& again = engine::CreateObject("PlayerData").AddComponent<PlayerData>();
  again.LoadData();
  EXPECT_EQ(again.PresentLevel(), 1);
  EXPECT_EQ(again.GetLevelStartCount(1), stars);
  EXPECT_EQ(again.Gold(), 20);
}

TEST_F(StageEndTest, NextOpensTheFollowingStageThroughTheLoadingScreenAndOnlyTheFirstPressCounts) {
  Load(1);
  ASSERT_TRUE(Opened<MissionClearPopup>());
  // The object is kept for both clicks; no frame runs between them, so the second press reaches
  // the same popup.
  engine::GameObject* result = &Popup<MissionClearPopup>()->gameObject();
  Click(result, "Next");
  Click(result, "Home");  // too late: the first press decided
  EXPECT_EQ(StageManager::StageNumber, 2);
  EXPECT_EQ(Count<PopupLoadingTutorial>(), 1);
  // Stage 1 shows its result with no moves left, so a count of 1 can only come from the newly
  // loaded stage. The instance is fetched inside the condition because the reload replaces it.
  ASSERT_TRUE(RunUntil([] { return StageManager::GetInstance() && StageManager::GetInstance()->PreMoveCount == 1; }));
  EXPECT_EQ(StageManager::StageNumber, 2) << "the reloaded scene plays stage 2 (one move)";
}

TEST_F(StageEndTest, ASkipScoresTheMovesLeftAndOpensTheResultOnce) {
  Load(1);
  StageManager* sm = StageManager::GetInstance();
  ASSERT_TRUE(Opened<CongratulationClearPopup>());
  CongratulationClearPopup* ceremony = Popup<CongratulationClearPopup>();
  auto* touch = ceremony->GetComponent<SkipConnecter>();
  ASSERT_TRUE(touch);
  touch->OnPointerDown({});  // before the ceremony's start event: nothing
  EXPECT_EQ(sm->requests.clear, 0);
  ASSERT_TRUE(RunUntil([&] { return ceremony->isSkipAble; }));
  // Read right before the touch, with no frame between, because the bonus goes on spending moves
  // and adding score as frames run.
  const int moves = sm->PreMoveCount;
  const int score = sm->PreScore;
  ASSERT_GT(moves, 0);
  touch->OnPointerDown({});
  // Each move left is worth 2000 points at once: with all 6 still there, the skip adds 12000.
  EXPECT_EQ(sm->PreScore, score + moves * 2000);
  touch->OnPointerDown({});
  // Long enough for a second result to appear if the second touch, or the ceremony running on
  // behind the skip, had asked for one.
  engine::App::RunFrames(64 * 4);
  EXPECT_EQ(sm->requests.clear, 1);
  EXPECT_EQ(Count<MissionClearPopup>(), 1);
  // The moves went into the points: none is left for a missile behind the result.
  EXPECT_EQ(sm->PreMoveCount, 0);
  EXPECT_EQ(BlockManager::FireworkCount, 0);
  EXPECT_EQ(sm->scoreLevel, 3) << "every star the skip's score reaches is lit";
}

TEST_F(StageEndTest, OutOfMovesTheOfferDeclinedOpensTheFailResultOnce) {
  Load(2);
  ASSERT_TRUE(RunToRest());
  SwapTheMatch();
  ASSERT_TRUE(Opened<BuyToRemainMovePopup>());
  BuyToRemainMovePopup* offer = Popup<BuyToRemainMovePopup>();
  EXPECT_EQ(offer->_payGold[0]->text(), "500");
  EXPECT_TRUE(offer->rewardContinueButtons[0]->activeSelf()) << "the first offer has the video choice";
  EXPECT_FALSE(offer->continueButton->activeSelf());
  EXPECT_FALSE(offer->_itemList[1]->activeSelf());
  EXPECT_FALSE(BlockManager::GetInstance()->IsSwapAble);
  // Closed twice (the back key again during the closing clip): one fail result, one "Stage_Fail".
  offer->OffPopupSetting();
  offer->OffPopupSetting();
  // Lets the closing clip finish, so that the offer is really gone when it is counted.
  engine::App::RunFrames(64);
  EXPECT_EQ(Count<BuyToRemainMovePopup>(), 0);
  ASSERT_EQ(Count<MissionFailPopup>(), 1);
  int fails = 0;
  // The comparison adds 1 for each matching event. Event() would not do here, as it stops at the
  // first match and cannot show a duplicate.
  for (const auto& e : engine::sdk::Analytics::events()) fails += e.name == "Stage_Fail";
  EXPECT_EQ(fails, 1);
  MissionFailPopup* fail = Popup<MissionFailPopup>();
  // The fail popup shows what is still missing from the mission, so the expected text is built
  // from the live count.
  const int left = StageManager::GetInstance()->GetMissions()[0].count;
  EXPECT_EQ(fail->_failMissionTexts[0]->text(), "X " + std::to_string(left));
  EXPECT_FALSE(fail->_failMissionImages[1]->gameObject().activeSelf()) << "one mission, one slot";
}

TEST_F(StageEndTest, OutOfMovesTheOfferPaidWithGoldGivesMovesAndPlayGoesOn) {
  PlayerData& pd = Load(2, 600);
  StageManager* sm = StageManager::GetInstance();
  ASSERT_TRUE(RunToRest());
  SwapTheMatch();
  ASSERT_TRUE(Opened<BuyToRemainMovePopup>());
  Click(&Popup<BuyToRemainMovePopup>()->gameObject(), "BuyMoves");
  ASSERT_TRUE(RunToRest());
  // The bought moves arrive one at a time, so the board can be at rest before all 5 are there. The
  // gold is then 600 - 500 = 100.
  ASSERT_TRUE(RunUntil([&] { return sm->PreMoveCount == 5; }, 64 * 3));
  EXPECT_EQ(pd.Gold(), 100);
  EXPECT_EQ(sm->stageFailNumber, 1);
  EXPECT_EQ(Count<MissionFailPopup>(), 0);
  EXPECT_TRUE(BlockManager::GetInstance()->IsSwapAble);
}

TEST_F(StageEndTest, OfferWithTooLittleGoldStaysOpenAndTakesNothing) {
  // One gold short of the first price of 500, which pins the boundary of the check.
  PlayerData& pd = Load(2, 499);
  ASSERT_TRUE(RunToRest());
  SwapTheMatch();
  ASSERT_TRUE(Opened<BuyToRemainMovePopup>());
  Click(&Popup<BuyToRemainMovePopup>()->gameObject(), "BuyMoves");
  engine::App::RunFrames(64);
  EXPECT_EQ(Count<BuyToRemainMovePopup>(), 1);
  EXPECT_EQ(Count<MissionFailPopup>(), 0);
  EXPECT_EQ(pd.Gold(), 499);
}

TEST_F(StageEndTest, ContinuePricesAndTheSpecialsTheyPlace) {
  struct Case {
    int offers, gold, goldAfter, rhombus, colour;
  };
  // The price follows the number of earlier offers: 500 for none, 700 for one (1000 - 700 = 300)
  // and 900 for two (1000 - 900 = 100). It stays at 900 from there, as the row with 5 shows. The
  // second offer adds a rhombus, the third a colour bomb as well.
  const Case cases[] = {
      {0, 1000, 500, 0, 0}, {1, 1000, 300, 1, 0}, {2, 1000, 100, 1, 1}, {5, 1000, 100, 1, 1},
      {0, 499, 499, 0, 0},  // too little: only the offer is counted
  };
  for (const Case& c : cases) {
    // Every case loads the stage again, so the managers and the profile are fetched inside the
    // loop and the specials of one case do not reach the next.
    PlayerData& pd = Load(2, c.gold);
    ASSERT_TRUE(RunToRest());
    StageManager* sm = StageManager::GetInstance();
    BlockManager* bm = BlockManager::GetInstance();
    // Counted before the purchase so that only the difference is checked, whatever the board
    // already holds.
    const size_t rhombusBefore = bm->GetBlocksToUseID(EID::RHOMBUS).size();
    const size_t colourBefore = bm->GetBlocksToUseID(EID::COLOR_BOMB).size();
    sm->stageFailNumber = c.offers;
    sm->ContinueStage();
    EXPECT_EQ(pd.Gold(), c.goldAfter) << c.offers << " " << c.gold;
    EXPECT_EQ(sm->stageFailNumber, c.offers + 1);
    EXPECT_EQ(bm->GetBlocksToUseID(EID::RHOMBUS).size() - rhombusBefore, size_t(c.rhombus)) << c.offers;
    EXPECT_EQ(bm->GetBlocksToUseID(EID::COLOR_BOMB).size() - colourBefore, size_t(c.colour)) << c.offers;
  }
  // A video continue gives no specials and takes no gold, but the next gold offer costs more.
  PlayerData& pd = Load(2, 1000);
  ASSERT_TRUE(RunToRest());
  StageManager::GetInstance()->rewardContinue();
  EXPECT_EQ(pd.Gold(), 1000);
  EXPECT_EQ(StageManager::GetInstance()->stageFailNumber, 1);
}

TEST_F(StageEndTest, TheBackKeyOnABareStageOpensThePauseMenuAndClosesIt) {
  PlayerData& pd = Load(2);
  ASSERT_TRUE(RunToRest());
  PopupManager* host = PopupManager::Find();
  host->OnBackKey();
  // One frame lets the popup do its set-up, which connects the switches used below and locks the
  // board.
  engine::App::RunFrame();
  ASSERT_EQ(Count<GamePausePopup>(), 1);
  EXPECT_FALSE(BlockManager::GetInstance()->IsSwapAble);
  GamePausePopup* pause = Popup<GamePausePopup>();
  // Music off: silent, and the profile keeps it; effects stay.
  pause->_soundBGM->SetIsOn(false);
  EXPECT_FALSE(pd.IsPlayBGM());
  EXPECT_TRUE(pd.IsPlaySFX());
  EXPECT_FLOAT_EQ(SoundManager::GetInstance()->BGMSource->volume(), 0.0f);
  pause->_soundBGM->SetIsOn(true);
  EXPECT_FLOAT_EQ(SoundManager::GetInstance()->BGMSource->volume(), 0.8f);
  host->OnBackKey();
  // The closing clip needs some frames before the popup is destroyed and swaps are allowed again.
  engine::App::RunFrames(32);
  EXPECT_EQ(Count<GamePausePopup>(), 0);
  EXPECT_TRUE(BlockManager::GetInstance()->IsSwapAble);
  // Leaving the app with no popup open pauses the stage; with one open, nothing more opens.
  engine::App::SendApplicationPause(true);
  EXPECT_EQ(Count<GamePausePopup>(), 1);
  engine::App::SendApplicationPause(false);
  EXPECT_EQ(Count<GamePausePopup>(), 1);
}

TEST_F(StageEndTest, AContinueVideoClosesTheOfferWithoutGoldOrFailResult) {
  PlayerData& pd = Load(2, 600);
  StageManager* sm = StageManager::GetInstance();
  ASSERT_TRUE(RunToRest());
  SwapTheMatch();
  ASSERT_TRUE(Opened<BuyToRemainMovePopup>());
  // Stands for a video watched to its end, without showing one. It counts as an offer, so
  // stageFailNumber goes to 1 although the gold stays at 600.
  PopupManager::Find()->RewardContinueStage();
  ASSERT_TRUE(RunUntil([&] { return sm->PreMoveCount == 5; }, 64 * 3));
  EXPECT_EQ(pd.Gold(), 600);
  EXPECT_EQ(sm->stageFailNumber, 1);
  EXPECT_EQ(Count<MissionFailPopup>(), 0);
  EXPECT_EQ(Count<BuyToRemainMovePopup>(), 0);
}

TEST_F(StageEndTest, BonusMissilesTurnDistinctPlainBlocksIntoLineBombs) {
  Load(2);
  ASSERT_TRUE(RunToRest());
  StageManager* sm = StageManager::GetInstance();
  BlockManager* bm = BlockManager::GetInstance();
  const int score = sm->PreScore;
  const size_t plain = bm->GetBlocksToUseID(EID::NORMAL).size();
  // No frame runs between the launches and the checks below: the score, the missile count and the
  // kind of the chosen block change at launch, not at landing. Each missile adds 1500 points, so
  // three make 4500. As a chosen block stops being NORMAL at once, the next launch cannot pick it
  // again.
  for (int i = 0; i < 3; ++i) bm->CreateChangeBlockMissile(nullptr);
  EXPECT_EQ(BlockManager::FireworkCount, 3);
  EXPECT_EQ(sm->PreScore, score + 4500);
  // Counts the whole board, which works because the stage at rest has no line bombs of its own.
  const size_t lines = bm->GetBlocksToUseID(EID::HORIZONTAL).size() + bm->GetBlocksToUseID(EID::VERTICAL).size();
  EXPECT_EQ(lines, 3u) << "none picked twice";
  EXPECT_EQ(bm->GetBlocksToUseID(EID::NORMAL).size(), plain - 3);
  engine::App::RunFrames(48);
  EXPECT_EQ(BlockManager::FireworkCount, 0) << "every missile landed";
  EXPECT_TRUE(bm->IsActiveBomb());
}

TEST_F(StageEndTest, TheRateUsQuestionComesAfterStage15AtMostOnceADay) {
  // 2026-03-10 12:00 local.
  engine::Clock::SetNow(int64_t{1773144000});
  struct Case {
    int presentLevel, rated, year, month, day;
    bool due;
  };
  // In the last row the month and day numbers are larger than today's but the year is earlier, so
  // a check that compared them without the year would get it wrong.
  const Case cases[] = {
      {14, 0, 0, 0, 0, false},         // too early
      {15, 0, 0, 0, 0, true},          // never asked
      {15, 0, 2026, 3, 9, true},       // asked yesterday
      {15, 0, 2026, 3, 10, false},     // asked today
      {15, 1, 2026, 3, 1, false},      // the player rated already
      {40, 0, 2025, 12, 31, true},     // asked last year
  };
  for (const Case& c : cases) {
    // Each case starts with no objects, so the profile made next is the only one RateUsDue can
    // find; it is static and needs no open popup.
    engine::App::Reset();
    PlayerData& pd = engine::CreateObject("PlayerData").AddComponent<PlayerData>();
    pd.SetPresentLevel(c.presentLevel);
    pd.SetIsRateUs(c.rated != 0);
    pd.SetRateUsYear(c.year);
    pd.SetRateUsMonth(c.month);
    pd.SetRateUsDay(c.day);
    EXPECT_EQ(MissionClearPopup::RateUsDue(), c.due) << c.presentLevel << " " << c.year << "-" << c.month << "-" << c.day;
  }
  // Gives the real time back to later tests, since TearDown does not touch the clock. The loop
  // uses only EXPECT, so a failing case does not skip this line.
  engine::Clock::SetNow(std::nullopt);
}

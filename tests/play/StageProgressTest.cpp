// Stage progress seen through the heads-up display: moves, score bar and stars, mission slots.
#include <gtest/gtest.h>

#include <cmath>

#include "core/DataContainer.h"
#include "core/StageMapData.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameScene.h"
#include "play/GameUI.h"
#include "play/StageManager.h"
#include "support/TempDir.h"

namespace {
class StageProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Paths::SetResDir(res.path());
    StageMapData m;
    m.mapSize = 11;
    m.multimapOrder = {0};
    m.tiles.assign(81, 30);
    m.basicBlocks = {BasicBlockCode::Encode(30, EID::NORMAL, EColor::RED)};
    m.moveCount = 20;
    m.missions = {MissionCode::Encode(3, EID::NORMAL, EColor::RED), MissionCode::Encode(2, EID::ICE, EColor::NONE),
                  MissionCode::Encode(1, EID::GOLD, EColor::NONE), MissionCode::Encode(2, EID::GOLD, EColor::NONE)};
    Write("MapData/Base_Mapdata.json", m);
    Write("MapData/0020.json", m);
    engine::CreateObject("DataContainer").AddComponent<DataContainer>().InitData();
    stage = &engine::CreateObject("StageManager").AddComponent<StageManager>();
    ui = &BuildGameUI();
    stage->gameUI = engine::Ref<GameUI>(ui);
  }
  void TearDown() override {
    engine::App::Reset();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    StageManager::StageNumber = 0;
  }
  void Write(const std::string& rel, const StageMapData& m) { testsupport::WriteFile(res / rel, engine::WriteRecord(m)); }
  void Start(int n) {
    StageManager::StageNumber = n;
    stage->GameStart();
  }
  float Bar() const { return ui->scoreBar->fillAmount(); }
  int LitStars() const {
    int n = 0;
    for (auto& s : ui->stars) n += s->activeSelf() ? 0 : 1;
    return n;
  }

  testsupport::TempDir res;
  StageManager* stage = nullptr;
  GameUI* ui = nullptr;
};
}  // namespace

TEST_F(StageProgressTest, StartFillsTheDisplay) {
  Start(20);
  EXPECT_EQ(ui->moveCountText->text(), "20");
  EXPECT_EQ(ui->scoreText->text(), "0");
  EXPECT_EQ(ui->stageNumberText->text(), "20");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ui->missionContainer[static_cast<size_t>(i)]->activeSelf()) << i;
  EXPECT_EQ(ui->missionCounts[0]->text(), "3");
  EXPECT_EQ(ui->missionCounts[3]->text(), "2");
  EXPECT_FLOAT_EQ(Bar(), 0);
  EXPECT_EQ(LitStars(), 0);
}

// 20 moves: stars at 4000, 8000 and 12000, at most one more star per refresh.
TEST_F(StageProgressTest, StarsAndBarFollowTheThresholds) {
  Start(20);
  struct Step {
    int score;
    float bar;
    int stars;
  };
  const Step steps[] = {{2000, 0.3f, 0}, {3999, 0.4f, 0}, {4000, 0.4f, 1}, {6000, 0.6f, 1}};
  for (const Step& s : steps) {
    stage->AddScore(s.score - stage->PreScore);
    EXPECT_NEAR(Bar(), s.bar, 1e-4) << s.score;
    EXPECT_EQ(LitStars(), s.stars) << s.score;
    EXPECT_EQ(ui->scoreText->text(), std::to_string(s.score)) << "the score text follows every change";
  }
  // A jump past two thresholds lights one star per refresh.
  stage->PreScore = 12000;
  const float after[] = {0.9f, 0.9f};
  for (int call = 0; call < 2; ++call) {
    stage->SetScoreUI();
    EXPECT_NEAR(Bar(), after[call], 1e-4);
    EXPECT_EQ(stage->scoreLevel, 2 + call);
  }
  EXPECT_EQ(LitStars(), 3);
  stage->AddScore(8000);  // 20000 points is past the full bar of 16000
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

TEST_F(StageProgressTest, FromNothingTo8000TakesTwoRefreshes) {
  Start(20);
  stage->PreScore = 8000;
  stage->SetScoreUI();
  EXPECT_NEAR(Bar(), 0.65f, 1e-4);
  EXPECT_EQ(LitStars(), 1);
  stage->SetScoreUI();
  EXPECT_NEAR(Bar(), 0.7f, 1e-4);
  EXPECT_EQ(LitStars(), 2);
}

TEST_F(StageProgressTest, AZeroMoveStageKeepsTheBarEmptyAndFinite) {
  // The stage editor can save a stage of 0 moves; its thresholds are all 0.
  stage->stageInfo.moveCount = 0;
  stage->maxScore = stage->star1Score = stage->star2Score = stage->star3Score = 0;
  stage->maxScoreCache = 0;
  stage->AddScore(50);
  EXPECT_TRUE(std::isfinite(Bar()));
  EXPECT_GE(Bar(), 0.0f);
  EXPECT_LE(Bar(), 1.0f);
  // Table cases of the fill at each level, broken shares included.
  EXPECT_FLOAT_EQ(StageManager::ScoreBarFill(0, NAN), 0.0f);
  EXPECT_FLOAT_EQ(StageManager::ScoreBarFill(3, INFINITY), 0.0f);
  EXPECT_FLOAT_EQ(StageManager::ScoreBarFill(3, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(StageManager::ScoreBarFill(1, 0.1f), 0.4f);
  EXPECT_FLOAT_EQ(StageManager::ScoreBarFill(2, 0.1f), 0.65f);
}

TEST_F(StageProgressTest, CollectedPiecesCountDownTheirOwnMission) {
  Start(20);
  stage->CollectMission(EID::NORMAL, EColor::BLUE, nullptr, 0);  // only red plain blocks are asked for
  EXPECT_EQ(stage->GetMissions()[0].count, 3);
  EXPECT_EQ(ui->missionCounts[0]->text(), "3");

  stage->CollectMission(EID::NORMAL, EColor::RED, nullptr, 0);
  EXPECT_EQ(stage->GetMissions()[0].count, 2);
  EXPECT_EQ(stage->uiMissionCounts[0], 2);
  EXPECT_EQ(ui->missionCounts[0]->text(), "2");

  // Ice flies no icon: its slot drops at once and shows the collect effect.
  stage->CollectMission(EID::ICE, EColor::GREEN, nullptr, 0);
  EXPECT_EQ(stage->uiMissionCounts[1], 1);
  EXPECT_TRUE(ui->missionParticle[1]->activeSelf());
  stage->CollectMission(EID::ICE, EColor::NONE, nullptr, 0);
  EXPECT_TRUE(ui->missionChecks[1]->activeSelf()) << "a done mission shows its check mark, not 0";
  EXPECT_TRUE(stage->IsMissionClear(EID::ICE));

  // The first gold mission done takes further gold and stops there; the second is never lowered.
  stage->CollectMission(EID::GOLD, EColor::NONE, nullptr, 0);
  stage->CollectMission(EID::GOLD, EColor::NONE, nullptr, 0);
  EXPECT_EQ(stage->GetMissions()[2].count, 0);
  EXPECT_EQ(stage->GetMissions()[3].count, 2);
  EXPECT_EQ(stage->uiMissionCounts[3], 2);
  EXPECT_FALSE(stage->IsStageClear());
}

TEST_F(StageProgressTest, ExtraMovesAndCountsWithoutADisplay) {
  Start(20);
  stage->AddPreMoveCount();
  EXPECT_EQ(ui->moveCountText->text(), "21");
  EXPECT_EQ(ui->starBurstsShown.size(), 1u) << "a star burst at the move counter";
  // Without a display every count still changes.
  stage->gameUI = {};
  stage->AddScore(5000);
  stage->CollectMission(EID::ICE, EColor::NONE, nullptr, 0);
  EXPECT_EQ(stage->PreScore, 5000);
  EXPECT_EQ(stage->uiMissionCounts[1], 1);
  EXPECT_EQ(stage->scoreLevel, 0);
}

TEST_F(StageProgressTest, AStoppedTestPlayLeavesNothingAndTheNextStartsAfresh) {
  stage->SetEditorMode(true);
  Start(20);
  stage->CollectMission(EID::NORMAL, EColor::RED, nullptr, 0);  // the editor flies no icon
  EXPECT_EQ(stage->uiMissionCounts[0], 2);
  StageManager::CollectAnimCount = 2;
  stage->Clear();
  EXPECT_EQ(StageManager::CollectAnimCount, 0);
  EXPECT_TRUE(stage->GetMissions().empty());
  EXPECT_TRUE(stage->uiMissionCounts.empty());
  EXPECT_FALSE(ui->missionContainer[0]->activeSelf());
  EXPECT_FALSE(ui->moveCountText->gameObject().activeSelf());
  // The editor's test map here is the base map: its own counts again.
  Start(20);
  EXPECT_EQ(ui->missionCounts[0]->text(), "3");
  EXPECT_TRUE(ui->missionContainer[0]->activeSelf());
  stage->SetEditorMode(false);
}

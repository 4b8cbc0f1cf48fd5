// The stage scene built headless, and run by the game binary for a screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/GravityArrow.h"
#include "board/TileManager.h"
#include "core/SoundManager.h"
#include "effects/AnimationManager.h"
#include "effects/CameraShake.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/io/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/CameraWork.h"
#include "play/GameScene.h"
#include "play/GameUI.h"
#include "play/LogicManager.h"
#include "play/SwapDragRange.h"
#include "play/StageManager.h"
#include "support/ImageColours.h"

namespace fs = std::filesystem;

namespace {
class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Screen::SetSize(540, 960);
    RegisterGameScene();
  }
  void TearDown() override {
    engine::App::Reset();
    engine::Screen::ResetSafeArea();
    StageManager::StageNumber = 0;
  }
  // Frames until the turn machine rests, waiting for the player; false past the limit.
  static bool RunToRest(int maxFrames = 64 * 20) {
    LogicManager* lm = LogicManager::GetInstance();
    BlockManager* bm = BlockManager::GetInstance();
    for (int f = 0; f < maxFrames; ++f) {
      engine::App::RunFrame();
      if (lm && lm->GetStateName() == "WAITUSERINPUT" && bm && bm->IsSwapAble) return true;
    }
    return false;
  }
  void Load(int stage) {
    StageManager::StageNumber = stage;
    engine::SceneManager::LoadSceneImmediate(kGameScene);
  }
};
}  // namespace

TEST_F(GameSceneTest, AShippedStageStartsWithItsMovesAndMissions) {
  Load(2);
  engine::App::RunFrames(2);
  StageManager* sm = StageManager::GetInstance();
  GameUI* ui = GameUI::GetInstance();
  ASSERT_TRUE(sm && ui);
  EXPECT_EQ(sm->gameUI.get(), ui);
  EXPECT_EQ(ui->moveCountText->text(), "25");
  EXPECT_EQ(ui->scoreText->text(), "0");
  EXPECT_EQ(ui->stageNumberText->text(), "2");
  // Stage 2 asks for 15 blue and 15 green plain blocks: two slots with plain block icons, the others hidden.
  ASSERT_EQ(sm->GetMissions().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(ui->missionContainer[static_cast<size_t>(i)]->activeSelf());
    EXPECT_EQ(ui->missionCounts[static_cast<size_t>(i)]->text(), "15");
    EXPECT_TRUE(ui->missionImages[static_cast<size_t>(i)]->sprite()) << i;
  }
  EXPECT_FALSE(ui->missionContainer[2]->activeSelf());
  TileManager* tm = TileManager::GetInstance();
  ASSERT_TRUE(tm);
  EXPECT_EQ(tm->tileDictionary.size(), 81u);
  // The builder fills the named clips and the stage music.
  SoundManager* sound = SoundManager::GetInstance();
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sound->GetStarInPlay);
  ASSERT_EQ(sound->sceneBGM.size(), 2u);
  EXPECT_TRUE(sound->sceneBGM[1]);
}

TEST_F(GameSceneTest, ASwapThatMatchesSpendsAMoveAndScoresOnTheDisplay) {
  Load(1);
  ASSERT_TRUE(RunToRest());
  StageManager* sm = StageManager::GetInstance();
  GameUI* ui = GameUI::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  ASSERT_TRUE(sm && ui && tm);
  EXPECT_EQ(sm->PreMoveCount, 25);
  // Try swaps to the right from the top left until one matches: a swap that does not goes back for free.
  bool moved = false;
  for (int y = 0; y < 9 && !moved; ++y)
    for (int x = 0; x < 8 && !moved; ++x) {
      engine::Vector2Int lt = tm->preViewMap_leftTopTile_matrix;
      GameTile* tile = tm->GetTileOrNull(lt.x + x, lt.y + y);
      if (!tile) continue;
      tile->Swap(EDirection::RIGHT);
      engine::App::RunFrames(48);  // the swap, and its way back when nothing matched
      ASSERT_TRUE(RunToRest()) << x << "," << y;
      moved = sm->PreMoveCount < 25;
    }
  ASSERT_TRUE(moved);
  EXPECT_EQ(sm->PreMoveCount, 24);
  EXPECT_EQ(ui->moveCountText->text(), "24");
  EXPECT_GE(sm->PreScore, 150) << "three popped blocks at least";
  EXPECT_EQ(ui->scoreText->text(), std::to_string(sm->PreScore));
  EXPECT_GT(ui->scoreBar->fillAmount(), 0.0f);
  // Stage 1 asks for 12 hearts; whatever was collected is off the slot once its icons have landed.
  for (int f = 0; f < 64 * 5 && StageManager::CollectAnimCount > 0; ++f) engine::App::RunFrame();
  EXPECT_EQ(ui->missionCounts[0]->text(), std::to_string(sm->uiMissionCounts[0]));
  EXPECT_EQ(sm->uiMissionCounts[0], sm->GetMissions()[0].count);
}

TEST_F(GameSceneTest, ASubMapStageSweepsBackToItsFirstWindow) {
  Load(14);
  engine::App::RunFrame();
  TileManager* tm = TileManager::GetInstance();
  ASSERT_TRUE(tm);
  EXPECT_TRUE(tm->IsMultiMap());
  EXPECT_EQ(GameUI::GetInstance()->moveCountText->text(), "30");
  engine::App::RunFrames(8);
  EXPECT_TRUE(CameraWork::IsMoving);
  engine::App::RunFrames(64 * 3);
  EXPECT_FALSE(CameraWork::IsMoving);
  EXPECT_TRUE(tm->IsMultiCameraWorkEnd());
}

TEST_F(GameSceneTest, ScreenshotShowsTheBoardAndTheDisplay) {
  fs::path dir = fs::temp_directory_path() / ("lumoria_game_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string png = (dir / "stage1.png").string();
  std::string cmd = "SDL_VIDEODRIVER=dummy " + std::string(LUMORIA_BINARY_DIR) + "/lumoria --data-dir " +
                    (dir / "data").string() + " --scene GameScene --stage 1 --frames 90 --screenshot " + png + " >" +
                    (dir / "out.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  auto img = engine::ImageCodec::Load(png);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 540);
  EXPECT_GE(Colours(*img, 0, 260, 540, 760), 40u) << "the board's pieces";
  EXPECT_GE(Colours(*img, 0, 0, 540, 160), 10u) << "the top panel with moves, bar and missions";
  EXPECT_GE(Colours(*img, 0, 840, 540, 960), 10u) << "the booster bar";
  // The moves panel sits at the top left, over the panel's own colour.
  EXPECT_GT(Colours(*img, 20, 40, 130, 140), 3u);
  fs::remove_all(dir);
}

// A shaky click is no move: the swap waits for a drag of a fixed share of a cell, measured on screen.
TEST_F(GameSceneTest, ADragSwapsOnlyPastAShareOfACell) {
  Load(1);
  ASSERT_TRUE(RunToRest());
  TileManager* tm = TileManager::GetInstance();
  BlockManager* bm = BlockManager::GetInstance();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(tm && bm && camera);
  engine::Vector3 a = camera->WorldToScreenPoint({0, 0, 0}), b = camera->WorldToScreenPoint({tm->TileSize().x, 0, 0});
  const float cell = b.x - a.x;
  ASSERT_GT(cell, 20.f);
  EXPECT_NEAR(bm->DragRange(), cell * SwapDragRange::kCellShare, 0.01f);
  auto send = [](engine::InputEvent::Type type, engine::Vector2 at) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    engine::Input::Queue(e);
    engine::App::RunFrame();
  };
  engine::Vector2Int lt = tm->preViewMap_leftTopTile_matrix;
  GameTile* tile = tm->GetTileOrNull(lt.x + 4, lt.y + 4);
  ASSERT_NE(tile, nullptr);
  engine::Vector3 p = camera->WorldToScreenPoint(tile->transform().position());
  struct Drag {
    float dx, dy;
  };
  // Half a pixel swapped before; a quarter cell or so stays inside the threshold.
  const Drag shaky[] = {{0.5f, 0}, {3, -2}, {-0.25f * cell, 0}, {0, 0.28f * cell}};
  for (const Drag& c : shaky) {
    send(engine::InputEvent::Type::PointerDown, {p.x, p.y});
    send(engine::InputEvent::Type::PointerMove, {p.x + c.dx, p.y + c.dy});
    EXPECT_EQ(bm->SwapCount(), 0) << c.dx << "," << c.dy << " swapped";
    send(engine::InputEvent::Type::PointerUp, {p.x + c.dx, p.y + c.dy});
  }
  send(engine::InputEvent::Type::PointerDown, {p.x, p.y});
  send(engine::InputEvent::Type::PointerMove, {p.x + 0.35f * cell, p.y});
  EXPECT_GT(bm->SwapCount(), 0) << "a drag past the threshold swaps";
  send(engine::InputEvent::Type::PointerUp, {p.x + 0.35f * cell, p.y});
}

// The board shakes under a still camera, and the gravity arrows come back after every 7 s of rest.
TEST_F(GameSceneTest, TheSceneShakesTheBoardAndShowsTheGravityArrowsAfterARest) {
  Load(1);
  ASSERT_TRUE(RunToRest());
  CameraShake* shake = CameraShake::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  ASSERT_TRUE(shake && tm);
  ASSERT_TRUE(shake->ShakingObj);
  EXPECT_EQ(shake->ShakingObj.get(), &tm->gameObject());
  EXPECT_NE(shake->gameObject().GetComponent<CameraWork>(), nullptr) << "the shake sits on the board camera";
  engine::Vector3 camera = shake->transform().position();
  shake->Shaking(0.3f, 0.2f);
  engine::App::RunFrames(3);
  EXPECT_NE(tm->transform().position(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(shake->transform().position(), camera);
  engine::App::RunFrames(32);
  EXPECT_EQ(tm->transform().position(), engine::Vector3(0, 0, 0));

  auto shownArrows = [] {
    int n = 0;
    for (GravityArrow* a : engine::FindObjectsOfType<GravityArrow>())
      if (a->gameObject().activeInHierarchy()) ++n;
    return n;
  };
  engine::App::RunFrames(64 * 5);
  EXPECT_EQ(shownArrows(), 0);
  engine::App::RunFrames(64 * 2 + 40);
  EXPECT_GT(shownArrows(), 0) << "7 s of rest bring the arrows";
}

// A booster's animation plays on the tapped cell and holds the board until it ends; then the booster acts.
TEST_F(GameSceneTest, TheHammerSwingsOnTheTappedCellBeforeThePiecePops) {
  Load(1);
  ASSERT_TRUE(RunToRest());
  TileManager* tm = TileManager::GetInstance();
  StageManager* sm = StageManager::GetInstance();
  AnimationManager* am = AnimationManager::GetInstance();
  ASSERT_TRUE(tm && sm && am);
  for (auto* slot : {&am->hammerObj, &am->crossObj, &am->circleObj, &am->rainbowObj}) {
    ASSERT_TRUE(*slot);
    EXPECT_FALSE((*slot)->activeSelf());
  }
  engine::Vector2Int lt = tm->preViewMap_leftTopTile_matrix;
  GameTile* tile = tm->GetTileOrNull(lt.x + 3, lt.y + 5);
  ASSERT_TRUE(tile && tile->NormalBlock());
  BlockHandle piece(tile->NormalBlock());
  sm->ClickItemButton(1);
  ASSERT_EQ(sm->SelectItem, EUseItem::HAMMER);
  tm->ClickBlock(piece.get());
  engine::App::RunFrames(8);
  EXPECT_TRUE(am->hammerObj->activeSelf());
  EXPECT_EQ(am->hammerObj->transform().position().x, tile->transform().position().x);
  EXPECT_EQ(AnimationManager::AnimCount, 1);
  EXPECT_TRUE(piece.get() && piece->Tile() == tile) << "the piece waits for the swing";
  engine::App::RunFrames(40);
  EXPECT_FALSE(am->hammerObj->activeSelf());
  EXPECT_FALSE(piece.get() && piece->Tile() == tile) << "the hammer took the piece";
  EXPECT_TRUE(RunToRest());
}

// A notch or rounded corners: the display's parts and the board's camera keep inside the safe area, and follow it
// when it changes (a rotated or resized window).
TEST_F(GameSceneTest, TheDisplayAndTheCameraKeepInsideTheSafeArea) {
  engine::Screen::SetSafeArea({0, 40, 540, 860});
  Load(1);
  engine::App::RunFrame();
  engine::GameObject* safe = engine::GameObject::Find("SafeArea");
  ASSERT_NE(safe, nullptr);
  auto* rt = safe->GetComponent<engine::ui::RectTransform>();
  EXPECT_NEAR(rt->anchorMin().y, 40.f / 960, 1e-4);
  EXPECT_NEAR(rt->anchorMax().y, 900.f / 960, 1e-4);
  ASSERT_NE(safe->transform().Find("TopPanel"), nullptr) << "the display's parts sit under the safe area";
  engine::Rect view = engine::Camera::main()->rect();
  EXPECT_NEAR(view.y, 40.f / 960, 1e-4);
  EXPECT_NEAR(view.height, 860.f / 960, 1e-4);

  engine::Screen::ResetSafeArea();
  engine::App::RunFrame();
  EXPECT_NEAR(rt->anchorMin().y, 0, 1e-4);
  EXPECT_NEAR(engine::Camera::main()->rect().height, 1, 1e-4);
}

// The pop step: plain pops and their score, masters and servants, the creation queue and jam.
#include <gtest/gtest.h>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/ItemInfo.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
class PopTest : public ::testing::Test {
 protected:
  void SetUp() override { stage = &engine::CreateObject("StageManager").AddComponent<StageManager>(); }
  void TearDown() override { engine::App::Reset(); }

  // Match detection and the pop step, as the pop phase runs them on entry.
  static void PopPhase(BoardText& board) {
    BlockManager& bm = board.blocks();
    bm.ClearPopCondition();
    ASSERT_TRUE(bm.PopCheck(false));
    bm.Pop();
  }

  StageManager* stage = nullptr;
};
}  // namespace

TEST_F(PopTest, ALineOfThreeScores150) {
  BoardText board(".r .r .r .g\n");
  PopPhase(board);
  EXPECT_EQ(board.Print(), BoardText::Normalize(". . . .g\n"));
  EXPECT_EQ(stage->PreScore, 150);
  EXPECT_EQ(stage->shownScoreTexts.size(), 3u);
  EXPECT_TRUE(board.blocks().popList.empty());
}

TEST_F(PopTest, ServantsMergeIntoTheMasterAfter022Seconds) {
  BoardText board(".r .r .r .r\n");
  BlockManager& bm = board.blocks();
  PopPhase(board);
  GameBlock* master = board.Block(1, 0);
  EXPECT_TRUE(master->IsMasterBlock());
  ASSERT_EQ(bm.itemList.size(), 1u);
  EXPECT_EQ(bm.itemList[0].ID, EID::VERTICAL);
  EXPECT_TRUE(board.Block(0, 0)->IsMoving());
  EXPECT_FALSE(bm.IsMovingEnd());

  bm.CreateSpecialBlock();   // the pop phase's next update, servants still flying
  EXPECT_TRUE(bm.itemList.empty());
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r .VERTICAL/r .r .r\n"));
  EXPECT_EQ(stage->PreScore, 0);

  board.Step(14);   // 0.219 s
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r .VERTICAL/r .r .r\n"));
  board.Step(2);
  EXPECT_EQ(board.Print(), BoardText::Normalize(". .VERTICAL/r . .\n"));
  EXPECT_EQ(stage->PreScore, 150);   // three servants; the master scores nothing
  EXPECT_TRUE(bm.IsMovingEnd());
  EXPECT_TRUE(master->serventBlocks.empty());
  // The master counted once, as the plain block it was.
  int reds = 0;
  for (const auto& c : stage->collectedMissions) reds += c.id == EID::NORMAL && c.color == EColor::RED;
  EXPECT_EQ(reds, 4);

  // Until the pop phase ends the new special ignores bombs; then it is an ordinary special.
  master->BombPop();
  EXPECT_EQ(board.Block(1, 0), master);
  bm.SetNotMasterBlock();
  EXPECT_FALSE(master->IsMasterBlock());
}

TEST_F(PopTest, TheSwappedPieceBecomesTheSpecial) {
  struct Case {
    int first, second;   // columns of the swapped pair; -1: not in the line
    int master;
  };
  const Case cases[] = {{-1, -1, 1}, {2, -1, 2}, {3, 0, 0}, {-1, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.master);
    BoardText board(".r .r .r .r .g\n");
    BlockManager& bm = board.blocks();
    bm.InputSwapBlock(board.Block(c.first < 0 ? 4 : c.first, 0), c.second < 0 ? nullptr : board.Block(c.second, 0));
    PopPhase(board);
    bm.CreateSpecialBlock();
    EXPECT_EQ(board.Block(c.master, 0)->ID(), EID::VERTICAL);
    engine::App::Reset();
    SetUp();
  }
}

TEST_F(PopTest, AFiveInARowLeavesAColourBombAndAnOverlayIfTheSceneHasOne) {
  BoardText board(".r .r .r .r .r\n");
  PopPhase(board);
  board.blocks().CreateSpecialBlock();
  board.Step(20);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".COLOR_BOMB . . . .\n"));
  // No overlay object in this scene: the piece keeps its own picture.
  EXPECT_NE(board.Block(0, 0)->Renderer()->sprite(), nullptr);
}

TEST_F(PopTest, JamSpreadsOntoEveryCellOfALineThatTouchesIt) {
  BoardText board(".JAM+r .r .r .g\n");
  PopPhase(board);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".JAM .JAM .JAM .g\n"));
}

TEST_F(PopTest, ASpecialInsideAResultGoesOff) {
  BoardText board(".r .r .HORIZONTAL/r .r\n");
  AnimationManager* am = AnimationManager::GetInstance();
  am->shownEffects.clear();
  PopPhase(board);
  ASSERT_FALSE(am->shownEffects.empty());
  EXPECT_NE(am->shownEffects[0].find("HORIZONTAL"), std::string::npos);
}

TEST_F(PopTest, ABlockHandedBackBeforeThePopIsPassedOver) {
  BoardText board(".r .r .r .r\n");
  BlockManager& bm = board.blocks();
  ASSERT_TRUE(bm.PopCheck(false));
  GameBlock* gone = board.Block(2, 0);
  board.Tile(2, 0)->RemoveBlock(gone);
  gone->Clear();
  engine::Log::Capture log;
  bm.Pop();
  board.Step(20);
  // The three that are left judge as a group of three and pop; the pooled piece is not touched again.
  EXPECT_EQ(board.Print(), BoardText::Normalize(". . . .\n"));
  EXPECT_EQ(stage->PreScore, 150);
  EXPECT_TRUE(gone->IsInPool());
  EXPECT_FALSE(log.Contains("handed back twice"));
}

TEST_F(PopTest, OneQueuedSpecialPerCell) {
  BoardText board(".r .g\n");
  BlockManager& bm = board.blocks();
  board.Block(0, 0)->SetMasterBlock(EItem::X_BOMB);
  board.Block(0, 0)->SetMasterBlock(EItem::RHOMBUS_BOMB);
  board.Block(1, 0)->SetMasterBlock(EItem::COLOR_BOMB);
  ASSERT_EQ(bm.itemList.size(), 2u);
  EXPECT_EQ(bm.itemList[0].ID, EID::X);
  EXPECT_EQ(bm.itemList[1].ID, EID::COLOR_BOMB);
  EXPECT_EQ(bm.itemList[1].matrix, (engine::Vector2Int{1, 0}));
}

TEST_F(PopTest, AQueuedSpecialIsForgottenWhenItsPieceGoesBackToThePool) {
  BoardText board(".r .g\n", {.poolCopies = 0});
  BlockManager& bm = board.blocks();
  GameBlock* master = board.Block(0, 0);
  master->SetMasterBlock(EItem::X_BOMB);
  board.Tile(0, 0)->RemoveBlock(master);
  master->Clear();
  // The pool hands the same object out again as a new piece: the queued entry must not reach it.
  GameBlock* reused = board.Place(0, 0, "b");
  ASSERT_EQ(reused, master);
  bm.CreateSpecialBlock();
  EXPECT_EQ(board.Print(), BoardText::Normalize(".b .g\n"));
  EXPECT_TRUE(bm.itemList.empty());
}

// The reshuffle of a board without moves, the stage-start recolouring and the start items.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/GameTile.h"
#include "board/Shuffle.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
class ShuffleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Shuffle::maxPasses = Shuffle::kMaxPasses;
    engine::App::Reset();
  }
  StageManager& Stage(std::initializer_list<EColor> mix) {
    auto& st = engine::CreateObject("StageManager").AddComponent<StageManager>();
    for (EColor c : mix) st.stageInfo.AddBasicBlock(BlockInfo{EID::NORMAL, c, 1, 0}, 1);
    return st;
  }
};

std::string NoMoveBoard() {
  const char* colours = "rygb";
  std::string text;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) text += std::string(".") + colours[(x + 2 * y) % 4] + " ";
    text += "\n";
  }
  return text;
}

// Where every piece stands, by identity.
std::map<GameBlock*, GameTile*> Cells(BoardText& b) {
  std::map<GameBlock*, GameTile*> out;
  for (auto& [m, t] : b.tiles().tileDictionary)
    for (auto& r : t->blocks) out[r.get()] = t.get();
  return out;
}

void ExpectOnePiecePerCell(BoardText& b) {
  std::set<GameBlock*> seen;
  for (auto& [m, t] : b.tiles().tileDictionary)
    if (GameBlock* x = t->NormalBlock()) {
      EXPECT_TRUE(seen.insert(x).second) << "a piece on two cells";
      EXPECT_EQ(x->Tile(), t.get());
    }
}
}  // namespace

TEST_F(ShuffleTest, DealsUntilAMoveExistsWithoutAReadyMatch) {
  Stage({});
  BoardText board(NoMoveBoard() + ".r+JAIL .BOX .HORIZONTAL/r\n");
  ASSERT_EQ(board.blocks().HintCheck(), nullptr);
  GameBlock* jailed = board.Block(0, 9);
  GameBlock* special = board.Block(2, 9);
  auto before = Cells(board);
  const double t0 = engine::Time::time();
  board.tiles().SetShuffleTile();
  EXPECT_TRUE(board.tiles().ShuffleOn);
  double end = -1;
  for (int i = 0; i < 200 && board.tiles().ShuffleOn; ++i) {
    board.Step(1);
    if (!board.tiles().ShuffleOn) end = engine::Time::time() - t0;
  }
  // 0.6 s, the deal, 0.3 s, then a 0.22 s move to the new cells.
  EXPECT_GT(end, 0.6 + 0.3 + 0.22 - 1e-9);
  EXPECT_LT(end, 0.6 + 0.3 + 0.22 + 0.1);
  EXPECT_NE(board.blocks().HintCheck(), nullptr);
  EXPECT_FALSE(board.blocks().PopCheck(false));
  board.blocks().ClearPopCondition();
  ExpectOnePiecePerCell(board);
  // Only the visible plain blocks were dealt; the window is rows 0..8, so row 9 stays as it was.
  EXPECT_EQ(board.Block(0, 9), jailed);
  EXPECT_EQ(board.Block(2, 9), special);
  auto after = Cells(board);
  EXPECT_EQ(before.size(), after.size());
  for (auto& [b, t] : after) EXPECT_TRUE(before.count(b));
  EXPECT_EQ(StageManager::GetInstance()->gameOverCount, 0);
}

TEST_F(ShuffleTest, BoardThatCanNeverPlayGivesUpAfterTheLastPass) {
  StageManager& st = Stage({});
  BoardText board(R"(
    .r .BOX .y
    .BOX .BOX .BOX
  )");
  board.tiles().SetShuffleTile();
  for (int i = 0; i < 400 && board.tiles().ShuffleOn; ++i) board.Step(1);
  EXPECT_FALSE(board.tiles().ShuffleOn);
  EXPECT_EQ(Shuffle::lastPasses, Shuffle::kMaxPasses);
  EXPECT_EQ(st.gameOverCount, 1);
  ExpectOnePiecePerCell(board);
}

TEST_F(ShuffleTest, LastPassThatSucceedsDoesNotLoseTheStage) {
  // Two line bombs side by side always offer a move and two plain blocks never match: every deal passes.
  StageManager& st = Stage({});
  Shuffle::maxPasses = 1;
  BoardText board(".HORIZONTAL/r .VERTICAL/g .r .y\n");
  board.tiles().SetShuffleTile();
  for (int i = 0; i < 200 && board.tiles().ShuffleOn; ++i) board.Step(1);
  EXPECT_EQ(Shuffle::lastPasses, 1);
  EXPECT_EQ(st.gameOverCount, 0);
}

TEST_F(ShuffleTest, StartColouringLeavesNoReadyMatch) {
  Stage({EColor::RED, EColor::YELLOW, EColor::GREEN, EColor::BLUE, EColor::PURPLE});
  BoardText board(R"(
    .r .r .r .r .g
    .r .y .y .y .g
    .r .b .b .p .g
    .r .y .b .p .b
  )");
  // The map fixes the colour of (0,0): it keeps red whatever the draws.
  board.tiles().settingBlockList = {{0, 0}};
  BlockManager& bm = board.blocks();
  int passes = 0;
  while (passes < 2700 && bm.PopCheck(true)) {
    bm.ChangeColorToMapSetting(board.tiles().settingBlockList);
    bm.ClearPopCondition();
    ++passes;
  }
  EXPECT_GT(passes, 0);
  EXPECT_FALSE(bm.PopCheck(true));
  EXPECT_TRUE(bm.popList.empty());
  EXPECT_EQ(board.Block(0, 0)->Color(), EColor::RED);
  // Single-colour mix: every draw is the block's own colour, nothing can change.
  engine::App::Reset();
  Stage({EColor::RED});
  BoardText mono(".r .r .r\n");
  mono.blocks().PopCheck(true);
  mono.blocks().ChangeColorToMapSetting({});
  EXPECT_TRUE(mono.blocks().popList.empty());
  // A search keeps its marks until they are cleared.
  mono.blocks().ClearPopCondition();
  EXPECT_TRUE(mono.blocks().PopCheck(true));
}

TEST_F(ShuffleTest, SetBlockToItemPicksOnlyAVisiblePlainUncoveredBlock) {
  Stage({});
  BoardText board(R"(
    .HORIZONTAL/r .r+JAIL .BOX .y
  )");
  board.blocks().SetBlockToItem(EID::RHOMBUS);
  EXPECT_EQ(board.Block(3, 0)->ID(), EID::RHOMBUS);
  EXPECT_EQ(board.Block(3, 0)->Color(), EColor::YELLOW);
  EXPECT_EQ(board.Block(1, 0)->ID(), EID::NORMAL);
  board.blocks().SetBlockToItem(EID::COLOR_BOMB);   // no plain block left: nothing happens
  EXPECT_EQ(board.Block(3, 0)->ID(), EID::RHOMBUS);
  EXPECT_EQ(board.Block(1, 0)->ID(), EID::NORMAL);
}

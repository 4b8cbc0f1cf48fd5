// How a hit spreads over cells: which piece of a cell takes it, the neighbour order, the once-per-phase
// guard and jam spreading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/ParticleManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
// Lays out small boards from text, hits chosen cells directly through their tile and checks which
// pieces lose a hit point and which cells count as damaged for the phase. The stage manager is
// created before the board in each test, because popped and spread pieces are reported to it as
// collected missions. Results are read back by printing the board or by asking a piece for its HP,
// and one test recovers the order of the hits from the particles they showed.
class PopSpreadTest : public ::testing::Test {
 protected:
  void SetUp() override { stage = &engine::CreateObject("StageManager").AddComponent<StageManager>(); }
  void TearDown() override { engine::App::Reset(); }

  // The cell a hit particle was shown at.
  static std::string CellAt(const BoardText& board, engine::Vector3 p) {
    // Compares x and y only, within a thousandth of a unit, and skips places that have no tile. A
    // particle that lies on no cell gives "?", so it fails the order check instead of dropping out
    // of it.
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x)
        if (GameTile* t = board.Tile(x, y)) {
          engine::Vector3 q = t->transform().position();
          if (std::abs(q.x - p.x) < 1e-3f && std::abs(q.y - p.y) < 1e-3f) return std::to_string(x) + "," + std::to_string(y);
        }
    return "?";
  }

  StageManager* stage = nullptr;
};
}  // namespace

TEST_F(PopSpreadTest, SidePopReachesTheTopLayerInOrderDownLeftRightUp) {
  BoardText board(R"(
    .   .BOX*2 .
    .BOX*2 .r  .BOX*2
    .   .g+ICE*2 .
  )");
  board.Tile(1, 1)->RegisterSidePop(EColor::RED);
  const auto& shown = ParticleManager::GetInstance()->shown;
  std::vector<std::string> order;
  for (const auto& s : shown) order.push_back(CellAt(board, s.position));
  // Rows count downwards, so from the centre (1,1) the cell below is (1,2) and the one above is
  // (1,0).
  EXPECT_EQ(order, (std::vector<std::string>{"1,2", "0,1", "2,1", "1,0"}));
  // The cover took the hit; the block beneath it is untouched.
  EXPECT_EQ(board.Print(), BoardText::Normalize(R"(
    . .BOX .
    .BOX .r .BOX
    . .g+ICE .
  )"));
}

TEST_F(PopSpreadTest, ACellIsHitOncePerPopPhase) {
  BoardText board(".r .BOX*3\n");
  GameTile* box = board.Tile(1, 0);
  box->BombPop();
  EXPECT_TRUE(box->IsDamagedThisTurn);
  board.Tile(0, 0)->RegisterSidePop(EColor::RED);   // same phase: ignored
  board.Tile(0, 0)->RegisterBombSidePop();
  EXPECT_EQ(box->blocks[0]->HP(), 2);
  // The bomb took the box from 3 to 2 and both side pops were swallowed. Ending the phase clears
  // the damaged mark, so the next side pop takes it to 1.
  board.tiles().TileBombEnd();
  board.Tile(0, 0)->RegisterSidePop(EColor::RED);
  EXPECT_EQ(box->blocks[0]->HP(), 1);
}

TEST_F(PopSpreadTest, GoldAndTabletFloorLeaveTheCellOpen) {
  BoardText board(".GOLD*2 .TABLET_FLOOR*2 .BOX*2\n");
  for (int x = 0; x < 3; ++x) board.Tile(x, 0)->BombPop();
  // The two floors lose a point like the box does, but their cells stay unmarked and can take
  // another hit in the same phase.
  EXPECT_FALSE(board.Tile(0, 0)->IsDamagedThisTurn);
  EXPECT_FALSE(board.Tile(1, 0)->IsDamagedThisTurn);
  EXPECT_TRUE(board.Tile(2, 0)->IsDamagedThisTurn);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".GOLD .TABLET_FLOOR .BOX\n"));
}

TEST_F(PopSpreadTest, BombPopOnAnEmptyCellChangesNothing) {
  BoardText board(". .r\n");
  // Set by hand to show that a bomb clears this flag even when there is no piece to hit.
  board.Tile(0, 0)->IsDoubleRainbow = true;
  board.Tile(0, 0)->BombPop();
  EXPECT_FALSE(board.Tile(0, 0)->IsDoubleRainbow);
  EXPECT_FALSE(board.Tile(0, 0)->IsDamagedThisTurn);
  EXPECT_EQ(board.Print(), BoardText::Normalize(". .r\n"));
}

TEST_F(PopSpreadTest, FloorPopHitsTheBreakableFloorEvenOnADamagedCell) {
  BoardText board(".r+TABLET_FLOOR*2\n");
  GameTile* t = board.Tile(0, 0);
  // Marked by hand as already hit: a floor pop has to get past the guard that stops side pops,
  // taking the floor from 2 to 1.
  t->IsDamagedThisTurn = true;
  t->RegisterFloorPop();
  EXPECT_EQ(t->GetBlockOrNULL(EDepth::FLOOR)->HP(), 1);
}

TEST_F(PopSpreadTest, JamSpreadsOnlyOntoOpenCells) {
  // Cells, left to right: plain, ice-covered, void, ladder, jam already, gold floor, tablet floor, empty.
  BoardText board(".r .g+ICE # L .JAM+b .GOLD*2+y .TABLET_FLOOR+p .\n");
  for (int x = 0; x < 8; ++x) board.Tile(x, 0)->RegisterJamPop();
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r+JAM .g+ICE # L .JAM+b .GOLD*2+y .TABLET_FLOOR+p .JAM\n"));
  int jams = 0;
  for (const auto& c : stage->collectedMissions) jams += c.id == EID::JAM;
  // Only the first and last cells gained jam. The jam that was there before is not collected a
  // second time.
  EXPECT_EQ(jams, 2);
  // The floors kept their place in the stack: they can still be hit.
  board.Tile(5, 0)->RegisterFloorPop();
  ASSERT_NE(board.Tile(5, 0)->GetBlockOrNULL(EDepth::FLOOR), nullptr);
  EXPECT_EQ(board.Tile(5, 0)->GetBlockOrNULL(EDepth::FLOOR)->HP(), 1);
}

TEST_F(PopSpreadTest, CellQueries) {
  BoardText board(".JAM+BOX .JAM+r .r .BOX .SHIELD\n");
  // Jam under a box is not free, and the box is what blocks it; jam under a plain piece is free.
  // The third cell has no jam at all, so it is not free jam either.
  EXPECT_FALSE(board.Tile(0, 0)->IsFreeJam());
  EXPECT_TRUE(board.Tile(0, 0)->IsJamHateBlock());
  EXPECT_TRUE(board.Tile(1, 0)->IsFreeJam());
  EXPECT_FALSE(board.Tile(2, 0)->IsFreeJam());
  EXPECT_TRUE(board.Tile(2, 0)->IsPopAble());
  EXPECT_FALSE(board.Tile(3, 0)->IsPopAble());   // a box pops by no rule of its own
  EXPECT_TRUE(board.Tile(4, 0)->IsAntiBomb());
  EXPECT_FALSE(board.Tile(3, 0)->IsAntiBomb());
}

TEST_F(PopSpreadTest, ACellIsNotPopAbleWhileAPieceFallsIntoIt) {
  BoardText board("Sr\nE\n");
  board.AddChain({{0, 1}, {0, 0}});
  GameBlock* b = board.Block(0, 0);
  ASSERT_NE(b, nullptr);
  // The piece leaves its old cell before it drops, so it is not held by two cells at once. The
  // lower cell then refuses pops until the fall is over, for which 60 frames are enough.
  board.Tile(0, 0)->RemoveBlock(b);
  ASSERT_TRUE(b->Drop(board.Tile(0, 1)));
  EXPECT_FALSE(board.Tile(0, 1)->IsPopAble());
  board.Step(60);
  EXPECT_TRUE(board.Tile(0, 1)->IsPopAble());
}

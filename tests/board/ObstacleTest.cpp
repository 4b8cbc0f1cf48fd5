// The obstacle damage model: which hits each kind takes by its flags, layers, 25 points, missions, removal.
#include <gtest/gtest.h>

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/ObstacleBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
class ObstacleTest : public ::testing::Test {
 protected:
  void SetUp() override { stage = &engine::CreateObject("StageManager").AddComponent<StageManager>(); }
  void TearDown() override { engine::App::Reset(); }
  StageManager* stage = nullptr;
};

enum class Hit { SideRed, SideGreen, SideBomb, ColourPop, Bomb };

struct HitCase {
  const char* piece;   // the obstacle, in board text, on cell (1,0); (0,0) holds a red block
  Hit hit;
  const char* after;   // cell (1,0) afterwards
  int score;
  bool collected;      // counted for the missions
  bool noBreak = false;   // the kind's record without Break
};

void Apply(BoardText& board, Hit hit) {
  GameTile* at = board.Tile(1, 0);
  GameBlock* piece = at->GetUppermostBlockOrNull();
  ASSERT_NE(piece, nullptr);
  switch (hit) {
    case Hit::SideRed: piece->SidePop(EColor::RED, EDirection::RIGHT); break;
    case Hit::SideGreen: piece->SidePop(EColor::GREEN, EDirection::RIGHT); break;
    case Hit::SideBomb: piece->BombSidePop(); break;
    case Hit::ColourPop: piece->Pop(true); break;
    case Hit::Bomb: piece->BombPop(); break;
  }
}
}  // namespace

TEST_F(ObstacleTest, HitsByFlagHpAndBreak) {
  const HitCase cases[] = {
      {"BOX*2", Hit::SideRed, ".BOX", 0, false},
      {"BOX", Hit::SideRed, ".", 25, true},
      {"BOX", Hit::SideBomb, ".", 25, true},
      {"BOX", Hit::Bomb, ".", 25, true},
      {"BOX", Hit::ColourPop, ".BOX", 0, false},          // no colour pop
      {"BOX_COLOR/r", Hit::SideRed, ".", 25, true},
      {"BOX_COLOR/r", Hit::SideGreen, ".BOX_COLOR/r", 0, false},
      {"METAL_BOX", Hit::SideRed, ".METAL_BOX", 0, false},   // only bombs reach it
      {"METAL_BOX", Hit::SideBomb, ".METAL_BOX", 0, false},
      {"METAL_BOX", Hit::Bomb, ".", 25, true},
      {"GLASS_COLOR/g*2", Hit::ColourPop, ".GLASS_COLOR/g", 50, false},
      {"GLASS_COLOR/g", Hit::ColourPop, ".", 50, true},      // the base pop's 50 stand for it
      {"GLASS_COLOR/g", Hit::SideRed, ".GLASS_COLOR/g", 0, false},
      {"BOX", Hit::SideRed, ".BOX*0", 25, false, true},     // no Break: stays at 0
      {"BOX*0", Hit::SideRed, ".BOX*0", 25, false, true},   // and scores again
      {"BOX", Hit::SideBomb, ".BOX*0", 25, false, true},
      {"BOX*0", Hit::Bomb, ".", 25, true, true},            // a bomb removes it whatever Break says
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " hit " + std::to_string(static_cast<int>(c.hit)));
    BoardText board(std::string(".r .") + c.piece + "\n");
    if (c.noBreak) {
      GameBlock* piece = board.Tile(1, 0)->blocks[0].get();
      BlockProperty p = piece->Property();
      p.popProperty.Break = false;
      piece->SetProperty(&p);
    }
    Apply(board, c.hit);
    EXPECT_EQ(board.Print(), BoardText::Normalize(std::string(".r ") + c.after + "\n"));
    EXPECT_EQ(stage->PreScore, c.score);
    EXPECT_EQ(!stage->collectedMissions.empty(), c.collected);
    engine::App::Reset();
    SetUp();
  }
}

TEST_F(ObstacleTest, SidePopRefusedOnADamagedCellOrOutsideTheWindow) {
  BoardText board(".BOX .r .BOX\n");
  board.Tile(0, 0)->IsDamagedThisTurn = true;
  board.tiles().preViewMap_leftTopTile_matrix = {-7, 0};   // the window ends at column 1
  board.Tile(1, 0)->RegisterSidePop(EColor::RED);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".BOX .r .BOX\n"));
  EXPECT_EQ(stage->PreScore, 0);
}

TEST_F(ObstacleTest, AFloorPieceIsNotStoppedByTheHitAboveIt) {
  BoardText board(".TABLET_FLOOR*2+BOX*2\n");
  GameTile* t = board.Tile(0, 0);
  t->BombPop();   // the box, on top, takes it and marks the cell
  ASSERT_TRUE(t->IsDamagedThisTurn);
  t->RegisterFloorPop();
  t->RegisterFloorPop();   // one bomb hit per piece and phase
  EXPECT_EQ(board.Print(), BoardText::Normalize(".TABLET_FLOOR+BOX\n"));
}

TEST_F(ObstacleTest, AColourPopUnderAJailPopsTheJail) {
  BoardText board(".GLASS_COLOR/b+JAIL\n");
  board.Block(0, 0)->Pop(true);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".GLASS_COLOR/b\n"));
}

TEST_F(ObstacleTest, ADestroyedTimeBombPoppedByAMatchAlsoHitsItsFloor) {
  BoardText board(".TABLET_FLOOR+TIMEBOMB_ICE/r\n");
  board.Block(0, 0)->Pop(true);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".\n"));
}

TEST_F(ObstacleTest, GiftBoxContents) {
  const std::pair<int, EID> table[] = {{0, EID::VERTICAL},  {40, EID::VERTICAL}, {41, EID::HORIZONTAL},
                                       {80, EID::HORIZONTAL}, {81, EID::RHOMBUS}, {95, EID::RHOMBUS},
                                       {96, EID::COLOR_BOMB}, {99, EID::COLOR_BOMB}};
  for (auto [n, id] : table) EXPECT_EQ(ObstacleBlock::GiftSpecial(n), id) << n;
  // Broken gift boxes leave one special of a stage colour for their cell, never orange.
  BoardText board(". . . . . . . . .\n");
  auto gift = DataContainer::GetInstance()->GetObstacleDataOrNULL(EID::GIFTBOX);
  for (int x = 0; x < 9; ++x) {
    // The gift box's own piece comes with the obstacle kinds; the plain obstacle carries its rules here.
    GameBlock* b = board.blocks().GetGameBlockOrNull(EID::BOX);
    b->Setting(EColor::NONE, EID::GIFTBOX, 1, 0);
    b->SetProperty(gift.get());
    b->SetTile(board.Tile(x, 0));
  }
  for (int x = 0; x < 9; ++x) board.Block(x, 0)->Pop(true);
  ASSERT_EQ(board.blocks().giftList.size(), 9u);
  int x = 0;
  for (const auto& [cell, gift] : board.blocks().giftList) {
    EXPECT_EQ(cell.get(), board.Tile(x++, 0));
    EXPECT_GE(static_cast<int>(gift.color), 0);
    EXPECT_LE(static_cast<int>(gift.color), 4);
    EXPECT_EQ(gift.HP, 1);
  }
  // The first gift of a cell stays.
  board.blocks().AddOpenBox(board.Tile(0, 0), BlockInfo(EID::X, EColor::RED, 1, 0));
  EXPECT_NE(board.blocks().giftList.begin()->second.ID, EID::X);
}

TEST_F(ObstacleTest, DropAndMoveRefusals) {
  BoardText board(".BOX .r .\n");
  GameBlock* box = board.Tile(0, 0)->blocks[0].get();
  EXPECT_FALSE(box->Drop(board.Tile(1, 0)));
  EXPECT_EQ(box->Tile(), board.Tile(0, 0));
  EXPECT_TRUE(box->Move(board.Tile(2, 0)));
  EXPECT_FALSE(box->Move(board.Tile(0, 0)));   // still sliding
  board.Step(20);
  EXPECT_FALSE(box->IsMoving());
  EXPECT_EQ(box->Tile(), board.Tile(2, 0));
}

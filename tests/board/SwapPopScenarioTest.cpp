// A whole move, headless: the player's drag makes a line of five, the board pops, a colour bomb stands at
// the dragged piece's cell, blocks fall and refill, and the board settles.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Time.h"
#include "play/StageManager.h"
#include "support/BoardText.h"
#include "support/TurnPhases.h"

namespace {
class SwapPopScenarioTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

std::string After(const TurnPhases& turn, const std::string& state, int nth = 0) {
  for (const auto& [s, text] : turn.exits)
    if (s == state && nth-- == 0) return text;
  return "(never left " + state + ")";
}
}  // namespace

TEST_F(SwapPopScenarioTest, ALineOfFiveMadeByADragBecomesAColourBombAndTheBoardSettles) {
  auto& stage = engine::CreateObject("StageManager").AddComponent<StageManager>();
  for (EColor c : {EColor::RED, EColor::YELLOW, EColor::GREEN, EColor::BLUE})
    stage.stageInfo.AddBasicBlock(BlockInfo(EID::NORMAL, c, 1, 0), 1);
  stage.PreMoveCount = 10;
  BoardText board(R"(
    Sg Sb Sy Sg Sb
    .y .g .b .y .g
    .b .y .r .b .y
    .r .r .g .r .r
    Eb Eg Ey Eb Eg
  )");
  board.tiles().ConnectEndToStartTile();
  TurnPhases turn(board, stage);
  board.blocks().IsSwapAble = true;

  // WAITUSERINPUT: the red of (2,2) is dragged down onto the green below it.
  GameBlock* dragged = board.Block(2, 2);
  engine::PointerEvent e;
  e.position = {270, 500};
  dragged->OnPointerDown(e);
  e.position = {270, 480};
  dragged->OnPointerDrag(e);
  for (int f = 0; f < 600 && !(turn.state == "WAITUSERINPUT" && turn.exits.size() > 1); ++f) turn.Frame();

  EXPECT_EQ(After(turn, "WAITUSERINPUT"), BoardText::Normalize(R"(
    Sg Sb Sy Sg Sb
    .y .g .b .y .g
    .b .y .g .b .y
    .r .r .r .r .r
    Eb Eg Ey Eb Eg
  )"));
  // POP: the five judged as a line; the dragged piece is the master. ITEM_CREATE waits for the servants.
  EXPECT_EQ(After(turn, "ITEM_CREATE"), BoardText::Normalize(R"(
    Sg Sb Sy Sg Sb
    .y .g .b .y .g
    .b .y .g .b .y
    . . .COLOR_BOMB . .
    Eb Eg Ey Eb Eg
  )"));
  EXPECT_EQ(dragged->ID(), EID::COLOR_BOMB);
  EXPECT_EQ(dragged->Tile(), board.Tile(2, 3));
  // DROP: the first step moves every block that can fall, at once in the cells; the moves run on.
  EXPECT_EQ(After(turn, "DROP"), BoardText::Normalize(R"(
    S  S  Sy S  S
    .g .b .b .g .b
    .y .g .g .y .g
    .b .y .COLOR_BOMB .b .y
    Eb Eg Ey Eb Eg
  )"));
  // DROP and POP in turn until nothing falls, nothing is refilled and nothing matches; the new top row
  // comes from the stage's mix with the game's seeded generator.
  ASSERT_EQ(turn.state, "WAITUSERINPUT");
  EXPECT_EQ(board.Print(), BoardText::Normalize(R"(
    Sr Sb Sy Sy Sr
    .g .b .b .g .b
    .y .g .g .y .g
    .b .y .COLOR_BOMB .b .y
    Eb Eg Ey Eb Eg
  )"));
  EXPECT_EQ(stage.PreScore, 200);   // four servants at 50; the master scores nothing
  EXPECT_EQ(stage.PreMoveCount, 9);
  EXPECT_EQ(stage.ComboCount, 1);
  EXPECT_TRUE(board.blocks().IsMovingEnd());
  EXPECT_FALSE(board.blocks().IsDropMoving());
}

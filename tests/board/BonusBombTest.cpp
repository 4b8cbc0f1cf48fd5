// The end-of-stage volleys: what counts as a special still to go off, and how many a volley sets off.
#include <gtest/gtest.h>

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "engine/core/App.h"
#include "support/BoardText.h"

namespace {
class BonusBombTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
  // Ten rows: the visible window is rows 0 to 8, row 9 lies below it.
  static std::string Rows(const std::string& lastRow) {
    std::string text;
    const char* colours = "rygb";
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 4; ++x) text += std::string(".") + colours[(x + y) % 4] + " ";
      text += "\n";
    }
    return text + lastRow + "\n";
  }
};
}  // namespace

TEST_F(BonusBombTest, OnlySpecialsInTheVisibleWindowKeepTheBonusGoing) {
  BoardText board(Rows(".HORIZONTAL/r .COLOR_BOMB .r .y"));
  EXPECT_FALSE(board.blocks().IsActiveBomb()) << "row 9 is outside the window";
  board.Place(1, 1, "FISH/r");
  EXPECT_FALSE(board.blocks().IsActiveBomb()) << "a fish is no bomb";
  board.Place(2, 2, "X/g");
  EXPECT_TRUE(board.blocks().IsActiveBomb());
}

TEST_F(BonusBombTest, AVolleySetsOffVisibleBombsAndLeavesTheOneBelowTheWindow) {
  BoardText board(Rows(".VERTICAL/r .r .y .g"));
  for (int x = 0; x < 4; ++x) board.Place(x, 0, x % 2 ? "HORIZONTAL/y" : "VERTICAL/b");
  board.Place(0, 4, "RHOMBUS/g");
  GameBlock* below = board.Block(0, 9);
  ASSERT_TRUE(below);
  const size_t before = board.blocks().GetBlocksToUseID(EID::HORIZONTAL).size() +
                        board.blocks().GetBlocksToUseID(EID::VERTICAL).size() +
                        board.blocks().GetBlocksToUseID(EID::RHOMBUS).size();
  board.blocks().ShowClearBomb();
  board.Step(1);
  EXPECT_EQ(board.blocks().clearBombCount, 1);
  // Volley 1 sets off a visible bomb; the one below the window is left alone.
  const size_t after = board.blocks().GetBlocksToUseID(EID::HORIZONTAL).size() +
                       board.blocks().GetBlocksToUseID(EID::VERTICAL).size() +
                       board.blocks().GetBlocksToUseID(EID::RHOMBUS).size();
  EXPECT_GE(before - after, 1u);
  EXPECT_EQ(board.Block(0, 9), below);
  EXPECT_EQ(below->ID(), EID::VERTICAL);
}

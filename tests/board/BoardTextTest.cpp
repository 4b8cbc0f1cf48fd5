// The text harness itself: what is written is what is built, and printing gives it back.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "support/BoardText.h"

namespace {
class BoardTextHarness : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};
}  // namespace

TEST_F(BoardTextHarness, RoundTrip) {
  // Covers the token forms together: drop marks on cells, colours by letter or after a slash, *3
  // for hit points and + for a second piece on the same cell.
  const char* text = R"(
    S      S<     ~
    .r     .COLOR_BOMB .BOX*3
    .g+JAIL #     L>
    E      .HORIZONTAL/p E^b
  )";
  BoardText board(text);
  // Compares with the normalized text, so the uneven column padding above doesn't matter.
  EXPECT_EQ(board.Print(), BoardText::Normalize(text));
  EXPECT_EQ(board.width(), 3);
  EXPECT_EQ(board.Tile(2, 0), nullptr);
  EXPECT_EQ(board.Tile(1, 0)->DropDirection(), EDirection::LEFT);
  EXPECT_EQ(board.Tile(2, 2)->TileKind(), ETileKind::LADDER);
  GameBlock* box = board.Tile(2, 1)->blocks[0].get();
  EXPECT_EQ(box->ID(), EID::BOX);
  EXPECT_EQ(box->HP(), 3);
  EXPECT_EQ(board.Block(1, 3)->ID(), EID::HORIZONTAL);
  EXPECT_EQ(board.Block(1, 3)->Color(), EColor::PURPLE);
  EXPECT_EQ(board.tiles().startTiles.size(), 2u);
  // Row 1 gives three pieces, row 2 gives two (g and its JAIL) and row 3 gives two, seven in all.
  EXPECT_EQ(board.blocks().blockList.size(), 7u);
}

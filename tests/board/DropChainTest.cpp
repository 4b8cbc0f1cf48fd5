// Drop chains: the roads along the drop directions, through tunnels and over ladders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "support/BoardText.h"

namespace {
class DropChains : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

// "x,y x,y ..." of every chain, one a line, downstream end first.
std::string Chains(const TileManager& tm) {
  std::string out;
  for (const auto& chain : tm.endToStartTiles) {
    std::string line;
    for (const auto& t : chain) line += (line.empty() ? "" : " ") + std::to_string(t->Matrix().x) + "," + std::to_string(t->Matrix().y);
    out += line + "\n";
  }
  return out;
}

std::string Grid(int w, int h, char fill = '.') {
  std::string s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s += std::string(y == 0 ? "S" : y == h - 1 ? "E" : std::string(1, fill)) + " ";
    s += "\n";
  }
  return s;
}
}  // namespace

TEST_F(DropChains, PlainBoardGivesOneChainPerColumnEndFirst) {
  BoardText board(Grid(9, 9));
  TileManager& tm = board.tiles();
  tm.ConnectEndToStartTile();
  ASSERT_EQ(tm.endToStartTiles.size(), 9u);
  for (int x = 0; x < 9; ++x) {
    const auto& chain = tm.endToStartTiles[x];
    ASSERT_EQ(chain.size(), 9u);
    EXPECT_EQ(chain.front().get(), board.Tile(x, 8));
    EXPECT_EQ(chain.back().get(), board.Tile(x, 0));
  }
  EXPECT_EQ(tm.GetNextTileOrNull(board.Tile(3, 8)), nullptr);
  EXPECT_EQ(tm.GetPreviousTileOrNull(board.Tile(3, 0)), nullptr);
  EXPECT_EQ(tm.GetNextTileOrNull(board.Tile(3, 4)), board.Tile(3, 5));
  EXPECT_EQ(tm.GetPreviousTileOrNull(board.Tile(3, 4)), board.Tile(3, 3));
  EXPECT_TRUE(tm.IsExistEndToStartTile(board.Tile(8, 8)));
}

TEST_F(DropChains, LadderIsSteppedOver) {
  BoardText board(R"(
    S
    .
    .
    .
    L
    .
    .
    .
    E
  )");
  TileManager& tm = board.tiles();
  tm.ConnectEndToStartTile();
  EXPECT_EQ(Chains(tm), "0,8 0,7 0,6 0,5 0,3 0,2 0,1 0,0\n");
  EXPECT_EQ(tm.GetNextTileOrNull(board.Tile(0, 3)), board.Tile(0, 5));
}

TEST_F(DropChains, VoidCellEndsTheForwardRoadAndItsCodeDecidesTheBackwardOne) {
  const char* down = R"(
    S
    .
    .
    .
    .
    #
    .
    .
    E
  )";
  std::string up = down;
  up.replace(up.find('#'), 1, "#^");
  BoardText falling(down);
  falling.tiles().ConnectEndToStartTile();
  EXPECT_EQ(Chains(falling.tiles()), "0,4 0,3 0,2 0,1 0,0\n0,8 0,7 0,6 0,5 0,4 0,3 0,2 0,1 0,0\n");
  engine::App::Reset();
  BoardText rising(up);
  rising.tiles().ConnectEndToStartTile();
  EXPECT_EQ(Chains(rising.tiles()), "0,4 0,3 0,2 0,1 0,0\n0,8 0,7 0,6\n");
}

TEST_F(DropChains, TunnelCarriesTheRoadToItsExit) {
  BoardText board(Grid(7, 9));
  TileManager& tm = board.tiles();
  board.Tile(2, 3)->SetExitTunnel(board.Tile(6, 0));
  board.Tile(6, 0)->SetEntranceTunnel(board.Tile(2, 3));
  tm.ConnectEndToStartTile();
  ASSERT_EQ(tm.endToStartTiles.size(), 8u);   // seven forward roads, one backward from the END under column 2
  const auto& two = tm.endToStartTiles[2];
  ASSERT_EQ(two.size(), 13u);
  EXPECT_EQ(two.front().get(), board.Tile(6, 8));
  EXPECT_EQ(tm.GetNextTileOrNull(board.Tile(2, 3)), board.Tile(6, 0));
  // The START cell of column 6 stops at once before the visited cell under it.
  ASSERT_EQ(tm.endToStartTiles[6].size(), 1u);
  EXPECT_EQ(tm.endToStartTiles[6][0].get(), board.Tile(6, 0));
  // Column 2 below the entrance is fed by nobody: a backward road from its END, which does not look at
  // the tunnel and climbs on over the entrance.
  EXPECT_EQ(tm.endToStartTiles[7].front().get(), board.Tile(2, 8));
  EXPECT_EQ(tm.endToStartTiles[7].size(), 9u);
  EXPECT_EQ(tm.GetPreviousTileOrNull(board.Tile(2, 5)), board.Tile(2, 4));
}

TEST_F(DropChains, CornerAndStackedStartCellsGetChainsOfTheirOwn) {
  // (0,1) falls LEFT off the board, so the END cell under it is fed by nothing; the START of row 1 sits
  // under the START of row 0.
  BoardText board(R"(
    S   S
    .<  S
    E   E
  )");
  TileManager& tm = board.tiles();
  tm.ConnectEndToStartTile();
  EXPECT_EQ(Chains(tm), "0,1 0,0\n1,2 1,1 1,0\n1,1\n0,2\n");
  // Only the first chain holding a cell is asked.
  EXPECT_EQ(tm.GetPreviousTileOrNull(board.Tile(1, 1)), board.Tile(1, 0));
}

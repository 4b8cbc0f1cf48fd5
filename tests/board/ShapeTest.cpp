// Special-block shapes: what each matched shape makes, which block becomes the special, what it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "engine/core/App.h"
#include "support/BoardText.h"

namespace {
// Draws small boards as text, runs the match search on them and compares what the first matched
// group would make, written out as strings. Judge is the shared path: PopCheck fills popList, the
// group's first block runs ItemCreateCheck over the whole group, and ItemName and Cell turn each
// result into text. The comparison is exact, so the order of results and of cells within a result
// counts as much as their content. TearDown resets the engine after each test.
class ShapeTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

// A missing block and a block without a tile both give "-", which is how a result without a master
// shows up, as in "NONE -:".
std::string Cell(const GameBlock* b) {
  GameTile* t = b ? b->Tile() : nullptr;
  return t ? std::to_string(t->Matrix().x) + "," + std::to_string(t->Matrix().y) : "-";
}

std::string ItemName(EItem e) {
  switch (e) {
    case EItem::HORIZONTAL_BOMB: return "HORIZONTAL_BOMB";
    case EItem::VERTICAL_BOMB: return "VERTICAL_BOMB";
    case EItem::RHOMBUS_BOMB: return "RHOMBUS_BOMB";
    case EItem::X_BOMB: return "X_BOMB";
    case EItem::COLOR_BOMB: return "COLOR_BOMB";
    case EItem::FISH: return "FISH";
    default: return "NONE";
  }
}

// Every result of the board's first matched group: "ITEM master: cells in order".
std::vector<std::string> Judge(BoardText& board) {
  BlockManager& bm = board.blocks();
  // The search marks are not cleared here, so a caller can still inspect the blocks afterwards.
  if (!bm.PopCheck(false) || bm.popList.empty()) return {"no match"};
  std::vector<GameBlock*> g;
  for (const auto& h : bm.popList[0]) g.push_back(h.get());
  std::vector<std::string> out;
  for (const ItemBlockList& r : g[0]->ItemCreateCheck(g)) {
    std::string s = ItemName(r.eItem) + " " + Cell(r.masterBlock.get()) + ":";
    for (const auto& b : r.removeBlocks) s += " " + Cell(b.get());
    out.push_back(s);
  }
  return out;
}
}  // namespace

TEST_F(ShapeTest, EachShapeItsSpecialMasterAndBlocks) {
  struct Case {
    const char* name;
    const char* board;   // the matched colour is red; '#' cells are holes
    std::vector<std::string> results;
  };
  // Cells that match but are not taken are absent from the expected text: six in a row lists 0,0
  // to 4,0 and leaves out 5,0, and the crossing fives list only the column.
  const Case cases[] = {
      {"three in a row", ".r .r .r\n", {"NONE -: 0,0 1,0 2,0"}},
      {"four in a row", ".r .r .r .r\n", {"VERTICAL_BOMB 1,0: 0,0 1,0 2,0 3,0"}},
      {"four in a column", ".r\n.r\n.r\n.r\n", {"HORIZONTAL_BOMB 0,1: 0,0 0,1 0,2 0,3"}},
      {"L of four", ".r .r .r\n.r # #\n", {"NONE 0,0: 0,0 1,0 2,0"}},
      {"T of four", ".r .r .r\n# .r #\n", {"NONE 0,0: 0,0 1,0 2,0"}},
      {"five in a row", ".r .r .r .r .r\n", {"COLOR_BOMB 0,0: 0,0 1,0 2,0 3,0 4,0"}},
      {"six in a row", ".r .r .r .r .r .r\n", {"COLOR_BOMB 0,0: 0,0 1,0 2,0 3,0 4,0"}},
      {"L of five", ".r .r .r\n.r # #\n.r # #\n", {"RHOMBUS_BOMB 0,0: 0,0 0,1 0,2 1,0 2,0"}},
      {"T of five", ".r .r .r\n# .r #\n# .r #\n", {"X_BOMB 1,0: 1,0 1,1 1,2 0,0 2,0"}},
      {"plus", "# .r #\n.r .r .r\n# .r #\n", {"RHOMBUS_BOMB 1,1: 1,1 1,0 0,1 2,1 1,2"}},
      {"four and one beside the second", ".r .r .r .r\n# .r # #\n", {"VERTICAL_BOMB 1,0: 0,0 1,0 2,0 3,0"}},
      {"two rows of three", ".r .r .r\n.r .r .r\n", {"NONE 0,0: 0,0 1,0 2,0", "NONE 0,1: 0,1 1,1 2,1"}},
      {"crossing fives",
       "# # .r # #\n# # .r # #\n.r .r .r .r .r\n# # .r # #\n# # .r # #\n",
       {"COLOR_BOMB 2,0: 2,0 2,1 2,2 2,3 2,4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardText board(c.board);
    EXPECT_EQ(Judge(board), c.results);
    // TearDown runs once per test, not per case, so the loop resets the engine itself before the
    // next board.
    engine::App::Reset();
  }
}

TEST_F(ShapeTest, AMasterUnderAJailHandsOver) {
  // The corner of the L is jailed: the first plain block of the group not under a jail takes over.
  BoardText board(".r+JAIL .r .r\n.r # #\n.r # #\n");
  // Only the master moves to 1,0; the jailed corner 0,0 stays in the list of blocks taken.
  EXPECT_EQ(Judge(board), (std::vector<std::string>{"RHOMBUS_BOMB 1,0: 0,0 0,1 0,2 1,0 2,0"}));
}

TEST_F(ShapeTest, LongestRunsAreLeftOnTheFirstBlock) {
  BoardText board(".r .r .r .r .r\n");
  Judge(board);
  GameBlock* first = board.Block(0, 0);
  // Both directions hold the length of the whole run, not the neighbours on that side: nothing
  // lies left of 0,0, yet LEFT is 5 too.
  EXPECT_EQ(first->directionMatchCounts.at(EDirection::RIGHT), 5);
  EXPECT_EQ(first->directionMatchCounts.at(EDirection::LEFT), 5);
  EXPECT_TRUE(board.Block(2, 0)->directionMatchCounts.empty());
}

// Match detection: which same-coloured groups are queued, in what order, and what keeps a group out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "support/BoardText.h"

namespace {
class MatchTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

// The queued groups as cell lists, "x,y" in group order.
std::vector<std::string> Groups(const BlockManager& bm) {
  std::vector<std::string> out;
  for (const auto& g : bm.popList) {
    std::string s;
    for (const auto& h : g) {
      GameTile* t = h ? h->Tile() : nullptr;
      s += (s.empty() ? "" : " ") + (t ? std::to_string(t->Matrix().x) + "," + std::to_string(t->Matrix().y) : "?");
    }
    out.push_back(s);
  }
  return out;
}
}  // namespace

TEST_F(MatchTest, WhichGroupsAreQueued) {
  struct Case {
    const char* board;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      {".r .r .r\n", {"0,0 1,0 2,0"}},
      {".r .r .g\n.r .g .g\n", {}},                         // an L of three holds no line of three
      {".r .g\n.g .r\n.r .g\n", {}},                         // diagonals never join
      {".r .COLOR_BOMB .r .r\n", {}},                        // the colour bomb splits the line
      {".r .r .r .g .g .g\n", {"0,0 1,0 2,0", "3,0 4,0 5,0"}},   // both groups, in seed order
      {".r .r .r\n.g .g .g\n", {"0,0 1,0 2,0", "0,1 1,1 2,1"}},
      {".g .r .r .r\n.r .r .g .g\n", {"1,0 2,0 1,1 3,0 0,1"}},   // flood order: up, left, right, down
      {".r+JAIL .r .r\n", {"0,0 1,0 2,0"}},                   // a jail does not keep its block out
      {".r .BOX .r .r\n", {}},
      {".DROP_RELIC1 .DROP_RELIC1 .DROP_RELIC1\n", {}},   // colourless pieces never match one another
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    BoardText board(c.board);
    BlockManager& bm = board.blocks();
    EXPECT_EQ(bm.PopCheck(false), !c.groups.empty());
    EXPECT_EQ(Groups(bm), c.groups);
    engine::App::Reset();
  }
}

// The line of three a group needs is read along the cells, not among the members: its end may be a piece
// the group could not take in (here one held in a combination), and the group still goes.
TEST_F(MatchTest, AGroupsLineMayEndOnAPieceOutsideIt) {
  BoardText board(".r .r .r\n.r .g .b\n");
  BlockManager& bm = board.blocks();
  board.Block(2, 0)->IsCombine = true;
  EXPECT_TRUE(bm.PopCheck(false));
  EXPECT_EQ(Groups(bm), (std::vector<std::string>{"0,0 1,0 0,1"}));
  bm.ClearPopCondition();
  board.Block(2, 0)->Setting(EColor::GREEN, EID::NORMAL, 1, 0);
  EXPECT_FALSE(bm.PopCheck(false));   // an L of three alone
}

TEST_F(MatchTest, OnlyTheVisibleWindowCountsDuringPlay) {
  // Ten columns: the window holds columns 0 to 8, so the line at 7, 8, 9 has two blocks inside it.
  BoardText board(". . . . . . . .r .r .r\n");
  BlockManager& bm = board.blocks();
  EXPECT_FALSE(bm.PopCheck(false));
  bm.ClearPopCondition();
  EXPECT_TRUE(bm.PopCheck(true));
  EXPECT_EQ(Groups(bm), (std::vector<std::string>{"7,0 8,0 9,0"}));
}

TEST_F(MatchTest, ALineWaitsForItsFallingThirdBlock) {
  BoardText board(R"(
    S  S  Sr
    Er Er E
  )");
  for (int x = 0; x < 3; ++x) board.AddChain({{x, 1}, {x, 0}});
  // The red of (2,0) falls into (2,1): the line is not queued until it has landed.
  GameBlock* third = board.Block(2, 0);
  board.Tile(2, 0)->RemoveBlock(third);
  ASSERT_TRUE(third->Drop(board.Tile(2, 1)));
  BlockManager& bm = board.blocks();
  EXPECT_FALSE(bm.PopCheck(false));
  bm.ClearPopCondition();
  board.Step(60);
  EXPECT_TRUE(bm.PopCheck(false));
  EXPECT_EQ(Groups(bm).size(), 1u);
}

TEST_F(MatchTest, MarksHoldUntilCleared) {
  BoardText board(".r .r .r\n");
  BlockManager& bm = board.blocks();
  EXPECT_TRUE(bm.PopCheck(false));
  EXPECT_FALSE(bm.PopCheck(false));
  EXPECT_EQ(bm.popList.size(), 1u);
  bm.ClearPopCondition();
  EXPECT_TRUE(bm.popList.empty());
  for (const auto& r : bm.blockList) EXPECT_FALSE(r->IsMatchMark);
  // Pieces of a running combination never seed or join a group.
  board.Block(1, 0)->IsCombine = true;
  EXPECT_FALSE(bm.PopCheck(false));
}

TEST_F(MatchTest, NeighbourBlockLookup) {
  BoardText board(".r .\n.g #\n");
  BlockManager& bm = board.blocks();
  EXPECT_EQ(bm.GetConnectBlockOrNull(board.Block(0, 0), EDirection::DOWN), board.Block(0, 1));
  EXPECT_EQ(bm.GetConnectBlockOrNull(board.Block(0, 0), EDirection::RIGHT), nullptr);
  EXPECT_EQ(bm.GetConnectBlockOrNull(board.Block(0, 0), EDirection::UP), nullptr);
  EXPECT_EQ(bm.GetConnectBlockOrNull(nullptr, EDirection::UP), nullptr);
}

// A search that found nothing is not run again while nothing it reads has changed; each change below can
// make a match, so the search after it must run and find it (and the proof must log no skipped search).
TEST_F(MatchTest, AQuietSearchWakesForEveryChangeThatCanMakeAMatch) {
  struct Case {
    const char* what;
    const char* board;
    std::function<void(BoardText&)> before, change;
  };
  const auto nothing = [](BoardText&) {};
  const Case cases[] = {
      {"a piece changes colour", ".r .r .g\n", nothing,
       [](BoardText& b) { b.Block(2, 0)->Setting(EColor::RED, EID::NORMAL, 1, 0); }},
      {"a combination lets its piece go", ".r .r .r\n", [](BoardText& b) { b.Block(1, 0)->IsCombine = true; },
       [](BoardText& b) { b.Block(1, 0)->IsCombine = false; }},
      {"a falling piece lands", ".r .r .r\n", [](BoardText& b) { b.Block(1, 0)->SetIsDropMoving(true); },
       [](BoardText& b) { b.Block(1, 0)->SetIsDropMoving(false); }},
      {"a piece comes in", ".r .r .\n", nothing, [](BoardText& b) { b.Place(2, 0, "r"); }},
      {"a piece gets rules that let it pop", ".r .r .r\n",
       [](BoardText& b) {
         BlockProperty stuck;
         stuck.depth = EDepth::NORMAL;
         b.Block(1, 0)->SetProperty(&stuck);
       },
       [](BoardText& b) { b.Block(1, 0)->SetProperty(nullptr); }},
      {"the window moves", ". . . . . . . .r .r .r\n", nothing,
       [](BoardText& b) { b.tiles().preViewMap_leftTopTile_matrix = {1, 0}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Capture log;
    BoardText board(c.board);
    BlockManager& bm = board.blocks();
    c.before(board);
    EXPECT_FALSE(bm.PopCheck(false));
    bm.ClearPopCondition();
    EXPECT_FALSE(bm.PopCheck(false));   // the same board: skipped, still nothing
    bm.ClearPopCondition();
    c.change(board);
    BlockManager::provePopSkip = true;
    EXPECT_TRUE(bm.PopCheck(false));
    BlockManager::provePopSkip = false;
    EXPECT_EQ(bm.popList.size(), 1u);
    EXPECT_EQ(log.Count("match search skipped"), 0);
    engine::App::Reset();
  }
}

// A skipped search leaves the marks the search would have left: the pieces of the groups it formed.
TEST_F(MatchTest, ASkippedSearchMarksWhatTheSearchMarked) {
  BoardText board(".r .r .g\n.g .b .b\n");
  BlockManager& bm = board.blocks();
  auto marks = [&] {
    std::string s;
    for (const auto& r : bm.blockList) s += r->IsMatchMark ? '1' : '0';
    return s;
  };
  EXPECT_FALSE(bm.PopCheck(false));
  const std::string searched = marks();
  EXPECT_NE(searched.find('1'), std::string::npos);
  bm.ClearPopCondition();
  EXPECT_EQ(marks().find('1'), std::string::npos);
  EXPECT_FALSE(bm.PopCheck(false));
  EXPECT_EQ(marks(), searched);
}

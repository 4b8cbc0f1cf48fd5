// The move finder on fixture boards: what it ranks first, how it scores plain moves, and what it must
// never offer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "support/BoardText.h"

namespace {
class HintCheckTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

using Overrides = std::map<std::pair<int, int>, std::string>;

// A 9x9 board with no move at all: colour (x + 2y) mod 4, so equal colours are never close enough for a
// swap to line up three. Overrides replace single cells (tokens without the leading cell kind).
std::string NoMoveBoard(const Overrides& o = {}) {
  const char* colours = "rygb";
  std::string text;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      auto it = o.find({x, y});
      text += "." + (it != o.end() ? it->second : std::string(1, colours[(x + 2 * y) % 4])) + " ";
    }
    text += "\n";
  }
  return text;
}

std::pair<int, int> At(const engine::Ref<GameBlock>& b) {
  return b && b->Tile() ? std::pair{b->Tile()->Matrix().x, b->Tile()->Matrix().y} : std::pair{-1, -1};
}
}  // namespace

TEST_F(HintCheckTest, BoardWithoutMoveGivesNull) {
  BoardText board(NoMoveBoard());
  EXPECT_EQ(board.blocks().HintCheck(), nullptr);
}

TEST_F(HintCheckTest, OneYellowCompletesAThreeFromThreeSides) {
  // (4,4) yellow: the yellows at (3,3), (4,4) and (3,5) can each step onto (3,4).
  BoardText board(NoMoveBoard({{{4, 4}, "y"}}));
  auto hint = board.blocks().HintCheck();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->eItem, EItem::NONE);
  EXPECT_EQ(hint->combine, ECombine::NONE);
  EXPECT_EQ(At(hint->centerBlock), std::pair(3, 4));
  // The first found in scan order wins the tie: (3,4) looking up, the yellow from its right completing
  // the column.
  EXPECT_EQ(At(hint->moveBlock), std::pair(4, 4));
  EXPECT_EQ(hint->moveBlockDirection, EDirection::LEFT);
  EXPECT_EQ(hint->centerBlockDirection, EDirection::RIGHT);
  EXPECT_EQ(hint->blocks.size(), 3u);
}

TEST_F(HintCheckTest, PinnedMoversAreNeverOffered) {
  // The same board with every yellow that could move jailed: the jail lets the cell pop but not swap.
  BoardText board(NoMoveBoard({{{4, 4}, "y+JAIL"}, {{3, 3}, "y+JAIL"}, {{3, 5}, "y+JAIL"}}));
  EXPECT_EQ(board.blocks().HintCheck(), nullptr);
}

TEST_F(HintCheckTest, JamUnderPartOfAMoveOutscoresTheFirstFound) {
  // Two separate moves; the later one has one of its blocks on jam: 10 per block not on jam beats the
  // first hint's base of 5 per block.
  BoardText plain(NoMoveBoard({{{4, 4}, "y"}, {{4, 8}, "p"}, {{3, 7}, "p"}, {{3, 6}, "p"}}));
  auto first = plain.blocks().HintCheck();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(At(first->centerBlock), std::pair(3, 4));
  engine::App::Reset();

  BoardText jam(NoMoveBoard({{{4, 4}, "y"}, {{4, 8}, "p"}, {{3, 7}, "p"}, {{3, 6}, "p+JAM"}}));
  auto hint = jam.blocks().HintCheck();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(At(hint->centerBlock), std::pair(3, 8));
  EXPECT_EQ(At(hint->moveBlock), std::pair(4, 8));
}

TEST_F(HintCheckTest, RankingOfCombinationsAndSpecialMoves) {
  struct Case {
    const char* name;
    Overrides cells;
    ECombine combine;
    EItem item;
  };
  const Case cases[] = {
      // Two X bombs side by side.
      {"X_X", {{{2, 2}, "X/r"}, {{3, 2}, "X/y"}}, ECombine::X_X, static_cast<EItem>(0)},
      // A line-bomb pair beats a colour bomb beside a plain block found earlier.
      {"CROSS over RAINBOW_NORMAL", {{{0, 0}, "COLOR_BOMB"}, {{6, 6}, "HORIZONTAL/r"}, {{6, 7}, "VERTICAL/g"}},
       ECombine::CROSS, static_cast<EItem>(0)},
      // A colour bomb beside plain blocks loses to a five-in-a-row move: r r (b <- r from above) r r.
      {"five beats RAINBOW_NORMAL",
       {{{0, 0}, "COLOR_BOMB"}, {{2, 6}, "r"}, {{3, 6}, "r"}, {{4, 6}, "b"}, {{5, 6}, "r"}, {{6, 6}, "r"},
        {{4, 5}, "r"}, {{4, 4}, "p"}},
       ECombine::NONE, EItem::COLOR_BOMB},
      // With nothing else, the colour bomb beside a plain block is the answer.
      {"RAINBOW_NORMAL alone", {{{0, 0}, "COLOR_BOMB"}}, ECombine::RAINBOW_NORMAL, static_cast<EItem>(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardText board(NoMoveBoard(c.cells));
    auto hint = board.blocks().HintCheck();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->combine, c.combine);
    if (c.combine == ECombine::NONE) {
      EXPECT_EQ(hint->eItem, c.item);
      EXPECT_EQ(hint->blocks.size(), 5u);
    } else {
      ASSERT_EQ(hint->blocks.size(), 2u);
      EXPECT_EQ(hint->blocks[0], hint->centerBlock);
      EXPECT_EQ(hint->blocks[1], hint->moveBlock);
      EXPECT_EQ(hint->moveBlockDirection, ReverseOf(hint->centerBlockDirection));
    }
    engine::App::Reset();
  }
}

TEST_F(HintCheckTest, ShapesMakeTheirSpecial) {
  struct Case {
    const char* name;
    Overrides cells;
    EItem item;
    size_t blocks;
  };
  const Case cases[] = {
      // Row 6: r r _ r with an r above the gap: a horizontal four-line made by a vertical arrival.
      {"four in a row", {{{2, 6}, "r"}, {{3, 6}, "r"}, {{4, 6}, "b"}, {{5, 6}, "r"}, {{4, 5}, "r"}, {{4, 4}, "p"}},
       EItem::VERTICAL_BOMB, 4},
      // An L: two to the right of the gap and two below it, the mover from the left.
      {"L of five", {{{5, 4}, "p"}, {{6, 4}, "p"}, {{4, 5}, "p"}, {{4, 6}, "p"}, {{3, 4}, "p"}}, EItem::RHOMBUS_BOMB, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardText board(NoMoveBoard(c.cells));
    auto hint = board.blocks().HintCheck();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->combine, ECombine::NONE);
    EXPECT_EQ(hint->eItem, c.item);
    EXPECT_EQ(hint->blocks.size(), c.blocks);
    engine::App::Reset();
  }
}

// The move is kept while the board stands still (the turn and the automatic play both ask at a rest);
// every change that can move it must make the finder look again.
TEST_F(HintCheckTest, AKeptMoveGivesWayToEveryChangeThatCanMoveIt) {
  struct Case {
    const char* what;
    std::function<void(BoardText&)> change;
  };
  const Case cases[] = {
      {"the mover changes colour", [](BoardText& b) { b.Block(4, 4)->Setting(EColor::RED, EID::NORMAL, 1, 0); }},
      {"the mover is pinned",
       [](BoardText& b) {
         BlockProperty stuck;
         stuck.depth = EDepth::NORMAL;
         b.Block(4, 4)->SetProperty(&stuck);
       }},
      {"the mover starts to fall", [](BoardText& b) { b.Block(4, 4)->SetIsDropMoving(true); }},
      {"the window moves off the move", [](BoardText& b) { b.tiles().preViewMap_leftTopTile_matrix = {4, 0}; }},
      {"a piece lands beside it", [](BoardText& b) { b.Tile(2, 4)->RemoveBlock(b.Block(2, 4)), b.Place(2, 4, "y"); }},
  };
  auto answer = [](const std::unique_ptr<HintInfo>& h) {
    return h ? std::to_string(At(h->moveBlock).first) + "," + std::to_string(At(h->moveBlock).second) + " " +
                   std::to_string(static_cast<int>(h->moveBlockDirection)) + " " +
                   std::to_string(static_cast<int>(h->eItem)) + " " + std::to_string(h->blocks.size())
             : std::string("none");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Capture log;
    BoardText board(NoMoveBoard({{{4, 4}, "y"}}));
    BlockManager& bm = board.blocks();
    const std::string before = answer(bm.HintCheck());
    ASSERT_NE(before, "none");
    BlockManager::provePopSkip = true;
    EXPECT_EQ(answer(bm.HintCheck()), before);   // the same board: the kept move, checked against a search
    BlockManager::provePopSkip = false;
    EXPECT_EQ(answer(bm.HintCheck()), before);
    c.change(board);
    const std::string kept = answer(bm.HintCheck());
    BlockManager::provePopSkip = true;
    EXPECT_EQ(answer(bm.HintCheck()), kept);
    BlockManager::provePopSkip = false;
    EXPECT_NE(kept, before);
    EXPECT_EQ(log.Count("move kept"), 0);
    engine::App::Reset();
  }
}

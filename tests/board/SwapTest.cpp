// The player's swap: the drag on a piece, the cells that refuse, the two moves and the reversal.
#include <gtest/gtest.h>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerEvent.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
class SwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = &engine::CreateObject("StageManager").AddComponent<StageManager>();
    stage->PreMoveCount = 5;
  }
  void TearDown() override { engine::App::Reset(); }

  static void Ready(BoardText& board) { board.blocks().IsSwapAble = true; }

  // A touch on the piece of (x, y), then drags to each offset from the touch point (screen pixels, y up).
  static void Drag(BoardText& board, int x, int y, std::initializer_list<engine::Vector2> offsets) {
    GameBlock* b = board.Block(x, y);
    ASSERT_NE(b, nullptr);
    engine::PointerEvent e;
    e.position = {100, 100};
    b->OnPointerDown(e);
    for (engine::Vector2 o : offsets) {
      e.position = {100 + o.x, 100 + o.y};
      b->OnPointerDrag(e);
    }
  }

  static void Wall(BoardText& board, engine::Vector2Int leftEdgeOf) {
    board.tiles().barricadesVerticalObjs[leftEdgeOf] = engine::Ref<engine::GameObject>(&engine::CreateObject("Wall"));
  }

  StageManager* stage = nullptr;
};
}  // namespace

TEST_F(SwapTest, DirectionByDragDistance) {
  struct Case {
    engine::Vector2 drag;
    const char* after;
  };
  // The piece dragged is the red one in the middle.
  const Case cases[] = {
      {{1, 30}, ". .g .\n.b .y .r\n. .p .\n"},      // sideways past the range wins over any upward drag
      {{-1, 0}, ". .g .\n.r .b .y\n. .p .\n"},
      {{0, 0.6f}, ". .r .\n.b .g .y\n. .p .\n"},
      {{0, -0.6f}, ". .g .\n.b .p .y\n. .r .\n"},
      {{0.5f, -0.5f}, ". .g .\n.b .r .y\n. .p .\n"},  // not past the range: no swap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    BoardText board(". .g .\n.b .r .y\n. .p .\n");
    Ready(board);
    Drag(board, 1, 1, {c.drag});
    board.Step(20);
    EXPECT_EQ(board.Print(), BoardText::Normalize(c.after));
    EXPECT_EQ(board.blocks().SwapCount(), 0);
    engine::App::Reset();
    SetUp();
  }
}

TEST_F(SwapTest, AWallKeepsTheTouchArmedForTheOtherWay) {
  BoardText board(".b .r .y\n");
  Ready(board);
  Wall(board, {2, 0});   // between the red and the yellow
  Drag(board, 1, 0, {{5, 0}});
  board.Step(20);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".b .r .y\n"));
  Drag(board, 1, 0, {{5, 0}, {-5, 0}});
  board.Step(20);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r .b .y\n"));
}

TEST_F(SwapTest, RefusedSwaps) {
  struct Case {
    const char* board;
    int moves;
  };
  // The red piece at (0,0) is dragged right each time.
  const Case cases[] = {
      {".r+JAIL .b\n", 5},    // pinned by its cover
      {".r .b+JAIL\n", 5},    // the target is pinned
      {".r #\n", 5},          // a hole
      {".r\n", 5},            // no cell at all
      {".r .BOX\n", 5},       // nothing that swaps
      {".r .b\n", 0},         // no move left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    stage->PreMoveCount = c.moves;
    BoardText board(c.board);
    Ready(board);
    Drag(board, 0, 0, {{5, 0}});
    board.Step(20);
    EXPECT_EQ(board.Print(), BoardText::Normalize(c.board));
    EXPECT_FALSE(board.blocks().IsSwapEnd());
    engine::App::Reset();
    SetUp();
  }
  // A neighbour outside the visible window.
  BoardText board(".r .b\n");
  Ready(board);
  board.tiles().preViewMap_leftTopTile_matrix = {-8, 0};
  Drag(board, 0, 0, {{5, 0}});
  board.Step(20);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r .b\n"));
}

TEST_F(SwapTest, ASwapWithoutAMatchGoesBackWithoutSpendingAMove) {
  BoardText board(".r .b .g\n");
  Ready(board);
  BlockManager& bm = board.blocks();
  GameBlock* red = board.Block(0, 0);
  GameBlock* blue = board.Block(1, 0);
  Drag(board, 0, 0, {{5, 0}});
  EXPECT_EQ(bm.SwapCount(), 2);
  EXPECT_TRUE(board.Tile(0, 0)->IsSwap && board.Tile(1, 0)->IsSwap);
  EXPECT_FALSE(bm.SwapOkay() && bm.SwapCount() == 0);
  board.Step(20);
  ASSERT_TRUE(bm.IsSwapEnd());
  EXPECT_EQ(bm.firstBlock.get(), red);
  EXPECT_EQ(bm.secondBlock.get(), blue);
  EXPECT_FALSE(board.Tile(0, 0)->IsSwap || board.Tile(1, 0)->IsSwap);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".b .r .g\n"));

  ASSERT_FALSE(bm.PopCheck(false));
  bm.ClearPopCondition();
  bm.ReverseSwap();
  EXPECT_FALSE(bm.firstBlock || bm.secondBlock);
  EXPECT_FALSE(board.Tile(0, 0)->IsSwap);
  board.Step(20);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r .b .g\n"));
  EXPECT_EQ(stage->PreMoveCount, 5);
  // Both return moves over, nothing else moving: the next drag swaps.
  EXPECT_TRUE(bm.SwapOkay());
  Drag(board, 1, 0, {{5, 0}});
  board.Step(20);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r .g .b\n"));
}

TEST_F(SwapTest, APieceClearedMidSwapNeverLeavesTheSwapCounted) {
  BoardText board(".r .b .g .y\n");
  Ready(board);
  BlockManager& bm = board.blocks();
  Drag(board, 0, 0, {{5, 0}});
  ASSERT_EQ(bm.SwapCount(), 2);
  board.Step(2);
  GameBlock* red = board.Block(0, 0);
  ASSERT_NE(red, nullptr);
  board.Tile(0, 0)->RemoveBlock(red);
  red->Clear();
  red->Clear();   // a second Clear counts nothing again
  EXPECT_EQ(bm.SwapCount(), 1);
  board.Step(20);
  EXPECT_EQ(bm.SwapCount(), 0);
  // The counter stays at 0 however often an end is reported, so the next drag swaps.
  bm.EndBlockSwap();
  EXPECT_EQ(bm.SwapCount(), 0);
  bm.ClearSwapBlock();
  Drag(board, 2, 0, {{5, 0}});
  EXPECT_EQ(bm.SwapCount(), 2);
  board.Step(20);
  EXPECT_EQ(bm.SwapCount(), 0);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".b . .y .g\n"));   // blue ends its move, on one cell
}

TEST_F(SwapTest, ATouchWhileABoosterIsSelectedArmsNothing) {
  BoardText board(".r .b\n");
  Ready(board);
  GameBlock* b = board.Block(0, 0);
  engine::PointerEvent e;
  e.position = {100, 100};
  stage->SelectItem = EUseItem::HAMMER;
  b->OnPointerDown(e);
  stage->SelectItem = EUseItem::NONE;
  e.position = {120, 100};
  b->OnPointerDrag(e);
  board.Step(20);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r .b\n"));
}

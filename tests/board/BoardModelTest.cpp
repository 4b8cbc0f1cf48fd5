// The board model: neighbours, the bombing counter, border lines, cell images and placement.
#include <gtest/gtest.h>

#include <set>

#include "blocks/BigObject.h"
#include "board/DirectionTile.h"
#include "board/Directions.h"
#include "engine/core/App.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardText.h"

using engine::Vector2Int;
using engine::Vector3;

namespace {
// The tests build small boards from text through BoardText and then read or poke cells directly. A
// board local to a test body is destroyed before TearDown runs, so the App reset comes last and
// the next test starts from fresh engine state.
class BoardModel : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

// Collects the indices of the line pieces that exist and are active. A destroyed piece and a
// merely switched-off one both count as off, so the same check works with and without the editor.
std::set<int> ActiveLines(const GameTile& t) {
  std::set<int> on;
  for (int i = 0; i < 8; ++i)
    if (auto* go = t.lines[i].get(); go && go->activeSelf()) on.insert(i);
  return on;
}
}  // namespace

TEST_F(BoardModel, DirectionOffsetsAndReverse) {
  struct Case { EDirection d; Vector2Int off; EDirection rev; };
  // Board y grows downwards, so UP is (0, -1). Only the four straight directions have a reverse;
  // diagonals, NONE and a value outside the enum such as 42 give NONE, and the last two also give
  // a zero offset.
  const Case cases[] = {
      {EDirection::UP, {0, -1}, EDirection::DOWN},      {EDirection::LEFT, {-1, 0}, EDirection::RIGHT},
      {EDirection::RIGHT, {1, 0}, EDirection::LEFT},    {EDirection::DOWN, {0, 1}, EDirection::UP},
      {EDirection::UP_LEFT, {-1, -1}, EDirection::NONE}, {EDirection::UP_RIGHT, {1, -1}, EDirection::NONE},
      {EDirection::DOWN_LEFT, {-1, 1}, EDirection::NONE}, {EDirection::DOWN_RIGHT, {1, 1}, EDirection::NONE},
      {EDirection::NONE, {0, 0}, EDirection::NONE},     {static_cast<EDirection>(42), {0, 0}, EDirection::NONE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectionOffset(c.d), c.off) << static_cast<int>(c.d);
    EXPECT_EQ(ReverseOf(c.d), c.rev) << static_cast<int>(c.d);
  }
}

TEST_F(BoardModel, NeighbourLookup) {
  BoardText board(R"(
    .  .  .
    .  .  ~
    .  .  .
  )");
  TileManager& tm = board.tiles();
  struct Case { Vector2Int from; EDirection d; GameTile* want; };
  const Case cases[] = {
      {{1, 1}, EDirection::NONE, board.Tile(1, 1)},        // NONE gives the cell itself
      {{1, 1}, EDirection::UP, board.Tile(1, 0)},
      {{1, 1}, EDirection::DOWN_LEFT, board.Tile(0, 2)},
      {{1, 1}, EDirection::RIGHT, nullptr},                // the neighbour is missing
      {{2, 1}, EDirection::LEFT, nullptr},                 // no cell at the start, though (1,1) exists
      {{2, 1}, EDirection::NONE, nullptr},
      {{0, 0}, EDirection::UP_LEFT, nullptr},              // off the board
      {{0, 0}, static_cast<EDirection>(9), board.Tile(0, 0)},  // outside the table counts as no offset
  };
  for (const auto& c : cases)
    EXPECT_EQ(tm.GetConnectedTileOrNull(c.from, c.d), c.want) << c.from.x << "," << c.from.y << " d" << static_cast<int>(c.d);

  // The links the cells keep agree with the lookup.
  EXPECT_EQ(board.Tile(1, 1)->GetConnectTileOrNull(EDirection::UP), board.Tile(1, 0));
  EXPECT_EQ(board.Tile(1, 1)->GetConnectTileOrNull(EDirection::RIGHT), nullptr);
  // Differs from the manager's lookup above: there NONE returns the cell itself, while a cell's
  // own links hold nothing for it.
  EXPECT_EQ(board.Tile(1, 1)->GetConnectTileOrNull(EDirection::NONE), nullptr);
}

TEST_F(BoardModel, ConnectTileKeepsTheFirstNeighbour) {
  BoardText board(". . .");
  GameTile* mid = board.Tile(1, 0);
  // Empties the slot first, so the next call is sure to be the first link. The second call must
  // then leave (0,0) in place instead of overwriting it with (2,0).
  mid->connectTiles[static_cast<int>(EDirection::UP)].reset();
  mid->ConnectTile(board.Tile(0, 0), EDirection::UP);
  mid->ConnectTile(board.Tile(2, 0), EDirection::UP);
  EXPECT_EQ(mid->GetConnectTileOrNull(EDirection::UP), board.Tile(0, 0));
}

TEST_F(BoardModel, IsBombingCountsSequences) {
  BoardText board(".");
  GameTile& t = *board.Tile(0, 0);
  t.SetIsBombing(false);   // at 0 a stray end changes nothing
  EXPECT_EQ(t.bomingCount, 0);
  // Two starts need two ends: the count goes 0, 1, 2, 1 and the cell still counts as bombing, then
  // 0 and it stops.
  t.SetIsBombing(true);
  t.SetIsBombing(true);
  t.SetIsBombing(false);
  EXPECT_TRUE(t.IsBombing());
  t.SetIsBombing(false);
  EXPECT_FALSE(t.IsBombing());
  EXPECT_EQ(t.bomingCount, 0);
}

TEST_F(BoardModel, BorderLinesAroundVoidCells) {
  BoardText board(R"(
    .  .  .
    .  #  .
    .  .  L
  )");
  // Indices 0 to 3 are the top, left, right and bottom sides; 4 to 7 are the top-left, top-right,
  // bottom-left and bottom-right corners. A side shows where the neighbour is off the board, VOID
  // or LADDER, and a corner shows where both of its sides do. Cell (2,1) has left, right and
  // bottom, hence corners 6 and 7.
  const std::pair<Vector2Int, std::set<int>> cases[] = {
      {{0, 0}, {0, 1, 4}},      // top-left corner of the board
      {{1, 0}, {0, 3}},         // top edge, VOID below
      {{2, 0}, {0, 2, 5}},
      {{0, 1}, {1, 2}},         // left edge, VOID to the right
      {{1, 1}, {}},             // a VOID cell shows nothing
      {{2, 1}, {1, 2, 3, 6, 7}},   // VOID left, the board edge right, a LADDER below
      {{1, 2}, {0, 2, 3, 5, 7}},   // VOID above, LADDER right, the board edge below
      {{2, 2}, {}},             // a LADDER cell shows nothing
  };
  for (const auto& [m, want] : cases) EXPECT_EQ(ActiveLines(*board.Tile(m.x, m.y)), want) << m.x << "," << m.y;
  // Outside the editor the pieces left off are destroyed at once.
  GameTile& corner = *board.Tile(0, 0);
  // Piece 2 is the right side, which is off because (1,0) is an open cell.
  EXPECT_FALSE(corner.lines[2]);
  EXPECT_TRUE(corner.lines[0]);
}

TEST_F(BoardModel, TheEditorKeepsEveryLinePiece) {
  // The hook has to be in place before the board is built, because the build decides whether
  // unused pieces are kept. It is static, so it is cleared straight afterwards to keep it from
  // reaching later boards.
  TileManager::editorPresent = [] { return true; };
  BoardText board(". .");
  TileManager::editorPresent = nullptr;
  GameTile& left = *board.Tile(0, 0);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(left.lines[i]) << i;
  // Only the right side has a neighbour, so top, left and bottom show, with the two left corners 4
  // and 6.
  EXPECT_EQ(ActiveLines(left), (std::set<int>{0, 1, 3, 4, 6}));
}

TEST_F(BoardModel, CellImagesAndLadderRotation) {
  BoardText board(R"(
    .   .   L>
    L   L<  L^
  )");
  // Opposite drop directions share one angle: 90 for LEFT and RIGHT, 0 for UP and DOWN.
  auto angle = [&](int x, int y) { return board.Tile(x, y)->transform().localEulerAngles().z; };
  EXPECT_EQ(angle(2, 0), 90.f);   // LADDER dropping RIGHT
  EXPECT_EQ(angle(1, 1), 90.f);   // LEFT
  EXPECT_EQ(angle(0, 1), 0.f);    // DOWN
  EXPECT_EQ(angle(2, 1), 0.f);    // UP
  EXPECT_EQ(angle(0, 0), 0.f);
  // Floors alternate by x + y.
  auto sprite = [&](int x, int y) { return board.Tile(x, y)->_renderer->sprite(); };
  ASSERT_TRUE(sprite(0, 0));
  EXPECT_NE(sprite(0, 0), sprite(1, 0));
  // Both arguments are odd. In C++ -1 % 2 is -1, so a parity test written as == 1 would pick the
  // wrong picture for negative sums.
  EXPECT_EQ(board.blocks().GetTileSprite(7), board.blocks().GetTileSprite(-1));
}

TEST_F(BoardModel, PlacementAndPositions) {
  BoardText board(R"(
    .  .  .
    .  .  .
  )");
  EXPECT_EQ(board.tiles().GetTilePosition({0, 0}), Vector3(-3.2f, 3.2f, 0));
  // Cells are 0.8 apart, with world y falling as the row grows: (2,1) lies 1.6 right of and 0.8
  // below (0,0).
  EXPECT_EQ(board.tiles().GetTilePosition(2, 1), Vector3(-3.2f + 1.6f, 3.2f - 0.8f, 0));
  // A position off the board gives the zero vector rather than an error.
  EXPECT_EQ(board.tiles().GetTilePosition({5, 5}), Vector3(0, 0, 0));
  EXPECT_EQ(board.tiles().GetTileOrNull(-1, 0), nullptr);
  // tileDictionary keeps build order, row by row.
  std::vector<Vector2Int> order;
  for (auto& [m, t] : board.tiles().tileDictionary) order.push_back(m);
  EXPECT_EQ(order, (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
}

TEST_F(BoardModel, SettingResetsTheCellForANewBoard) {
  BoardText board(".");
  GameTile& t = *board.Tile(0, 0);
  // Dirties every per-turn mark and the bombing counter, so the checks after Setting can't pass on
  // default values.
  t.IsDamagedThisTurn = t.IsSideDrop = t.IsSwap = t.IsBombActive = true;
  t.SetIsBombing(true);
  t.Setting({0, 0}, ETileKind::START, EDirection::LEFT);
  EXPECT_FALSE(t.IsDamagedThisTurn || t.IsSideDrop || t.IsSwap || t.IsBombActive || t.IsBombing());
  EXPECT_EQ(t.ReverseDirection(), EDirection::RIGHT);
  t.Setting({0, 0}, ETileKind::NORMAL, EDirection::DOWN_LEFT);   // a diagonal keeps the last reverse
  // ReverseOf(DOWN_LEFT) is NONE, so RIGHT here can only come from the earlier LEFT call.
  EXPECT_EQ(t.ReverseDirection(), EDirection::RIGHT);
  EXPECT_EQ(t.TileKind(), ETileKind::NORMAL);
  EXPECT_EQ(t.SpecialTileValue, -1);
}

TEST_F(BoardModel, CellStackKeepsOnePiecePerLayer) {
  BoardText board(".r+JAIL");
  GameTile& t = *board.Tile(0, 0);
  GameBlock* red = t.NormalBlock();
  ASSERT_TRUE(red);
  EXPECT_EQ(t.GetTopBlockOrNull()->ID(), EID::JAIL);
  EXPECT_EQ(t.GetUppermostBlockOrNull()->ID(), EID::JAIL);
  // A second piece of the NORMAL layer takes the first out of the stack without destroying it.
  GameBlock* blue = board.Place(0, 0, "b");
  EXPECT_EQ(t.NormalBlock(), blue);
  // The two pieces are blue and the JAIL; red has left the stack, yet the next line can still read
  // its ID.
  EXPECT_EQ(t.blocks.size(), 2u);
  EXPECT_EQ(red->ID(), EID::NORMAL);
  t.RemoveBlock(blue);
  // Removing a piece that is no longer in the stack must do nothing, and the JAIL has to stay.
  t.RemoveBlock(blue);
  EXPECT_EQ(t.NormalBlock(), nullptr);
  EXPECT_EQ(board.Print(), ".JAIL\n");
}

TEST_F(BoardModel, BigClearOfAnUnknownObjectChangesNothing) {
  BoardText board(".r");
  engine::GameObject& go = engine::CreateObject("Stray");
  BigObject& stray = go.AddComponent<BigObject>();
  board.tiles().BigClear(&stray);
  // Runs one frame so that a delayed clear or destroy would show up too.
  board.Step(1);
  EXPECT_FALSE(go.isPendingDestroy());
  EXPECT_EQ(board.Print(), ".r\n");
}

TEST_F(BoardModel, BigClearClearsItsPiecesAndItself) {
  BoardText board(".BOX .BOX");
  engine::GameObject& go = engine::CreateObject("Big");
  BigObject& big = go.AddComponent<BigObject>();
  // Registers the big object by hand with the BOX of each cell as its pieces; BigClear finds what
  // to clear through this entry.
  board.tiles().bigObjectDictionary[engine::Ref<BigObject>(&big)] = {board.Tile(0, 0)->blocks[0], board.Tile(1, 0)->blocks[0]};
  board.tiles().BigClear(&big);
  EXPECT_TRUE(go.isPendingDestroy());
  EXPECT_TRUE(board.tiles().bigObjectDictionary.empty());
  // No Step comes before these checks, so the cells and the block list must already be empty when
  // BigClear returns.
  EXPECT_EQ(board.Print(), ". .\n");
  EXPECT_TRUE(board.blocks().blockList.empty());
}

TEST_F(BoardModel, DirectionTilesCompareByValue) {
  BoardText board(". .");
  DirectionTile a(EDirection::UP, board.Tile(0, 0), 99), b(EDirection::UP, board.Tile(0, 0), 99);
  DirectionTile c(EDirection::UP, board.Tile(1, 0), 99);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == c);
  // Equal tiles must hash alike, or unordered containers would treat a and b as different keys.
  // Tile c differs from a only in its cell.
  EXPECT_EQ(std::hash<DirectionTile>()(a), std::hash<DirectionTile>()(b));
}

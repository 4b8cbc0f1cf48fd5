// Ropes: joining the cells of one order, and the chain that a hit at the last layer sends along them.
#include <gtest/gtest.h>

#include <vector>

#include "blocks/ObConnection.h"
#include "blocks/ObConnectionUnion.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
// Fixture for boards whose rope cells are laid by hand. A test lays cells with Rope, joins them
// with SetConnectionUnions, hits one cell, then steps frames of 1/64 s and counts what is left.
// The StageManager is created before the board, and its collectedMissions shows how many cells
// were collected. The stage pointer does not own it.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override { stage = &engine::CreateObject("StageManager").AddComponent<StageManager>(); }
  void TearDown() override { engine::App::Reset(); }
  StageManager* stage = nullptr;
};

// One rope cell. way names the two sides the rope passes through, the second one leading to the
// next cell; hp is the number of layers, and at 1 a hit sets off the chain.
struct Cell {
  int x, y;
  EOneWay way;
  int hp = 1;
};

// Lays one rope of that order, as the board build does; SetConnectionUnions joins them afterwards.
void Rope(BoardText& b, int order, std::initializer_list<Cell> cells) {
  for (const Cell& c : cells) {
    auto* piece = dynamic_cast<ObConnection*>(b.Place(c.x, c.y, "CONNECTION*" + std::to_string(c.hp)));
    ASSERT_NE(piece, nullptr);
    // The layer count goes in twice, in the placed token and in this record. The order number is
    // what keeps two ropes apart when they are joined.
    piece->SettingConnection(b.Tile(c.x, c.y), {{c.x, c.y}, {c.hp, order, c.way}});
    b.tiles().connections.emplace_back(piece);
  }
}

// Counts the rope cells still on the board, over all orders, not the number of ropes.
int Ropes(BoardText& b) {
  int n = 0;
  for (auto& [m, t] : b.tiles().tileDictionary)
    if (GameBlock* x = t->NormalBlock(); x && x->ID() == EID::CONNECTION) ++n;
  return n;
}

// Null once the cell is empty or holds another kind, so use the result directly only while the
// piece must still be there.
ObConnection* At(BoardText& b, int x, int y) { return dynamic_cast<ObConnection*>(b.Block(x, y)); }
}  // namespace

TEST_F(ConnectionTest, AHitAtTheLastLayerRunsAlongTheRopeOneCellPerStep) {
  BoardText b(". . .");
  Rope(b, 1, {{0, 0, EOneWay::LEFT_TO_RIGHT}, {1, 0, EOneWay::LEFT_TO_RIGHT}, {2, 0, EOneWay::LEFT_TO_RIGHT}});
  b.tiles().SetConnectionUnions();
  At(b, 1, 0)->SidePop(EColor::RED, EDirection::UP);
  // A step of the chain takes 0.09 s, which ends on the 6th frame. The hit cell therefore goes
  // between frames 4 and 8, and both neighbours on frame 12, before the 14 frames run in all.
  b.Step(4);   // 0.0625 s
  EXPECT_EQ(Ropes(b), 3);
  b.Step(4);   // 0.125 s: the hit cell is gone
  EXPECT_EQ(b.Block(1, 0), nullptr);
  EXPECT_EQ(Ropes(b), 2);
  b.Step(6);   // 0.219 s: both ends
  EXPECT_EQ(Ropes(b), 0);
  EXPECT_EQ(stage->collectedMissions.size(), 3u);
}

TEST_F(ConnectionTest, AHitAboveTheLastLayerOnlyWearsTheCell) {
  BoardText b(". .");
  Rope(b, 1, {{0, 0, EOneWay::LEFT_TO_RIGHT, 2}, {1, 0, EOneWay::LEFT_TO_RIGHT}});
  b.tiles().SetConnectionUnions();
  At(b, 0, 0)->SidePop(EColor::RED, EDirection::UP);
  // 20 frames are about 0.31 s, more than the two steps a chain would need here, so a chain
  // started by mistake would show.
  b.Step(20);
  EXPECT_EQ(At(b, 0, 0)->HP(), 1);
  EXPECT_EQ(Ropes(b), 2);
}

TEST_F(ConnectionTest, ACircleGoesWithinFiveStepsEachCellOnce) {
  BoardText b(". . .\n. # .\n. . .");
  // The cells are listed clockwise around the hole, each one leading to the next, and the last
  // leads up into the first.
  Rope(b, 1,
       {{0, 0, EOneWay::DOWN_TO_RIGHT}, {1, 0, EOneWay::LEFT_TO_RIGHT}, {2, 0, EOneWay::LEFT_TO_DOWN},
        {2, 1, EOneWay::UP_TO_DOWN},    {2, 2, EOneWay::UP_TO_LEFT},    {1, 2, EOneWay::RIGHT_TO_LEFT},
        {0, 2, EOneWay::RIGHT_TO_UP},   {0, 1, EOneWay::DOWN_TO_UP}});
  b.tiles().SetConnectionUnions();
  ASSERT_EQ(b.tiles().connectionUnions.size(), 1u);
  ObConnectionUnion& u = *b.tiles().connectionUnions[0];
  EXPECT_TRUE(u.isCircle);
  // Sorted by x descending, then y ascending.
  ASSERT_EQ(u.connections.size(), 8u);
  EXPECT_EQ(u.connections.front()->connectionOnMatrix.matrix, (engine::Vector2Int{2, 0}));
  EXPECT_EQ(u.connections.back()->connectionOnMatrix.matrix, (engine::Vector2Int{0, 2}));
  At(b, 1, 0)->BombPop();
  // The chain runs both ways from the hit cell: one cell, then three pairs, then the opposite cell
  // (1,2), where both arms meet. That makes 1 + 2 + 2 + 2 + 1 = 8 in five steps.
  b.Step(30);   // five steps of 0.09 s
  EXPECT_EQ(Ropes(b), 0);
  // Exactly eight: the cell reached from both sides is collected once.
  EXPECT_EQ(stage->collectedMissions.size(), 8u);
}

TEST_F(ConnectionTest, RopesOfDifferentOrdersStaySeparate) {
  BoardText b(". . . .");
  // The first rope's end points at the second rope's first cell.
  Rope(b, 1, {{0, 0, EOneWay::LEFT_TO_RIGHT}, {1, 0, EOneWay::LEFT_TO_RIGHT}});
  Rope(b, 2, {{2, 0, EOneWay::LEFT_TO_RIGHT}, {3, 0, EOneWay::LEFT_TO_RIGHT}});
  b.tiles().SetConnectionUnions();
  EXPECT_EQ(b.tiles().connectionUnions.size(), 2u);
  // The cell to the right holds a piece, but one of another order, so it does not count as the
  // next one.
  EXPECT_EQ(At(b, 1, 0)->NextConnection(), nullptr);
  EXPECT_FALSE(At(b, 1, 0)->RopeShown(EDirection::RIGHT));   // a loose end shows no rope toward it
  EXPECT_TRUE(At(b, 1, 0)->RopeShown(EDirection::LEFT));
  // The drawn rope pieces follow: toward the rope's own cell only.
  ASSERT_TRUE(At(b, 1, 0)->leftRope && At(b, 1, 0)->rightRope && At(b, 1, 0)->upRope);
  EXPECT_TRUE(At(b, 1, 0)->leftRope->activeSelf());
  EXPECT_FALSE(At(b, 1, 0)->rightRope->activeSelf());
  EXPECT_FALSE(At(b, 1, 0)->upRope->activeSelf());
  At(b, 0, 0)->SidePop(EColor::RED, EDirection::UP);
  b.Step(30);
  // The two cells left are the second rope; the chain stopped at the loose end.
  EXPECT_EQ(Ropes(b), 2);
  EXPECT_NE(At(b, 2, 0), nullptr);
}

TEST_F(ConnectionTest, ARopeLeadingBackIntoItselfIsWalkedOnce) {
  BoardText b(". .\n. .");
  Rope(b, 1,
       {{0, 0, EOneWay::LEFT_TO_RIGHT}, {1, 0, EOneWay::LEFT_TO_DOWN}, {1, 1, EOneWay::UP_TO_LEFT},
        {0, 1, EOneWay::RIGHT_TO_UP}});
  b.tiles().SetConnectionUnions();
  ASSERT_EQ(b.tiles().connectionUnions.size(), 1u);
  // Following the ways from any cell comes back to it after four, so both the joining and the
  // chain have to stop at a cell already visited.
  EXPECT_EQ(b.tiles().connectionUnions[0]->connections.size(), 4u);
  At(b, 1, 1)->SidePop(EColor::RED, EDirection::UP);
  b.Step(40);
  EXPECT_EQ(Ropes(b), 0);
  EXPECT_EQ(stage->collectedMissions.size(), 4u);
}

// Each lost layer shows one more strand, each in its own corner; a cell reused from the pool starts fresh.
TEST_F(ConnectionTest, EachLostLayerShowsOneMoreStrand) {
  BoardText b(". . . . .");
  Rope(b, 1, {{0, 0, EOneWay::LEFT_TO_RIGHT, 4}, {1, 0, EOneWay::LEFT_TO_RIGHT, 3}, {2, 0, EOneWay::LEFT_TO_RIGHT, 2},
              {3, 0, EOneWay::LEFT_TO_RIGHT, 1}});
  b.tiles().SetConnectionUnions();
  // Indexed by level - 1, like connectionHpSettings.
  const engine::Vector3 corner[4] = {{-0.1f, 0.1f, 0}, {0.1f, -0.1f, 0}, {0.1f, 0.1f, 0}, {-0.1f, -0.1f, 0}};
  // Lists the levels whose strand has a sprite, lowest first. A cell with hp n shows levels n to
  // 4: hp 2 gives 2, 3 and 4.
  auto shown = [](ObConnection* c) {
    std::vector<int> levels;
    for (int i = 0; i < 4; ++i)
      if (c->connectionHpSettings[i].renderer && c->connectionHpSettings[i].renderer->sprite()) levels.push_back(i + 1);
    return levels;
  };
  const std::vector<std::vector<int>> expected = {{4}, {3, 4}, {2, 3, 4}, {1, 2, 3, 4}};
  // Column x was laid with hp 4 - x, which is the order of the expected rows.
  for (int x = 0; x < 4; ++x) {
    ObConnection* c = At(b, x, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Renderer(), c->connectionRenderer.get());
    EXPECT_EQ(shown(c), expected[x]) << "hp " << c->HP();
    for (int level : expected[x]) {
      const auto& s = c->connectionHpSettings[level - 1];
      EXPECT_EQ(s.renderer->sprite(), s.hpSprite);
      EXPECT_EQ(s.renderer->transform().localPosition(), corner[level - 1]) << "level " << level;
    }
  }
  ObConnection* worn = At(b, 2, 0);
  // From hp 2 this hit only wears the cell down, so the piece stays valid for the checks that
  // follow.
  worn->SidePop(EColor::RED, EDirection::UP);
  ASSERT_EQ(worn->HP(), 1);
  EXPECT_EQ(shown(worn), (std::vector<int>{1, 2, 3, 4}));
  // The same piece made again at full strength.
  b.tiles().SetConnectionUnions();
  worn->Init();
  // Back at hp 4, the strands of levels 1 to 3 must have lost their sprites again.
  worn->Setting(EColor::NONE, EID::CONNECTION, 4, 0);
  EXPECT_EQ(shown(worn), (std::vector<int>{4}));
}

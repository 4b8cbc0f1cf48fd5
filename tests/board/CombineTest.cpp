// Combinations of two swapped pieces and the colour-bomb run they start.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "support/BoardText.h"

namespace {
class CombineTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

std::string Token(EID id) { return id == EID::NORMAL ? "r" : std::string(EIDName(id)) + (id == EID::COLOR_BOMB ? "" : "/r"); }
}  // namespace

TEST_F(CombineTest, KeyTableNamesEveryPairEitherWayRound) {
  using C = ECombine;
  const EID ids[] = {EID::NORMAL, EID::HORIZONTAL, EID::VERTICAL, EID::RHOMBUS, EID::X, EID::COLOR_BOMB, EID::FISH};
  // Rows and columns in the order of ids; NONE: not a combination.
  const C table[7][7] = {
      {C::NONE, C::NONE, C::NONE, C::NONE, C::NONE, C::RAINBOW_NORMAL, C::NONE},
      {C::NONE, C::CROSS, C::CROSS, C::BIG_CROSS, C::ASTERISK, C::RAINBOW_DIRECTION, C::NONE},
      {C::NONE, C::CROSS, C::CROSS, C::BIG_CROSS, C::ASTERISK, C::RAINBOW_DIRECTION, C::NONE},
      {C::NONE, C::BIG_CROSS, C::BIG_CROSS, C::BIG_RHOMBUS, C::BIG_X, C::RAINBOW_RHOMBUS, C::NONE},
      {C::NONE, C::ASTERISK, C::ASTERISK, C::BIG_X, C::X_X, C::RAINBOW_X, C::NONE},
      {C::RAINBOW_NORMAL, C::RAINBOW_DIRECTION, C::RAINBOW_DIRECTION, C::RAINBOW_RHOMBUS, C::RAINBOW_X,
       C::RAINBOW_RAINBOW, C::NONE},
      {C::NONE, C::NONE, C::NONE, C::NONE, C::NONE, C::NONE, C::NONE},
  };
  BoardText board(".r .r\n");
  BlockManager& bm = board.blocks();
  EXPECT_EQ(bm.combines.size(), 16u);
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      SCOPED_TRACE(std::string(EIDName(ids[i])) + " + " + std::string(EIDName(ids[j])));
      GameBlock* a = board.Place(0, 0, Token(ids[i]));
      GameBlock* b = board.Place(1, 0, Token(ids[j]));
      if (!a || !b) continue;   // a kind without its own piece here
      bm.firstBlock = a;
      bm.secondBlock = b;
      bm.combine = C::NONE;
      EXPECT_EQ(bm.IsCombineBlocks(), table[i][j] != C::NONE);
      if (table[i][j] != C::NONE) {
        EXPECT_EQ(bm.combine, table[i][j]);
      }
    }
  bm.secondBlock.Reset();
  EXPECT_FALSE(bm.IsCombineBlocks());
}

TEST_F(CombineTest, LinePairFiresACrossOnTheDraggedPiecesCell) {
  BoardText board(R"(
    .g .y .g .y .g
    .y .g .y .g .y
    .g .HORIZONTAL/r .VERTICAL/b .y .g
    .y .g .y .g .y
  )");
  BlockManager& bm = board.blocks();
  bm.firstBlock = board.Block(1, 2);
  bm.secondBlock = board.Block(2, 2);
  ASSERT_TRUE(bm.IsCombineBlocks());
  EXPECT_EQ(bm.combine, ECombine::CROSS);
  bm.ActiveCombine();
  EXPECT_EQ(board.Block(1, 2), nullptr);   // both pieces left their cells
  EXPECT_EQ(board.Block(2, 2), nullptr);
  EXPECT_TRUE(board.Tile(1, 2)->IsBombing());
  for (int i = 0; i < 200 && board.tiles().IsBombing(); ++i) board.Step(1);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(board.Block(1, y), nullptr) << y;
  for (int x = 0; x < 5; ++x) EXPECT_EQ(board.Block(x, 2), nullptr) << x;
  EXPECT_NE(board.Block(0, 0), nullptr);
  EXPECT_FALSE(bm.hasJamInCombine);
}

TEST_F(CombineTest, JamFlagNeverOutlivesTheBlastThatReadIt) {
  BoardText board(R"(
    .g .y .g .y
    .y .COLOR_BOMB+JAM .r .g
    .g .y .g .y
  )");
  BlockManager& bm = board.blocks();
  bm.firstBlock = board.Block(1, 1);
  bm.secondBlock = board.Block(2, 1);
  ASSERT_TRUE(bm.IsCombineBlocks());
  EXPECT_EQ(bm.combine, ECombine::RAINBOW_NORMAL);
  bm.ActiveCombine();
  EXPECT_FALSE(bm.hasJamInCombine);   // the colour-bomb path would have left it set
  // A booster on jam: the flag goes with the blast it was raised for.
  bm.MoneyItemJamApply(board.Tile(1, 1));
  EXPECT_TRUE(bm.hasJamInCombine);
  board.Tile(3, 2)->RegisterCombinePop(ECombine::CROSS, EColor::RED);
  EXPECT_FALSE(bm.hasJamInCombine);
}

TEST_F(CombineTest, ColourBombWithALineBombOnTenReds) {
  // Nine plain reds and the red line bomb: ten targets.
  BoardText board(R"(
    .r .g .r .g .r .g .r
    .g .y .g .y .g .y .g
    .r .g .COLOR_BOMB .HORIZONTAL/r .g .y .r
    .g .y .g .y .g .y .g
    .r .g .y .g .r .g .r
  )");
  BlockManager& bm = board.blocks();
  std::vector<BlockHandle> reds;
  for (auto& r : bm.blockList)
    if (r->Color() == EColor::RED) reds.emplace_back(r.get());
  ASSERT_EQ(reds.size(), 10u);
  GameBlock* bomb = board.Block(2, 2);
  bm.firstBlock = bomb;
  bm.secondBlock = board.Block(3, 2);
  ASSERT_TRUE(bm.IsCombineBlocks());
  EXPECT_EQ(bm.combine, ECombine::RAINBOW_DIRECTION);
  const double t0 = engine::Time::time();
  bm.ActiveCombine();
  EXPECT_EQ(AnimationManager::RainbowCount.value(), 1);
  std::vector<double> boltAt;
  std::vector<double> popAt(reds.size(), -1);
  int last = bomb->RainbowLightningCount, converted = 0;
  if (last > 0) boltAt.push_back(0);   // the first bolt leaves inside the combination call
  for (int i = 0; i < 200 && AnimationManager::RainbowCount.value() > 0; ++i) {
    board.Step(1);
    const double t = engine::Time::time() - t0;
    int now = bomb->IsInPool() ? 0 : bomb->RainbowLightningCount;
    if (now > last) boltAt.push_back(t);
    last = now;
    for (size_t k = 0; k < reds.size(); ++k) {
      if (popAt[k] < 0 && !reds[k]) popAt[k] = t;
      if (reds[k] && reds[k]->ID() == EID::VERTICAL) ++converted;
    }
  }
  ASSERT_EQ(boltAt.size(), 10u);
  for (size_t i = 1; i < boltAt.size(); ++i) EXPECT_NEAR(boltAt[i] - boltAt[i - 1], 2.0 / 64, 1e-9);   // 0.02 s waits
  EXPECT_GT(converted, 0);   // the new kinds are drawn at random between the two line bombs
  // All targets go in one frame, after the last bolt has had its 0.4 s.
  for (double t : popAt) {
    EXPECT_EQ(t, popAt[0]);
    EXPECT_GE(t, boltAt.back() + 0.4 - 1e-9);
  }
  EXPECT_EQ(AnimationManager::RainbowCount.value(), 0);
  for (int i = 0; i < 400 && board.tiles().IsBombing(); ++i) board.Step(1);
  for (auto& h : reds) EXPECT_FALSE(h);   // all went off
  EXPECT_EQ(board.Block(2, 2), nullptr);
}

TEST_F(CombineTest, TwoRunsSharingTargetsPopEachOnce) {
  BoardText board(R"(
    .COLOR_BOMB .r .g .r
    .g .y .g .y
    .r .g .r .COLOR_BOMB
  )",
                  {.poolCopies = 0});   // no spare copies: new pieces are the popped ones handed out again
  BlockManager& bm = board.blocks();
  GameBlock* first = board.Block(0, 0);
  GameBlock* second = board.Block(3, 2);
  bm.RegisterRainbow(EColor::RED, EID::NORMAL, first, false);
  board.Step(3);
  bm.RegisterRainbow(EColor::RED, EID::NORMAL, second, false);
  EXPECT_EQ(AnimationManager::RainbowCount.value(), 2);
  // Let the first run finish, then hand the pooled objects out again as new pieces.
  for (int i = 0; i < 200 && !first->IsInPool(); ++i) board.Step(1);
  ASSERT_EQ(board.Block(1, 0), nullptr);
  for (auto& [m, t] : board.tiles().tileDictionary) t->IsDamagedThisTurn = false;   // as a new phase would
  std::vector<BlockHandle> fresh;
  for (auto [x, y] : {std::pair{1, 0}, {3, 0}, {0, 2}, {2, 2}}) fresh.emplace_back(board.Place(x, y, "r"));
  for (int i = 0; i < 200 && AnimationManager::RainbowCount.value() > 0; ++i) board.Step(1);
  EXPECT_EQ(AnimationManager::RainbowCount.value(), 0);
  for (auto& h : fresh) EXPECT_TRUE(h) << "a reused piece was hit by the older run";
  // No piece is listed twice or stands on two cells.
  std::set<GameBlock*> seen;
  for (auto& [m, t] : board.tiles().tileDictionary)
    if (GameBlock* b = t->NormalBlock()) {
      EXPECT_TRUE(seen.insert(b).second);
    }
}

TEST_F(CombineTest, MostColourAndTargets) {
  BoardText board(R"(
    .r .y .r .y .COLOR_BOMB
    .y .r .y .r .g+JAIL
  )");
  BlockManager& bm = board.blocks();
  EXPECT_EQ(bm.GetMostColor(), EColor::RED);   // four each: ties go to the lower colour
  EXPECT_EQ(bm.GetBlocksToUsingColor(EColor::RED).size(), 4u);
  EXPECT_TRUE(bm.GetBlocksToUsingColor(EColor::NONE).empty());   // never the other colour bombs
  GameBlock* bomb = board.Block(4, 0);
  bomb->StartRainbow({}, EID::NORMAL, false);
  bomb->StartRainbow({}, EID::NORMAL, false);   // a second start changes nothing
  EXPECT_EQ(AnimationManager::RainbowCount.value(), 1);
  board.Step(2);
  EXPECT_EQ(AnimationManager::RainbowCount.value(), 0);
  EXPECT_EQ(board.Block(4, 0), nullptr);
}

TEST_F(CombineTest, AColourBombClearedMidRunGivesItsCountBack) {
  BoardText board(".COLOR_BOMB .r .g .r\n");
  GameBlock* bomb = board.Block(0, 0);
  board.blocks().RegisterRainbow(EColor::RED, EID::NORMAL, bomb, false);
  board.Step(3);
  ASSERT_EQ(AnimationManager::RainbowCount.value(), 1);
  ASSERT_GT(bomb->RainbowLightningCount, 0);
  board.Tile(0, 0)->RemoveBlock(bomb);
  bomb->Clear();   // the board is reset under a flying bolt: the turn must not wait for it forever
  board.Step(1);
  EXPECT_EQ(AnimationManager::RainbowCount.value(), 0);
  EXPECT_NE(board.Block(1, 0), nullptr);   // its targets were not popped
  EXPECT_EQ(bomb->RainbowLightningCount, 0);   // handed out again, the piece takes bomb hits
}

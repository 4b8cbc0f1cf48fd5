// Bomb areas and the bomb wave: the hit area of every special and combination, the wave timing,
// shielding, and the bomb counter of a cell that runs more than one wave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/BombArea.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "support/BoardText.h"

namespace {
class BombAreaTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

// An open 9x9 board of plain blocks, optionally with one token replaced.
std::string OpenBoard(int cx = -1, int cy = -1, const std::string& token = ".") {
  std::string text;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) text += (x == cx && y == cy ? token : std::string(x % 2 ? ".y" : ".r")) + " ";
    text += "\n";
  }
  return text;
}

int EmptyCells(const BoardText& b) {
  int n = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) n += b.Block(x, y) == nullptr;
  return n;
}

void RunOut(BoardText& b) {
  for (int i = 0; i < 600 && b.tiles().IsBombing(); ++i) b.Step(1);
}

using Bomb = std::variant<EID, ECombine>;
struct AreaCase {
  const char* name;
  Bomb bomb;
  int hits;
};
}  // namespace

TEST_F(BombAreaTest, CellsHitAtTheCentreOfAnOpenWindow) {
  const AreaCase cases[] = {
      {"HORIZONTAL", EID::HORIZONTAL, 8},        {"VERTICAL", EID::VERTICAL, 8},
      {"X", EID::X, 16},                         {"FIZZ", EID::FIZZ, 8},
      {"RHOMBUS", EID::RHOMBUS, 24},             {"FISH", EID::FISH, 0},
      {"CROSS", ECombine::CROSS, 16},            {"ASTERISK", ECombine::ASTERISK, 32},
      {"X_X", ECombine::X_X, 32},                {"BIG_RHOMBUS", ECombine::BIG_RHOMBUS, 40},
      {"BIG_CROSS", ECombine::BIG_CROSS, 44},    {"BIG_X", ECombine::BIG_X, 44},
      {"RAINBOW_RAINBOW", ECombine::RAINBOW_RAINBOW, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardText board(OpenBoard(4, 4, "."));
    GameTile* centre = board.Tile(4, 4);
    if (auto* id = std::get_if<EID>(&c.bomb)) {
      EXPECT_EQ(BombArea::HitCells(*BombArea::Build(*centre, *id)).size(), static_cast<size_t>(c.hits));
      GameBlock* special = board.Place(4, 4, std::string(EIDName(*id)) + "/r");
      if (!special) continue;   // a kind without a piece of its own here: its area is checked above
      centre->RegisterBombPop(special);
    } else {
      auto combine = std::get<ECombine>(c.bomb);
      centre->RegisterCombinePop(combine, EColor::RED);
      for (auto& [m, t] : board.tiles().tileDictionary) t->IsDoubleRainbow = false;
    }
    EXPECT_EQ(centre->IsBombing(), c.hits > 0);   // without waves the sequence ends at once
    RunOut(board);
    EXPECT_FALSE(board.tiles().IsBombing());
    // A fired special stays on its cell; a fizz loses its last layer to the blasts beside it.
    int centreEmpty = std::holds_alternative<EID>(c.bomb) && std::get<EID>(c.bomb) != EID::FIZZ ? 0 : 1;
    EXPECT_EQ(EmptyCells(board) - centreEmpty, c.hits);
    engine::App::Reset();
  }
}

TEST_F(BombAreaTest, PureAreaMatchesTheWaveForCombinations) {
  // The pure area and the rings agree: the rhombus waves reach distance 4 without effect there.
  BoardText board(OpenBoard());
  auto w = BombArea::Build(*board.Tile(4, 4), EID::RHOMBUS);
  ASSERT_EQ(w->bombPopList.size(), 5u);   // wave 0 repeats step 1, then steps 1..4
  EXPECT_EQ(w->bombPopList[0], w->bombPopList[1]);
  for (GameTile* t : BombArea::HitCells(*w)) {
    auto m = t->Matrix();
    int d = std::abs(m.x - 4) + std::abs(m.y - 4);
    EXPECT_TRUE(d >= 1 && d <= 3) << m.x << "," << m.y;
  }
}

TEST_F(BombAreaTest, EdgeBombHitsOnlyInsideAndOneCellPerWave) {
  BoardText board(OpenBoard(0, 4, ".HORIZONTAL/r"));
  auto w = BombArea::Build(*board.Tile(0, 4), EID::HORIZONTAL);
  ASSERT_EQ(w->bombPopList.size(), 9u);
  for (const auto& ring : w->bombPopList) EXPECT_EQ(ring.size(), 1u);
  board.Tile(0, 4)->RegisterBombPop(board.Block(0, 4));
  RunOut(board);
  EXPECT_EQ(EmptyCells(board), 8);
  for (int x = 1; x < 9; ++x) EXPECT_EQ(board.Block(x, 4), nullptr);
  EXPECT_NE(board.Block(0, 3), nullptr);
}

TEST_F(BombAreaTest, AntiBombPieceShieldsTheRestOfItsRayOnly) {
  BoardText board(OpenBoard(6, 4, ".SHIELD*3"));
  board.Place(4, 4, "HORIZONTAL/r");
  GameBlock* shield = board.Block(6, 4);
  ASSERT_NE(shield, nullptr);
  ASSERT_TRUE(board.Tile(6, 4)->IsAntiBomb());
  board.Tile(4, 4)->RegisterBombPop(board.Block(4, 4));
  RunOut(board);
  EXPECT_EQ(board.Block(5, 4), nullptr);
  EXPECT_EQ(board.Block(6, 4), shield);
  EXPECT_EQ(shield->HP(), 2);                 // took the hit itself
  EXPECT_NE(board.Block(7, 4), nullptr);      // behind it: nothing
  EXPECT_NE(board.Block(8, 4), nullptr);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(board.Block(x, 4), nullptr) << x;   // the other ray is open
}

TEST_F(BombAreaTest, WavesAreOneRingEvery65Milliseconds) {
  BoardText board(OpenBoard(0, 4, ".HORIZONTAL/r"));
  board.Tile(0, 4)->RegisterBombPop(board.Block(0, 4));
  const double t0 = engine::Time::time();
  std::vector<double> hitAt(9, -1);
  auto sample = [&] {
    for (int x = 1; x < 9; ++x)
      if (hitAt[x] < 0 && !board.Block(x, 4)) hitAt[x] = engine::Time::time() - t0;
  };
  sample();
  for (int i = 0; i < 120 && board.tiles().IsBombing(); ++i) {
    board.Step(1);
    sample();
  }
  // Step 1 lands at once and wave 1 repeats it; step k (k >= 2) lands after k waits of 0.065 s, each
  // ending in the first 1/64 s frame at or past 0.065 s from its start: 5 frames.
  const double wait = 5.0 / 64;
  EXPECT_EQ(hitAt[1], 0.0);
  for (int x = 2; x < 9; ++x) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(hitAt[x], x * wait, 1e-9);
  }
  EXPECT_FALSE(board.tiles().IsBombing());
}

TEST_F(BombAreaTest, TwoBombsOnOneCellNeverFreezeTheCounter) {
  BoardText board(OpenBoard(4, 4, "."));
  GameTile* centre = board.Tile(4, 4);
  centre->RegisterCombinePop(ECombine::CROSS, EColor::RED);
  centre->RegisterCombinePop(ECombine::ASTERISK, EColor::RED);
  EXPECT_EQ(centre->bomingCount, 2);
  // A special fired on the busy cell is lost, as the rule says, and does not raise the count.
  GameBlock* h = board.Place(4, 4, "HORIZONTAL/r");
  centre->RegisterBombPop(h);
  EXPECT_EQ(centre->bomingCount, 2);
  RunOut(board);
  EXPECT_EQ(centre->bomingCount, 0);
  EXPECT_FALSE(board.tiles().IsBombing());
  EXPECT_EQ(EmptyCells(board), 32);   // the asterisk's own waves ran too
}

TEST_F(BombAreaTest, StoppedWaveLowersTheCounterOnce) {
  BoardText board(OpenBoard(4, 4, "."));
  GameTile* centre = board.Tile(4, 4);
  centre->RegisterCombinePop(ECombine::CROSS, EColor::RED);
  board.Step(2);
  EXPECT_TRUE(centre->IsBombing());
  centre->StopAllSequences();
  board.Step(1);
  EXPECT_EQ(centre->bomingCount, 0);
}

TEST_F(BombAreaTest, SecondFloodReachesEveryCellAfterTheMarksAreCleared) {
  BoardText board(OpenBoard(4, 4, "."));
  board.Tile(4, 4)->RegisterCombinePop(ECombine::RAINBOW_RAINBOW, EColor::NONE);
  RunOut(board);
  EXPECT_TRUE(board.Tile(4, 4)->IsDoubleRainbow);   // the start cell keeps its mark until the pop state ends
  board.tiles().ClearBombCondition();
  for (auto& [m, t] : board.tiles().tileDictionary) {
    EXPECT_FALSE(t->IsDoubleRainbow);
    t->IsDamagedThisTurn = false;
  }
  auto w = BombArea::Build(*board.Tile(0, 0), ECombine::RAINBOW_RAINBOW, false);
  EXPECT_EQ(BombArea::HitCells(*w).size(), 80u);
  EXPECT_TRUE(w->bombPopList.back().empty());   // the last ring is empty
}

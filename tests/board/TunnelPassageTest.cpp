// The passage: a piece vanishes from its cell, reappears half a cell before its target and falls into it.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "support/BoardText.h"

using engine::Vector3;

namespace {
class TunnelPassage : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

// Compares x and y only, so a difference in depth doesn't count. The tolerance absorbs float
// rounding in the scaled offsets.
bool Near(Vector3 a, Vector3 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }
}  // namespace

// Each case sends the red piece from cell 0 to cell 2 and looks for the one point where it must
// reappear. That point lies half a cell back from the target, against the direction of travel.
TEST_F(TunnelPassage, ReappearsHalfACellBeforeTheTargetAgainstItsExitDirection) {
  const struct {
    const char* target;   // the target cell's token: its drop direction
    // NONE leaves the direction to the target cell; any other value overrides it. A ".<" target
    // with NONE is entered moving left, so the piece reappears at +0.5 in x, but with DOWN it
    // reappears at +0.5 in y.
    EDirection end;
    float dx, dy;         // in cells; board y grows upwards
  } cases[] = {{".", EDirection::NONE, 0, 0.5f},   {".<", EDirection::NONE, 0.5f, 0}, {".>", EDirection::NONE, -0.5f, 0},
               {".^", EDirection::NONE, 0, -0.5f}, {".<", EDirection::DOWN, 0, 0.5f}, {".", EDirection::RIGHT, -0.5f, 0}};
  for (const auto& c : cases) {
    BoardText board(std::string(".r . ") + c.target + "\n");
    GameBlock* piece = board.Block(0, 0);
    GameTile* target = board.Tile(2, 0);
    engine::Vector2 cell = board.tiles().TileSize();
    Vector3 reappear = target->GetPosition() + Vector3(c.dx * cell.x, c.dy * cell.y, 0);

    ASSERT_TRUE(piece->EnterTunnel(target, c.end, c.end)) << c.target;
    // The target counts the piece at once; the cell left lets it go when the passage ends.
    EXPECT_EQ(target->NormalBlock(), piece);
    EXPECT_EQ(piece->Tile(), target);
    EXPECT_TRUE(piece->IsTunnel());
    bool seenAtReappearance = false;
    // The piece stands at the reappearance point only briefly and then falls on, so the frames are
    // checked one by one and any match counts. The passage itself must also be over within these
    // four frames.
    for (int f = 0; f < 4; ++f) {
      board.Step(1);
      seenAtReappearance |= Near(piece->transform().localPosition(), reappear);
    }
    EXPECT_TRUE(seenAtReappearance) << c.target << " " << static_cast<int>(c.end);
    EXPECT_FALSE(piece->IsTunnel());
    EXPECT_EQ(board.Tile(0, 0)->NormalBlock(), nullptr);
    // Enough frames for the remaining half cell, after which the piece must rest exactly on the
    // target with no movement flag left.
    board.Step(40);
    EXPECT_TRUE(Near(piece->transform().localPosition(), target->GetPosition()));
    EXPECT_FALSE(piece->IsDropMoving());
    EXPECT_FALSE(piece->IsMoving());
    // TearDown runs once per test, not once per case, so each case clears the application for the
    // next board itself.
    engine::App::Reset();
  }
}

TEST_F(TunnelPassage, RestingPieceStartsAtTheStartSpeedAFallingOneKeepsItsSpeed) {
  BoardText board(".r . . .\n");
  GameBlock* resting = board.Block(0, 0);
  // The speed is read before any frame runs, so it is the value set on entering and not one
  // already raised by falling.
  ASSERT_TRUE(resting->EnterTunnel(board.Tile(3, 0), EDirection::NONE, EDirection::NONE));
  EXPECT_TRUE(resting->IsDropMoving());
  EXPECT_FLOAT_EQ(resting->Speed(), AnimationManager::GetInstance()->dropStartSpeed);
  board.Step(40);

  // Now falling, with a waypoint left: gravity may not take it, the rail turn may.
  GameBlock* falling = board.Block(3, 0);
  // The red piece, now at rest in cell 3, is set falling towards cell 2. After two frames it must
  // still have a waypoint and be faster than the start speed, otherwise the checks below would
  // prove nothing.
  ASSERT_TRUE(falling->Drop(board.Tile(2, 0)));
  board.Tile(3, 0)->RemoveBlock(falling);   // as gravity does
  board.Step(2);
  ASSERT_FALSE(falling->Destination().empty());
  float speed = falling->Speed();
  EXPECT_GT(speed, AnimationManager::GetInstance()->dropStartSpeed);
  // With NONE a piece that still has a waypoint is refused and keeps its cell. With LEFT the same
  // call is accepted, and the speed measured above carries over unchanged.
  EXPECT_FALSE(falling->EnterTunnel(board.Tile(0, 0), EDirection::NONE, EDirection::NONE));
  EXPECT_EQ(falling->Tile(), board.Tile(2, 0));
  EXPECT_TRUE(falling->EnterTunnel(board.Tile(0, 0), EDirection::LEFT, EDirection::LEFT));
  EXPECT_FLOAT_EQ(falling->Speed(), speed);
  board.Step(60);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".r . . .\n"));
}

TEST_F(TunnelPassage, OccupiedTargetRefusesAndATargetInPassageTakesNoSecondPiece) {
  BoardText board(".r .g . .y\n");
  GameBlock* red = board.Block(0, 0);
  // Set by hand so that its clearing shows: a refused passage resets this flag but leaves the
  // piece in its cell and out of the tunnel state.
  red->IsDropped = true;
  EXPECT_FALSE(red->EnterTunnel(board.Tile(1, 0), EDirection::NONE, EDirection::NONE));
  EXPECT_FALSE(red->IsDropped);
  EXPECT_EQ(red->Tile(), board.Tile(0, 0));
  EXPECT_FALSE(red->IsTunnel());

  // Cell 2 counts the red piece from this moment, although it hasn't arrived. Yellow next to it
  // must therefore be refused both by a drop and by a passage.
  ASSERT_TRUE(red->EnterTunnel(board.Tile(2, 0), EDirection::NONE, EDirection::NONE));
  GameBlock* yellow = board.Block(3, 0);
  EXPECT_FALSE(yellow->Drop(board.Tile(2, 0)));
  EXPECT_FALSE(yellow->EnterTunnel(board.Tile(2, 0), EDirection::NONE, EDirection::NONE));
  // Nor is the piece itself sent on a second passage while the first runs.
  EXPECT_FALSE(red->EnterTunnel(board.Tile(0, 0), EDirection::NONE, EDirection::NONE));
  board.Step(40);
  EXPECT_EQ(board.Print(), BoardText::Normalize(". .g .r .y\n"));
}

TEST_F(TunnelPassage, ClearedDuringThePassageTheReusedPieceFallsAgain) {
  BoardText board(".r . .\n");
  GameBlock* piece = board.Block(0, 0);
  ASSERT_TRUE(piece->EnterTunnel(board.Tile(2, 0), EDirection::NONE, EDirection::NONE));
  // During a passage both cells hold the piece, the target already and the start still, so it has
  // to be taken out of both before it is cleared.
  board.Tile(2, 0)->RemoveBlock(piece);
  board.Tile(0, 0)->RemoveBlock(piece);
  piece->Clear();
  EXPECT_FALSE(piece->IsTunnel());
  board.Step(5);

  // Passage state that survived Clear would show here: the new piece must report no tunnel and
  // accept a drop at once. The drop also needs cell 2 to be free again.
  GameBlock* again = board.Place(1, 0, "g");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsTunnel());
  EXPECT_TRUE(again->Drop(board.Tile(2, 0)));
}

TEST_F(TunnelPassage, TwoLaddersAreCrossedInOnePassage) {
  BoardText board(R"(
    Sr
    L
    L
    .
    E
  )");
  board.tiles().ConnectEndToStartTile();
  GameBlock* piece = board.Block(0, 0);
  // One DropCheck and Drop pair takes the piece from row 0 to row 3, past both ladder rows. The
  // start and end tiles are connected first.
  board.tiles().DropCheck();
  board.tiles().Drop();
  EXPECT_EQ(piece->Tile(), board.Tile(0, 3));
  // It never shows on a ladder: it reappears half a cell above the cell beyond them.
  Vector3 reappear = board.Tile(0, 3)->GetPosition() + Vector3(0, 0.5f * board.tiles().TileSize().y, 0);
  // Row numbers grow downwards but positions grow upwards, so adding half a cell to y puts the
  // expected point above row 3.
  bool seen = false;
  for (int f = 0; f < 4; ++f) {
    board.Step(1);
    seen |= Near(piece->transform().localPosition(), reappear);
    for (int y = 1; y <= 2; ++y) EXPECT_FALSE(Near(piece->transform().localPosition(), board.Tile(0, y)->GetPosition()));
  }
  EXPECT_TRUE(seen);
  board.Step(40);
  EXPECT_EQ(board.Print(), BoardText::Normalize("S\nL\nL\n.r\nE\n"));
}

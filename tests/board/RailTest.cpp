// Rails and gears: joining rails into chains and loops, their turn in the obstacle phase, and the gear ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/Gear.h"
#include "board/Rail.h"
#include "board/RailUnion.h"
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

using engine::Vector2Int;

namespace {
class Rails : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

Rail* LayRail(BoardText& board, int x, int y, int kind, int order = 1, int power = 1) {
  GameTile* tile = board.Tile(x, y);
  engine::GameObject& go = engine::CreateObject("Rail", &tile->transform());
  Rail& rail = go.AddComponent<Rail>();
  rail.Setting(tile, RailOnMatrix{{x, y}, RailProperty{power, false, order, kind}});
  board.tiles().rails.emplace_back(&rail);
  return &rail;
}

void LoadClips() {
  SoundManager* sm = SoundManager::GetInstance();
  for (const char* clip : {"Gear", "RailActive", "GearActive"})
    if (SoundManager::Clip* field = sm->NamedClip(clip)) *field = engine::Resources::LoadClip(clip);
  engine::Audio::SetPlayLogOn(true);
  engine::Audio::ClearPlayLog();
}

int Plays(const char* clip) {
  int n = 0;
  for (const auto& p : engine::Audio::playLog()) n += p.clip == clip;
  return n;
}

// Runs frames until IsRailEnd, at most 10 s; the seconds it took, or -1.
double RunTurn(TileManager& tm) {
  double start = engine::Time::time();
  for (int i = 0; i < 640 && !tm.IsRailEnd; ++i) engine::App::RunFrame();
  return tm.IsRailEnd ? engine::Time::time() - start : -1;
}

// Loop of four clockwise on screen: (0,0) right, (1,0) down, (1,1) left, (0,1) up.
void LayLoop(BoardText& board, int order = 1, int power = 1) {
  LayRail(board, 0, 0, 7, order, power);    // DOWN_TO_RIGHT
  LayRail(board, 1, 0, 8, order, power);    // LEFT_TO_DOWN
  LayRail(board, 1, 1, 12, order, power);   // UP_TO_LEFT
  LayRail(board, 0, 1, 11, order, power);   // RIGHT_TO_UP
}
}  // namespace

TEST_F(Rails, ShapesSetBothSidesAndUnknownShapesNone) {
  BoardText board(".\n");
  const struct {
    int kind;
    EDirection pre, next;
  } cases[] = {{1, EDirection::RIGHT, EDirection::LEFT}, {4, EDirection::UP, EDirection::DOWN},
               {6, EDirection::DOWN, EDirection::LEFT},  {9, EDirection::UP, EDirection::RIGHT},
               {12, EDirection::UP, EDirection::LEFT},   {0, EDirection::NONE, EDirection::NONE},
               {13, EDirection::NONE, EDirection::NONE}, {-3, EDirection::NONE, EDirection::NONE}};
  for (const auto& c : cases) {
    Rail* r = LayRail(board, 0, 0, c.kind);
    EXPECT_EQ(r->PreDirection(), c.pre) << c.kind;
    EXPECT_EQ(r->NextDirection(), c.next) << c.kind;
  }
}

TEST_F(Rails, ChainOfThreeShiftsRightAndTheLastReentersAtTheStart) {
  BoardText board(".r .y .g\n");
  // Laid out of order: the chain is put in order from its head.
  LayRail(board, 2, 0, 2);
  LayRail(board, 0, 0, 2);
  LayRail(board, 1, 0, 2);
  TileManager& tm = board.tiles();
  tm.SetRailUnion();
  ASSERT_EQ(tm.railUnions.size(), 1u);
  RailUnion& u = *tm.railUnions[0];
  EXPECT_FALSE(u.isCircle);
  ASSERT_EQ(u.rails.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(u.rails[i]->RailProperty().matrix, (Vector2Int{i, 0}));
  EXPECT_EQ(u.rails[2]->NextRail(), nullptr);

  GameBlock* c = board.Block(2, 0);
  EXPECT_TRUE(tm.MovingRail());
  EXPECT_FALSE(tm.IsRailEnd);
  EXPECT_GT(RunTurn(tm), 0);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".g .r .y\n"));
  board.Step(30);
  // Every piece rests on its new cell, the wrapped one included.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(board.Block(x, 0)->transform().localPosition(), board.Tile(x, 0)->GetPosition());
  EXPECT_FALSE(c->IsTunnel());
  EXPECT_FALSE(c->IsDropMoving());
}

TEST_F(Rails, LoopTurnsOnePlacePerStepWithItsTimeline) {
  const struct {
    int power;
    const char* after;
    double end;   // 0.3 s lead, per step a wait for the pieces and 0.2 s, then 0.1 s
  } cases[] = {{1, ".b .r\n.g .y\n", 0.6}, {2, ".g .b\n.y .r\n", 0.8}, {0, ".r .y\n.b .g\n", 0.4}};
  for (const auto& c : cases) {
    BoardText board(".r .y\n.b .g\n");
    LoadClips();
    LayLoop(board, 1, c.power);
    TileManager& tm = board.tiles();
    tm.SetRailUnion();
    ASSERT_EQ(tm.railUnions.size(), 1u);
    RailUnion& u = *tm.railUnions[0];
    EXPECT_TRUE(u.isCircle);
    // The rightmost rail, the topmost of those, comes first.
    EXPECT_EQ(u.rails[0]->RailProperty().matrix, (Vector2Int{1, 0}));
    EXPECT_EQ(u.rails[1]->RailProperty().matrix, (Vector2Int{1, 1}));
    EXPECT_EQ(u.Power(), c.power);

    tm.MovingRail();
    double took = RunTurn(tm);
    EXPECT_NEAR(took, c.end, 0.04) << c.power;
    EXPECT_EQ(board.Print(), BoardText::Normalize(c.after)) << c.power;
    EXPECT_EQ(Plays("RailActive"), 1);
    EXPECT_EQ(Plays("Gear"), c.power);
    engine::App::Reset();
  }
}

TEST_F(Rails, EmptinessMovesLikeAPieceAndFloorsAndCoversStay) {
  // The cover (TOP) travels with the rail like the piece under it; the floor stays put.
  BoardText board(".r+TABLET_FLOOR+ICE . .g\n");
  for (int x = 0; x < 3; ++x) LayRail(board, x, 0, 2);
  TileManager& tm = board.tiles();
  tm.SetRailUnion();
  tm.MovingRail();
  ASSERT_GT(RunTurn(tm), 0);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".TABLET_FLOOR+g .r+ICE .\n"));
}

TEST_F(Rails, UnionsMoveInFirstAppearanceOrder) {
  BoardText board(".r .y ~  .g .b\n");
  // Union 5 appears first in the list, union 2 second: 5 moves at 0.3 s, 2 after 5's step, 0.2 and 0.1 s.
  LayRail(board, 3, 0, 2, 5);
  LayRail(board, 0, 0, 2, 2);
  LayRail(board, 4, 0, 2, 5);
  LayRail(board, 1, 0, 2, 2);
  TileManager& tm = board.tiles();
  tm.SetRailUnion();
  ASSERT_EQ(tm.railUnions.size(), 2u);
  EXPECT_EQ(tm.railUnions[0]->order, 5);
  EXPECT_EQ(tm.railUnions[1]->order, 2);
  tm.MovingRail();
  double start = engine::Time::time(), moved5 = -1, moved2 = -1;
  for (int i = 0; i < 128 && !tm.IsRailEnd; ++i) {
    engine::App::RunFrame();
    double t = engine::Time::time() - start;
    if (moved5 < 0 && board.Block(3, 0)->Color() == EColor::BLUE) moved5 = t;
    if (moved2 < 0 && board.Block(0, 0)->Color() == EColor::YELLOW) moved2 = t;
  }
  EXPECT_NEAR(moved5, 0.3, 0.04);
  EXPECT_NEAR(moved2, 0.6, 0.04);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".y .r ~ .b .g\n"));
}

TEST_F(Rails, WithoutRailsOrGearsTheTurnsEndAsTheySay) {
  BoardText board(".r\n");
  LoadClips();
  TileManager& tm = board.tiles();
  tm.SetRailUnion();
  EXPECT_FALSE(tm.MovingRail());
  EXPECT_TRUE(tm.IsRailEnd);

  tm.MovingGear();
  EXPECT_FALSE(tm.IsRailEnd);
  EXPECT_NEAR(RunTurn(tm), 0.2, 0.03);
  EXPECT_EQ(Plays("RailActive") + Plays("GearActive") + Plays("Gear"), 0);
}

TEST_F(Rails, ChainRunningIntoALoopEndsAndKeepsEveryPiece) {
  // Head (0,1) leads into the loop (1,1) -> (1,0) -> (2,0) -> (2,1) -> (1,1) again.
  BoardText board(R"(
    ~  .y .g
    .r .b .p
  )");
  LayRail(board, 0, 1, 2);    // LEFT_TO_RIGHT
  LayRail(board, 1, 1, 11);   // RIGHT_TO_UP
  LayRail(board, 1, 0, 7);    // DOWN_TO_RIGHT
  LayRail(board, 2, 0, 8);    // LEFT_TO_DOWN
  LayRail(board, 2, 1, 12);   // UP_TO_LEFT
  // A shapeless rail takes no part.
  LayRail(board, 0, 1, 0, 9);
  engine::Log::Capture log;
  TileManager& tm = board.tiles();
  tm.SetRailUnion();
  EXPECT_EQ(log.Count("rail union 1 is neither one chain nor one loop"), 1);
  EXPECT_EQ(log.Count("has no track shape"), 1);
  ASSERT_EQ(tm.railUnions.size(), 1u);
  EXPECT_EQ(tm.railUnions[0]->rails.size(), 5u);
  tm.MovingRail();
  ASSERT_GT(RunTurn(tm), 0);
  EXPECT_EQ(board.Print(), BoardText::Normalize("~ .b .y\n.p .r .g\n"));
}

TEST_F(Rails, LoopWhoseLinksCloseEarlyTurnsWhatItReaches) {
  // Two pairs of rails facing each other: every rail has one behind it, none leads on.
  BoardText board(".r .y\n.b .g\n");
  LayRail(board, 0, 0, 1);    // RIGHT_TO_LEFT: from (1,0)
  LayRail(board, 1, 0, 2);    // LEFT_TO_RIGHT: from (0,0)
  LayRail(board, 0, 1, 1);
  LayRail(board, 1, 1, 2);
  TileManager& tm = board.tiles();
  tm.SetRailUnion();
  ASSERT_EQ(tm.railUnions.size(), 1u);
  tm.MovingRail();
  ASSERT_GT(RunTurn(tm), 0);
  // Nothing is lost or doubled whatever the walk reached.
  std::string printed = board.Print();
  for (char c : std::string("rybg")) EXPECT_EQ(std::count(printed.begin(), printed.end(), c), 1) << printed;
}

TEST_F(Rails, GearRingTurnsBothWays) {
  const char* start = R"(
    .r            .y .g
    .VERTICAL/b   .  .b
    .HORIZONTAL/r .o .p+ICE
  )";
  const struct {
    const char* name;
    bool clockwise;
    bool reverse;
    const char* after;
  } cases[] = {
      {"clockwise", true, false, R"(
        .VERTICAL/b   .r .y
        .HORIZONTAL/r .  .g
        .o            .p+ICE .b
      )"},
      {"counter-clockwise", false, false, R"(
        .y .g .b
        .r .  .p+ICE
        .VERTICAL/b .HORIZONTAL/r .o
      )"},
      {"reversed by a tap", true, true, R"(
        .y .g .b
        .r .  .p+ICE
        .VERTICAL/b .HORIZONTAL/r .o
      )"},
  };
  for (const auto& c : cases) {
    BoardText board(start);
    LoadClips();
    engine::GameObject& go = engine::CreateObject("Gear");
    Gear& gear = go.AddComponent<Gear>();
    std::vector<GameTile*> ring;
    for (Vector2Int m : {Vector2Int{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}})
      ring.push_back(board.Tile(m.x, m.y));
    gear.AddTiles(ring);
    gear.Setting(nullptr, c.clockwise);
    if (c.reverse) gear.ChangeDirection();
    TileManager& tm = board.tiles();
    tm.gears.emplace_back(&gear);
    tm.MovingGear();
    EXPECT_NEAR(RunTurn(tm), 0.2, 0.03) << c.name;
    board.Step(30);
    EXPECT_EQ(board.Print(), BoardText::Normalize(c.after)) << c.name;
    EXPECT_EQ(Plays("GearActive"), 1) << c.name;
    engine::App::Reset();
  }
}

// The obstacle phase itself starts the rail turn: a move carries the pieces on the chain along.
TEST_F(Rails, ObstacleTurnCarriesThePiecesOnTheRails) {
  engine::CreateObject("StageManager").AddComponent<StageManager>();
  BoardText board(".r .y .g\n");
  for (int x = 0; x < 3; ++x) LayRail(board, x, 0, 2);
  board.tiles().SetRailUnion();
  board.blocks().ActiveObstacle();
  for (int i = 0; i < 640 && !board.blocks().IsEndObstacleActive; ++i) board.Step(1);
  ASSERT_TRUE(board.blocks().IsEndObstacleActive);
  EXPECT_EQ(board.Print(), BoardText::Normalize(".g .r .y\n"));
}

// The gravity hint: arrows trail from the start cells along the drop roads, one cell per 0.15 s.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "board/StageBoard.h"
#include "core/DynamicObjectPool.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "support/BoardText.h"

namespace {
class GravityHint : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

void AddArrows(BoardText& board) {
  StageBoard::RegisterTemplates();
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  pool->_objectPrefabs.push_back("GravityObj");
  pool->_objectParents.emplace_back(&board.tiles().transform());
}

struct Shown {
  double at;
  float turn;
};

// Runs the trail to its end; for each cell the time its first arrow showed and how it was turned.
struct Trail {
  std::map<engine::Vector2Int, Shown> cells;
  double end = -1;
  int arrows = 0;
};

Trail RunTrail(BoardText& board) {
  Trail trail;
  engine::Transform& root = board.tiles().transform();
  std::map<const engine::GameObject*, bool> known;
  auto scan = [&](double t) {
    for (int i = 0; i < root.childCount(); ++i) {
      engine::GameObject& go = root.GetChild(i)->gameObject();
      if (go.name() != "GravityObj" || !go.activeSelf() || known[&go]) continue;
      known[&go] = true;
      ++trail.arrows;
      for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
          if (GameTile* c = board.Tile(x, y); c && c->GetPosition() == go.transform().localPosition())
            trail.cells.emplace(engine::Vector2Int{x, y}, Shown{t, go.transform().localEulerAngles().z});
    }
  };
  engine::SequenceHandle h = board.tiles().StartSequence(board.tiles().CreateGravityCoroutine());
  scan(0);
  for (int f = 1; f <= 320 && h.IsRunning(); ++f) {
    engine::App::RunFrame();
    // Arrows go back to the pool after a moment: forget those so a reused one counts again.
    for (auto& [go, seen] : known)
      if (!go->activeSelf()) seen = false;
    scan(f / 64.0);
    if (!h.IsRunning()) trail.end = f / 64.0;
  }
  return trail;
}
}  // namespace

TEST_F(GravityHint, ColumnOfNineShowsOneArrowPerStepAndEnds) {
  BoardText board("S\n.\n.\n.\n.\n.\n.\n.\nE\n");
  board.tiles().ConnectEndToStartTile();
  AddArrows(board);
  Trail t = RunTrail(board);
  ASSERT_EQ(t.cells.size(), 9u);
  EXPECT_EQ(t.arrows, 9);
  // Each 0.15 s wait ends on a frame boundary, so a pass may come up to a frame late per wait.
  for (int y = 0; y < 9; ++y) EXPECT_NEAR((t.cells[engine::Vector2Int{0, y}].at), 0.15 * y + y / 128.0, y / 128.0 + 1e-6) << y;
  EXPECT_NEAR(t.end, 1.35 + 9 / 128.0, 9 / 128.0 + 1e-6);
}

TEST_F(GravityHint, NoStartCellShowsOneEmptyPass) {
  BoardText board(".r\nE\n");
  AddArrows(board);
  Trail t = RunTrail(board);
  EXPECT_EQ(t.arrows, 0);
  EXPECT_NEAR(t.end, 0.15, 1 / 64.0);
}

TEST_F(GravityHint, ArrowsTurnWithTheirCellsDropDirection) {
  const struct {
    const char* token;
    float turn;
  } cases[] = {{"S", 0}, {"S>", 90}, {"S^", 180}, {"S<", 270}};
  for (const auto& c : cases) {
    BoardText board(std::string(c.token) + "\n");
    AddArrows(board);
    Trail t = RunTrail(board);
    ASSERT_EQ(t.cells.size(), 1u) << c.token;
    EXPECT_FLOAT_EQ(t.cells.begin()->second.turn, c.turn) << c.token;
    engine::App::Reset();
  }
}

TEST_F(GravityHint, HolesAreSteppedOverAndHolesLeadingBackEndTheTrail) {
  const struct {
    const char* board;
    size_t arrows;   // cells that show an arrow
    bool looped;
  } cases[] = {
      {"S\n#\n.\nE\n", 3, false},    // the hole is crossed in its own direction
      {"S\n#^\n.\nE\n", 1, true},    // the hole sends the road back to the start
      {"S\n#\n#^\nE\n", 1, true},    // two holes pointing at each other
  };
  for (const auto& c : cases) {
    BoardText board(c.board);
    board.AddChain({{0, 3}, {0, 2}, {0, 1}, {0, 0}});
    AddArrows(board);
    engine::Log::Capture log;
    Trail t = RunTrail(board);
    EXPECT_EQ(t.cells.size(), c.arrows) << c.board;
    EXPECT_GT(t.end, 0) << c.board;
    EXPECT_LE(t.end, 0.7) << c.board;
    EXPECT_EQ(log.Count("drop road leads back into itself"), c.looped ? 1 : 0) << c.board;
    engine::App::Reset();
    engine::Log::ResetOnce();
  }
}

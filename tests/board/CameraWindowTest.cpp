// The visible 9x9 window over a multi-SubMap board: membership, SubMap order, camera targets, the opening
// sweep and the relic scrolling.
#include <gtest/gtest.h>

#include <cmath>

#include "blocks/GameBlock.h"
#include "board/Arrow.h"
#include "board/GameTile.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "play/CameraWork.h"
#include "play/StageManager.h"
#include "support/StageText.h"

using engine::Vector2;
using engine::Vector2Int;

namespace {
// Fixture that builds a board of whole 9x9 SubMaps and puts back what a test leaves behind. Each
// test drives the TileManager directly: it moves the window with GoNextMap, with
// CheckRelicMultimap or by writing preViewMap_leftTopTile_matrix, then reads back the window, the
// camera position or the arrow masks.
class CameraWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    // StageNumber and IsMoving are statics, so a value left by one test would still be there for
    // the next one.
    StageManager::StageNumber = 0;
    CameraWork::IsMoving = false;
    engine::App::Reset();
  }

  // A board of mx by my SubMaps, all plain cells, START cells on top and END cells at the bottom.
  void Build(int mx, int my, std::vector<int> order) {
    // Two SubMaps side by side and two deep give 18 rows of 18 characters. Only the outermost rows
    // get S and E, so inner SubMap borders stay plain.
    std::vector<std::string> rows(9 * my, std::string(9 * mx, '.'));
    rows.front() = std::string(9 * mx, 'S');
    rows.back() = std::string(9 * mx, 'E');
    board = StageBoard::Create({}, false);
    // An order entry holds the SubMap's column in the tens and its row in the ones: 11 is SubMap
    // (1,1), whose left top cell is (9,9).
    ASSERT_TRUE(board.Build(StageText(rows, std::move(order))));
  }
  TileManager& tm() { return *board.scene.tileManager; }

  StageBoard board;
};

::testing::AssertionResult Near(Vector2 a, float x, float y) {
  // Each axis is compared on its own, and a failure prints both points.
  if (std::fabs(a.x - x) < 1e-3f && std::fabs(a.y - y) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << x << ", " << y << ")";
}
}  // namespace

TEST_F(CameraWindow, WindowCoversNineByNineFromItsLeftTopCell) {
  Build(3, 1, {0, 10, 20});
  // The window is written directly, so it covers columns 9 to 17 and rows 0 to 8. Columns 8 and 18
  // are the nearest ones outside.
  tm().preViewMap_leftTopTile_matrix = {9, 0};
  EXPECT_TRUE(tm().IsPreViewTile(tm().GetTileOrNull(17, 8)));
  EXPECT_TRUE(tm().IsPreViewTile(tm().GetTileOrNull(9, 0)));
  EXPECT_FALSE(tm().IsPreViewTile(tm().GetTileOrNull(18, 0)));
  EXPECT_FALSE(tm().IsPreViewTile(tm().GetTileOrNull(8, 0)));
  EXPECT_EQ(tm().GetPreViewTile(ETileKind::START), 9);
  // Nine columns by the seven rows between the START row and the END row.
  EXPECT_EQ(tm().GetPreViewTile(ETileKind::NORMAL), 63);
  EXPECT_TRUE(Near(tm().CameraTarget({0, 0}), 0, -0.01f));
  // Nine cells to the right are 7.2 units, so a cell is 0.8 wide.
  EXPECT_TRUE(Near(tm().CameraTarget({9, 0}), 7.2f, -0.01f));
}

TEST_F(CameraWindow, SubMapsArePlayedInTheRecordsOrder) {
  Build(2, 2, {0, 1, 11});
  EXPECT_TRUE(tm().IsMultiMap());
  EXPECT_EQ(tm().preViewMap_leftTopTile_matrix, (Vector2Int{0, 0}));
  EXPECT_EQ(tm().map99Matrix, (Vector2Int{2, 2}));
  tm().GoNextMap();
  EXPECT_EQ(tm().preViewMap_leftTopTile_matrix, (Vector2Int{0, 9}));
  tm().GoNextMap();
  EXPECT_EQ(tm().preViewMap_leftTopTile_matrix, (Vector2Int{9, 9}));
  // The order has three entries, so this third call has nowhere to go: window and preMapNumber
  // stay on the last SubMap.
  tm().GoNextMap();
  EXPECT_EQ(tm().preViewMap_leftTopTile_matrix, (Vector2Int{9, 9}));
  EXPECT_EQ(tm().preMapNumber, 2);
}

TEST_F(CameraWindow, OpeningSweepRunsFromTheLastSubMapBackToTheFirst) {
  Build(2, 2, {0, 1, 11});
  CameraWork* cam = board.AddCamera();
  auto at = [&] { return Vector2{cam->transform().position().x, cam->transform().position().y}; };
  tm().StartMultiCameraWork();
  EXPECT_FALSE(tm().IsMultiCameraWorkEnd());
  // One second per SubMap: (1,1) where it already stands, then (0,1), then (0,0).
  auto runTo = [&](double seconds) { engine::App::RunFrames(static_cast<int>(seconds * 64) - engine::Time::frameCount()); };
  // Times count from frame 0, not from the previous call: 0.9 s is frame 57, and 1.5 s then runs
  // only the 39 frames up to 96.
  runTo(0.9);
  EXPECT_TRUE(Near(at(), 7.2f, -7.21f));
  EXPECT_TRUE(CameraWork::IsMoving);
  runTo(1.5);
  // Halfway through the second leg only x moves. The wide bounds ask for a camera under way, not
  // for an exact speed.
  EXPECT_GT(at().x, 0.5f);
  EXPECT_LT(at().x, 6.7f);
  EXPECT_NEAR(at().y, -7.21f, 1e-3);
  runTo(2.5);
  EXPECT_NEAR(at().x, 0, 1e-3);
  EXPECT_LT(at().y, -0.5f);
  EXPECT_GT(at().y, -6.7f);
  // Three legs of one second end at 3.0 s, so the end is checked shortly before and shortly after.
  runTo(2.9);
  EXPECT_FALSE(tm().IsMultiCameraWorkEnd());
  runTo(3.2);
  EXPECT_TRUE(tm().IsMultiCameraWorkEnd());
  EXPECT_FALSE(CameraWork::IsMoving);
  EXPECT_TRUE(Near(at(), 0, -0.01f));
  // The window never left the first SubMap.
  EXPECT_EQ(tm().preViewMap_leftTopTile_matrix, (Vector2Int{0, 0}));
}

TEST_F(CameraWindow, RelicScrollingFollowsTheTrailingRelic) {
  // preMap is an index into order, and the scroll direction follows from that entry to the next
  // one. window may lie between two SubMaps, as it does during a scroll.
  struct Case {
    const char* name;
    int mx, my;
    std::vector<int> order;
    int preMap;
    Vector2Int window;
    std::vector<Vector2Int> relics;
    EID asked;
    bool result;
    Vector2Int windowAfter;
  };
  // Going down or right, the window's edge lands two cells before the trailing relic: rows 7 and 8
  // give 7 - 2 = 5. Going up it lands six rows above: 11 - 6 = 5, and -7 is the same offset from
  // row -1 when no relic is in view. The result is true where the window has reached or passed the
  // next SubMap's edge: 10 is beyond 9, while 14 is short of 18.
  const Case cases[] = {
      {"down, relic on row 7", 1, 3, {0, 1, 2}, 0, {0, 0}, {{3, 7}, {4, 8}}, EID::DROP_RELIC1, false, {0, 5}},
      {"down, relic on row 12", 1, 3, {0, 1, 2}, 0, {0, 5}, {{3, 12}}, EID::DROP_RELIC1, true, {0, 10}},
      {"down from the middle", 1, 3, {0, 1, 2}, 1, {0, 9}, {{3, 16}}, EID::DROP_RELIC2, false, {0, 14}},
      {"not yet far enough", 1, 3, {0, 1, 2}, 0, {0, 0}, {{3, 5}}, EID::DROP_RELIC1, false, {0, 0}},
      {"up, relic on row 11", 1, 2, {1, 0}, 0, {0, 9}, {{2, 11}}, EID::DROP_RELIC3, false, {0, 5}},
      {"up with no relic in view", 1, 2, {1, 0}, 0, {0, 9}, {}, EID::DROP_RELIC1, true, {0, -7}},
      {"below at equal columns", 2, 2, {10, 11}, 0, {9, 0}, {{12, 3}}, EID::DROP_RELIC1, false, {9, 0}},
      {"right, relic on column 7", 2, 1, {0, 10}, 0, {0, 0}, {{7, 4}}, EID::DROP_RELIC1, false, {5, 0}},
      {"not a relic", 1, 3, {0, 1, 2}, 0, {0, 0}, {{3, 7}}, EID::TARGET_RELIC, false, {0, 0}},
      {"on the last SubMap", 1, 3, {0, 1, 2}, 2, {0, 18}, {{3, 25}}, EID::DROP_RELIC1, false, {0, 18}},
  };
  for (const Case& c : cases) {
    Build(c.mx, c.my, c.order);
    tm().preMapNumber = c.preMap;
    tm().preViewMap_leftTopTile_matrix = c.window;
    for (Vector2Int r : c.relics) {
      // For the case that asks for a non-relic, a real relic is placed where it would scroll the
      // window to row 5, so only the asked kind can be what holds it still.
      EID id = c.asked == EID::TARGET_RELIC ? EID::DROP_RELIC1 : c.asked;
      ASSERT_NE(board.scene.AddPiece(*tm().GetTileOrNull(r), id, EColor::NONE, 1), nullptr) << c.name;
    }
    EXPECT_EQ(tm().CheckRelicMultimap(c.asked), c.result) << c.name;
    EXPECT_EQ(tm().preViewMap_leftTopTile_matrix, c.windowAfter) << c.name;
    // Every case builds a new scene, and TearDown runs only once after the whole loop.
    engine::App::Reset();
  }
}

TEST_F(CameraWindow, RelicArrowsOutsideTheWindowAreMasked) {
  std::vector<std::string> rows(18, std::string(9, '.'));
  rows.front() = std::string(9, 'S');
  // Build would put END cells on the last row only; here each of the two SubMaps needs its own END
  // row.
  rows[8] = rows[17] = std::string(9, 'E');
  StageMapData m = StageText(rows, {0, 1});
  m.missions = {MissionCode::Encode(3, EID::DROP_RELIC1, EColor::NONE)};
  board = StageBoard::Create({}, false);
  ASSERT_TRUE(board.Build(m));
  engine::App::RunFrames(1);
  auto mask = [&](int y) {
    Arrow* a = tm().GetTileOrNull(4, y)->gameObject().GetComponentInChildren<Arrow>();
    // A missing arrow yields a value that no check below expects, so it fails instead of passing
    // for an unmasked one.
    return a ? a->arrowRenderer->maskInteraction() : engine::SpriteMaskInteraction::VisibleOutsideMask;
  };
  EXPECT_EQ(mask(8), engine::SpriteMaskInteraction::None);
  EXPECT_EQ(mask(17), engine::SpriteMaskInteraction::VisibleInsideMask);
  // The window now covers rows 9 to 17, so the two arrows swap their masks.
  tm().GoNextMap();
  engine::App::RunFrames(1);
  EXPECT_EQ(mask(8), engine::SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(mask(17), engine::SpriteMaskInteraction::None);
}

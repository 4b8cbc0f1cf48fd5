// The board-wide queries and the teardown the editor runs between test plays.
#include <gtest/gtest.h>

#include "blocks/BigObject.h"
#include "blocks/BlockManager.h"
#include "blocks/Gear.h"
#include "board/GameTile.h"
#include "board/Rail.h"
#include "board/RailUnion.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"
#include "support/BoardText.h"
#include "support/StageText.h"

namespace {
class BoardReset : public ::testing::Test {
 protected:
  void TearDown() override {
    StageManager::StageNumber = 0;
    engine::App::Reset();
  }
};

struct Counts {
  size_t tiles, starts, ends, chains, rails, unions, gears, bigs, walls, tunnels, etc;
  bool operator==(const Counts&) const = default;
};

Counts CountsOf(const TileManager& tm) {
  return {tm.tileDictionary.size(), tm.startTiles.size(), tm.endTiles.size(), tm.endToStartTiles.size(),
          tm.rails.size(),          tm.railUnions.size(), tm.gears.size(),    tm.bigObjectDictionary.size(),
          tm.barricadesHorizontalObjs.size() + tm.barricadesVerticalObjs.size(), tm.tunnels.size(),
          tm.etcObjects.size()};
}

class CountingBig : public BigObject {
 public:
  int sidePops = 0, bombPops = 0;
  void SidePop(EColor, EDirection, engine::Vector2Int) override { ++sidePops; }
  void BombPop(engine::Vector2Int) override { ++bombPops; }
};
}  // namespace

TEST_F(BoardReset, ClearEmptiesEveryBoardListAndANewBuildStartsFromNothing) {
  StageBoard board = StageBoard::Create({}, false);
  TileManager& tm = *board.scene.tileManager;
  std::vector<std::string> rows = PlainRows();
  rows[3][5] = 'u';   // a hole falling up: the build shows the gravity hint
  StageMapData m = StageText(rows);
  for (int x = 1; x <= 3; ++x) AddObject(m, {x, 2, EID::RAIL, 10, static_cast<EColor>(1), 2});
  AddObject(m, {5, 5, EID::GEAR, 0, EColor::NONE, 1});
  AddObject(m, {4, 4, EID::BARRICADE, 0, EColor::NONE, 1});
  ASSERT_TRUE(board.Build(m));
  Counts built = CountsOf(tm);
  EXPECT_EQ(built.rails, 3u);
  EXPECT_EQ(built.unions, 1u);
  EXPECT_EQ(built.gears, 1u);
  EXPECT_EQ(built.walls, 1u);
  ASSERT_TRUE(tm.rails[0]->railRenderer);
  EXPECT_NE(tm.rails[0]->railRenderer->sprite(), nullptr);   // the track picture of its shape
  EXPECT_TRUE(tm.MovingRail());

  for (int pass = 0; pass < 2; ++pass) {   // twice in a row is harmless
    board.scene.blockManager->Clear();
    tm.Clear();
    EXPECT_EQ(CountsOf(tm), (Counts{})) << pass;
    EXPECT_TRUE(tm.connections.empty());
    EXPECT_TRUE(tm.tablets.empty());
    EXPECT_TRUE(tm.settingBlockList.empty());
    EXPECT_TRUE(tm.IsRailEnd);
    EXPECT_FALSE(tm.ShuffleOn);
    EXPECT_TRUE(tm.isMultiCameraWorkEnd);
    EXPECT_EQ(tm.preMapNumber, 0);
    EXPECT_FALSE(tm.IsBombing());
    EXPECT_TRUE(tm.CheckEndBigAnim());
  }
  // The stopped rail turn and gravity hint touch nothing of the cleared board.
  engine::App::RunFrames(120);
  EXPECT_TRUE(tm.IsRailEnd);

  // The next test play sets the registry up again before it builds.
  board.scene.blockManager->Init();
  ASSERT_TRUE(board.Build(m));
  EXPECT_EQ(CountsOf(tm), built);
  // The drop roads answer for the new cells, not for the old ones.
  EXPECT_EQ(tm.GetNextTileOrNull(tm.GetTileOrNull(0, 0)), tm.GetTileOrNull(0, 1));
  EXPECT_TRUE(tm.MovingRail());
  engine::App::RunFrames(120);
  EXPECT_TRUE(tm.IsRailEnd);
}

TEST_F(BoardReset, Queries) {
  BoardText board(".r .g\n");
  TileManager& tm = board.tiles();

  // Cell pictures by kind, none outside the array.
  ASSERT_EQ(tm.tileSprites.size(), 5u);
  EXPECT_NE(tm.GetTileSpriteOrNull(ETileKind::LADDER), nullptr);
  EXPECT_EQ(tm.GetTileSpriteOrNull(static_cast<ETileKind>(5)), nullptr);
  EXPECT_EQ(tm.GetTileSpriteOrNull(static_cast<ETileKind>(-1)), nullptr);

  // Bombing follows the counters, not the marks.
  GameTile* cell = board.Tile(1, 0);
  cell->IsBombActive = true;
  EXPECT_FALSE(tm.IsBombing());
  cell->SetIsBombing(true);
  EXPECT_TRUE(tm.IsBombing());
  cell->SetIsBombing(false);
  EXPECT_FALSE(tm.IsBombing());
  tm.ClearBombCondition();
  EXPECT_FALSE(cell->IsBombActive);

  // Big objects: the animation query, the left-top block and the hand-over of hits.
  EXPECT_TRUE(tm.CheckEndBigAnim());
  engine::GameObject& go = engine::CreateObject("Big");
  CountingBig& big = go.AddComponent<CountingBig>();
  engine::GameObject& other = engine::CreateObject("Other");
  CountingBig& unregistered = other.AddComponent<CountingBig>();
  tm.bigObjectDictionary.insert_or_assign(engine::Ref<BigObject>(&big),
                                          std::vector<engine::Ref<GameBlock>>{board.Block(0, 0)});
  EXPECT_TRUE(tm.CheckEndBigAnim());
  big.IsEndAnim = false;
  EXPECT_FALSE(tm.CheckEndBigAnim());
  big.IsEndAnim = true;
  EXPECT_EQ(tm.GetLeftTopBlockInBigObjOrNull(&big), board.Block(0, 0));
  EXPECT_EQ(tm.GetLeftTopBlockInBigObjOrNull(&unregistered), nullptr);
  EXPECT_EQ(tm.GetLeftTopBlockInBigObjOrNull(nullptr), nullptr);

  tm.BigSidePop(board.Block(1, 0), EColor::RED, EDirection::LEFT);
  tm.BigBombPop(board.Block(1, 0));
  EXPECT_EQ(big.sidePops + big.bombPops, 0);
  tm.BigSidePop(board.Block(0, 0), EColor::RED, EDirection::LEFT);
  tm.BigBombPop(board.Block(0, 0));
  EXPECT_EQ(big.sidePops, 1);
  EXPECT_EQ(big.bombPops, 1);
}

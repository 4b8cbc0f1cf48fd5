// Building a board from a stage record: cell placement, centring, walls, tunnels, big objects, the fill,
// the settle, and stage files with bad entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/Gear.h"
#include "board/GameTile.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "play/ObstacleLogic.h"
#include "play/StageManager.h"
#include "support/StageText.h"

using engine::Vector2Int;
using engine::Vector3;

namespace {
// Each test starts with a board that is created but not yet built, so that it can put its own
// records in place before calling Built.
class BoardBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    board = StageBoard::Create({}, false);
  }
  void TearDown() override {
    // StageNumber is static and some tests here set it. Left standing, it would make a later test
    // read the wrong stage record.
    StageManager::StageNumber = 0;
    engine::App::Reset();
  }
  TileManager& tm() { return *board.scene.tileManager; }
  GameTile* Tile(int x, int y) { return tm().GetTileOrNull(x, y); }
  // Null means either no such cell or a cell without a block. Where the difference matters, a test
  // has to look at Tile first.
  GameBlock* Block(int x, int y) { return Tile(x, y) ? Tile(x, y)->NormalBlock() : nullptr; }
  bool Built(const StageMapData& m) { return board.Build(m); }

  StageBoard board;
};

::testing::AssertionResult Near(Vector3 a, float x, float y) {
  // Only x and y are compared, within 0.0001, because the positions are sums of fractions such as
  // 0.8 that floats cannot hold exactly.
  if (std::fabs(a.x - x) < 1e-4f && std::fabs(a.y - y) < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << x << ", " << y << ")";
}
}  // namespace

TEST_F(BoardBuild, CellsOfAnUncentredBoardSitOnTheGrid) {
  ASSERT_TRUE(Built(StageText(PlainRows())));
  EXPECT_EQ(tm().tileDictionary.size(), 81u);
  // Cells are 0.8 apart and y grows downwards in cell numbers but upwards in the scene: from -3.2
  // and 2.84, eight steps of 0.8 lead to 3.2 and -3.56 at (8,8).
  EXPECT_TRUE(Near(Tile(0, 0)->GetPosition(), -3.2f, 2.84f));
  EXPECT_TRUE(Near(Tile(8, 8)->GetPosition(), 3.2f, -3.56f));
  EXPECT_EQ(tm().startTiles.size(), 9u);
  EXPECT_EQ(tm().endTiles.size(), 9u);
  // Up-left means one less in both x and y, since row 0 is the top one.
  EXPECT_EQ(Tile(4, 4)->GetConnectTileOrNull(EDirection::UP_LEFT), Tile(3, 3));
  EXPECT_EQ(Tile(0, 0)->GetConnectTileOrNull(EDirection::LEFT), nullptr);
  EXPECT_FALSE(tm().isAnotherDirection);
  // Settled: no ready match anywhere, and a move to make.
  EXPECT_FALSE(board.scene.blockManager->PopCheck(true));
  EXPECT_NE(board.scene.blockManager->HintCheck(), nullptr);
  // Anything left in this list would be a block from the build that the settle had not dealt with.
  EXPECT_TRUE(tm().settingBlockList.empty());
}

TEST_F(BoardBuild, CentringCountsEmptyOuterLines) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Vector2Int expected;
  };
  auto rows = [](std::initializer_list<int> voidRows, std::initializer_list<int> voidColumns) {
    std::vector<std::string> r = PlainRows();
    for (int y : voidRows) r[y] = "#########";
    for (int x : voidColumns)
      for (auto& line : r) line[x] = '#';
    return r;
  };
  std::vector<std::string> almost = rows({1}, {});
  almost[0] = "########.";   // eight holes and one cell: not empty
  // The result is in half cells: x is the empty columns on the right less those on the left, y the
  // empty rows at the top less those at the bottom. Rows 0, 1 and 8 give 2 - 1 = 1. A side stops
  // counting at its first line that is not empty, and at four lines at the latest.
  const Case cases[] = {
      {"none", rows({}, {}), {0, 0}},
      {"rows 0, 1 and 8", rows({0, 1, 8}, {}), {0, 1}},
      {"row 1 behind a full row 0", rows({1}, {}), {0, 0}},
      {"row 0 of eight holes", almost, {0, 0}},
      {"columns 0 to 3", rows({}, {0, 1, 2, 3}), {-4, 0}},
      {"columns 0 to 4, only four count", rows({}, {0, 1, 2, 3, 4}), {-4, 0}},
      {"columns 7 and 8", rows({}, {7, 8}), {2, 0}},
      {"rows 5 to 8", rows({5, 6, 7, 8}, {}), {0, -4}},
  };
  for (const Case& c : cases) {
    // Every case reuses number 9000, so the record has to be replaced; a plain insert would keep
    // the first one. No board is built, because the centring is worked out from the record alone.
    board.data->_mapData.insert_or_assign(9000, std::make_shared<const StageMapData>(StageText(c.rows)));
    StageManager::StageNumber = 9000;
    EXPECT_EQ(tm().GetTileBalence(), c.expected) << c.name;
  }
}

TEST_F(BoardBuild, CentringShiftsTheBoardByHalfCellsButNeverAMultiMapBoard) {
  std::vector<std::string> r = PlainRows();
  r[0] = r[1] = r[8] = "#########";
  ASSERT_TRUE(Built(StageText(r)));
  // Two empty rows at the top and one at the bottom give a balance of 1, which is half of a 0.8
  // cell, so everything moves up by 0.4.
  EXPECT_TRUE(Near(Tile(0, 0)->GetPosition(), -3.2f, 2.84f + 0.4f));
  // The fixture prepares one board per test, so the second build needs the same reset and creation
  // again.
  engine::App::Reset();
  board = StageBoard::Create({}, false);
  std::vector<std::string> two = r;
  // The same nine rows twice make two maps, with the play order naming both. The empty lines are
  // as before, so only the number of maps can explain the missing shift.
  two.insert(two.end(), r.begin(), r.end());
  ASSERT_TRUE(Built(StageText(two, {0, 1})));
  EXPECT_TRUE(Near(Tile(0, 0)->GetPosition(), -3.2f, 2.84f));
  // Holes are cells too: each map has 27 of them, yet the dictionary holds the full 2 x 81.
  EXPECT_EQ(tm().tileDictionary.size(), 162u);
}

TEST_F(BoardBuild, CentringReadsTheEditorsTestRecordDuringATestPlay) {
  std::vector<std::string> r = PlainRows();
  r[0] = r[1] = "#########";
  // The editor's record has two empty rows at the top and stage 5 has none, so the balance tells
  // which of them was read: 2 or 0.
  board.data->_editMapdata = std::make_shared<const StageMapData>(StageText(r));
  board.data->_mapData.insert_or_assign(5, std::make_shared<const StageMapData>(StageText(PlainRows())));
  StageManager::StageNumber = 5;
  board.stage->SetEditorMode(true);
  EXPECT_EQ(tm().GetTileBalence(), (Vector2Int{0, 2}));
  // The editor's record stays loaded. The mode alone decides, not whether such a record exists.
  board.stage->SetEditorMode(false);
  EXPECT_EQ(tm().GetTileBalence(), (Vector2Int{0, 0}));
}

TEST_F(BoardBuild, WallsTunnelsAndMarkersFollowTheRecord) {
  StageMapData m = StageText(PlainRows());
  AddObject(m, {4, 4, EID::BARRICADE, 0, EColor::NONE, 1});     // EtcID 33: top edge
  AddObject(m, {4, 4, EID::BARRICADE, 1, EColor::NONE, 1});     // EtcID 1033: left edge
  // A tunnel takes two records, one at each end, and each names the other's cell.
  AddObject(m, ObjectRecord::TunnelEntrance(2, 0, 2, 8));
  AddObject(m, ObjectRecord::TunnelExit(2, 8, 2, 0));
  AddObject(m, {6, 2, EID::TARGET_RELIC, 0, EColor::NONE, 1});
  AddObject(m, {5, 0, EID::SPECIAL_TILE, 3, EColor::NONE, 1});
  ASSERT_TRUE(Built(m));
  // The lookups below use at(), which throws on a missing key, so presence is asserted first.
  ASSERT_EQ(tm().barricadesHorizontalObjs.count({4, 4}), 1u);
  ASSERT_EQ(tm().barricadesVerticalObjs.count({4, 4}), 1u);
  auto& h = tm().barricadesHorizontalObjs.at({4, 4})->transform();
  auto& v = tm().barricadesVerticalObjs.at({4, 4})->transform();
  // Wall positions are relative to the cell: half a cell, 0.4, up for the top edge and left for
  // the left edge. Both use the same upright shape, so the top one is turned by 90 degrees.
  EXPECT_TRUE(Near(h.localPosition(), 0, 0.4f));
  EXPECT_FLOAT_EQ(h.localEulerAngles().z, 90);
  EXPECT_TRUE(Near(v.localPosition(), -0.4f, 0));
  EXPECT_TRUE(tm().CheckBarricade({4, 4}, EDirection::UP));
  // A wall belongs to the edge, not to one cell. The top edge of (4,4) is the bottom edge of
  // (4,3), and its left edge is the right edge of (3,4), so both neighbours must report it.
  EXPECT_TRUE(tm().CheckBarricade({4, 3}, EDirection::DOWN));
  EXPECT_TRUE(tm().CheckBarricade({3, 4}, EDirection::RIGHT));
  EXPECT_FALSE(tm().CheckBarricade({4, 4}, EDirection::DOWN));

  EXPECT_EQ(Tile(2, 0)->ExitTile(), Tile(2, 8));
  EXPECT_EQ(Tile(2, 8)->EntranceTile(), Tile(2, 0));
  // One tunnel makes two objects, one for each end, which are set off from the cell's centre by
  // different amounts.
  ASSERT_EQ(tm().tunnels.size(), 2u);
  EXPECT_TRUE(Near(tm().tunnels[0]->transform().localPosition(), 0, -0.18f));
  EXPECT_TRUE(Near(tm().tunnels[1]->transform().localPosition(), 0, 0.056f));

  EXPECT_TRUE(Tile(6, 2)->IsRelicTarget);
  EXPECT_TRUE(Tile(5, 0)->IsSpecialTile);
  EXPECT_EQ(Tile(5, 0)->SpecialTileValue, 3);
  // Only the special tile adds an object to this list. The relic target is a flag on its cell, and
  // walls and tunnels are kept in lists of their own.
  ASSERT_EQ(tm().etcObjects.size(), 1u);
  // The spawn marker sits one cell up, less 0.175, beside the cell rather than on it.
  Vector3 marker = tm().etcObjects[0]->transform().localPosition();
  EXPECT_TRUE(Near(marker, Tile(5, 0)->GetPosition().x, Tile(5, 0)->GetPosition().y + 0.8f - 0.175f));
}

TEST_F(BoardBuild, GearRingLavaCountsColoursAndTheFill) {
  StageMapData m = StageText(PlainRows());
  std::vector<std::string> rows = PlainRows();
  // This puts a hole at (3,6) and a ladder at (4,6), two of the three cells that the fill must
  // leave empty.
  rows[6] = "...#L....";
  m = StageText(rows);
  // The record names the left-top cell of the 3x3 footprint, so the ring runs round (4,4). The
  // value 1 makes it turn counter-clockwise.
  AddObject(m, {3, 3, EID::GEAR, 1, EColor::NONE, 1});
  AddObject(m, {0, 5, EID::LAVA, 0, EColor::NONE, 2});
  AddObject(m, {1, 5, EID::LAVA, 0, EColor::NONE, 3});
  AddObject(m, {7, 1, EID::NORMAL, 0, EColor::GREEN, 1});
  AddObject(m, {8, 1, EID::NORMAL, 0, EColor::NONE, 1});   // colour 6: one of the stage's four
  AddObject(m, {6, 1, EID::BOX, 0, EColor::NONE, 1});      // keeps colour 6, not fixed
  AddObject(m, {0, 7, EID::BLANK, 0, EColor::NONE, 1});
  ASSERT_TRUE(Built(m));

  ASSERT_EQ(tm().gears.size(), 1u);
  Gear& gear = *tm().gears[0];
  // Counter-clockwise: the clockwise ring from the left-top, reversed.
  const Vector2Int ring[8] = {{3, 4}, {3, 5}, {4, 5}, {5, 5}, {5, 4}, {5, 3}, {4, 3}, {3, 3}};
  ASSERT_EQ(gear.tiles.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(gear.tiles[i]->Matrix(), ring[i]) << i;
  EXPECT_FALSE(gear.isClockwise);
  ASSERT_TRUE(gear.core);
  EXPECT_EQ(gear.core->Tile(), Tile(4, 4));
  // Eight ring pieces and the core, all of the same kind.
  EXPECT_EQ(board.scene.blockManager->GetBlocksToUseID(EID::GEAR).size(), 9u);

  // The count adds up the last field of the lava records, 2 + 3, and not the two cells they cover.
  EXPECT_EQ(ObstacleLogic::LavaCount, 5);
  EXPECT_EQ(ObstacleLogic::BandageCount, 0);
  // A colour given in the record must survive the settle, which may recolour or move only blocks
  // without a fixed one.
  EXPECT_EQ(Block(7, 1)->Color(), EColor::GREEN);
  EXPECT_LT(static_cast<int>(Block(8, 1)->Color()), 4);
  EXPECT_EQ(Block(6, 1)->ID(), EID::BOX);
  EXPECT_EQ(Block(6, 1)->Color(), EColor::NONE);
  // No fill on BLANK, VOID and LADDER cells; everything else holds a block.
  EXPECT_EQ(Block(0, 7), nullptr);
  EXPECT_EQ(Block(3, 6), nullptr);
  EXPECT_EQ(Block(4, 6), nullptr);
  // The walk covers the gear, box and lava cells as well: their pieces count as the cell's block,
  // so the fill has nothing to add there.
  for (auto& [mm, t] : tm().tileDictionary) {
    bool empty = mm == Vector2Int{0, 7} || mm == Vector2Int{3, 6} || mm == Vector2Int{4, 6};
    if (!empty) {
      EXPECT_NE(t->NormalBlock(), nullptr) << mm.x << "," << mm.y;
    }
  }
}

// A mix that is nearly all obstacles still fills every cell with plain blocks of its colours.
TEST_F(BoardBuild, TheFillTakesPlainBlocksEvenWhenTheMixIsMostlyObstacles) {
  StageMapData m = StageText(PlainRows(), {0}, 0);
  // At 20000 against 4 x 1, a draw from the whole mix gives a plain block about once in 5000
  // tries. Drawing again until one turns up would be far too slow or would leave cells empty, so
  // the fill has to choose among the plain entries.
  m.basicBlocks.push_back(BasicBlockCode::Encode(20000, EID::BOX, EColor::NONE));
  for (int c = 0; c < 4; ++c) m.basicBlocks.push_back(BasicBlockCode::Encode(1, EID::NORMAL, static_cast<EColor>(c)));
  ASSERT_TRUE(Built(m));
  for (auto& [mm, t] : tm().tileDictionary) {
    GameBlock* b = t->NormalBlock();
    ASSERT_NE(b, nullptr) << mm.x << "," << mm.y;
    EXPECT_EQ(b->ID(), EID::NORMAL);
    EXPECT_LT(static_cast<int>(b->Color()), 4);
  }
}

TEST_F(BoardBuild, BadObjectRecordsAreSkippedWithALogLineAndTheRestPlays) {
  engine::Log::Capture log;
  StageMapData m = StageText(PlainRows());
  AddObject(m, {12, 3, EID::BOX, 0, EColor::NONE, 1});                  // off the board
  AddObject(m, ObjectRecord::TunnelEntrance(1, 1, 40, 40));             // partner missing
  // From (7,7) a 3x3 footprint would reach column and row 9, one past the last.
  AddObject(m, {7, 7, EID::GEAR, 0, EColor::NONE, 1});                  // footprint leaves the board
  AddObject(m, {2, 2, EID::TABLET, 0, EColor::NONE, 9});                // kind outside the table
  AddObject(m, {4, 4, EID::BARRICADE, 0, EColor::NONE, 1});
  AddObject(m, {4, 4, EID::BARRICADE, 0, EColor::NONE, 1});             // second wall on that edge
  AddObject(m, {5, 5, EID::BOX, 0, EColor::NONE, 1});                   // fine
  ASSERT_TRUE(Built(m));
  // Of the seven records, the first wall and the last box are good. The other five each log one
  // line.
  EXPECT_EQ(log.Count("skipped"), 5);
  EXPECT_TRUE(log.Contains("no such cell"));
  EXPECT_TRUE(log.Contains("partner"));
  EXPECT_TRUE(log.Contains("footprint"));
  EXPECT_TRUE(log.Contains("tablet kind 9"));
  EXPECT_TRUE(log.Contains("a wall already stands"));
  // A tunnel whose partner is missing must not stay half linked, or a falling piece could enter it
  // and have no exit.
  EXPECT_EQ(Tile(1, 1)->ExitTile(), nullptr);
  EXPECT_TRUE(tm().gears.empty());
  EXPECT_EQ(tm().barricadesHorizontalObjs.size(), 1u);
  // The good box comes last in the record, which shows that a bad entry skips only itself and does
  // not end the loop.
  EXPECT_EQ(Block(5, 5)->ID(), EID::BOX);
}

// A file full of bad objects names a few and counts the rest, so the log stays readable.
TEST_F(BoardBuild, ManySkippedObjectsAreCountedNotEachLogged) {
  engine::Log::Capture log;
  StageMapData m = StageText(PlainRows());
  for (int i = 0; i < 1000; ++i) AddObject(m, {12, 3, EID::BOX, 0, EColor::NONE, 1});
  ASSERT_TRUE(Built(m));
  // The first 5 are named one by one and the other 1000 - 5 = 995 go into a single closing line.
  EXPECT_EQ(log.Count("no such cell"), 5);
  EXPECT_TRUE(log.Contains("995 more objects of stage"));
}

TEST_F(BoardBuild, BrokenRecordsBuildNoBoardAndDoNotCrash) {
  engine::Log::Capture log;
  StageMapData shortTiles = StageText(PlainRows());
  // 40 tiles do not fill a map of 81, so reading on would run past the end of the list.
  shortTiles.tiles.resize(40);
  StageMapData noOrder = StageText(PlainRows(), {});
  // The order asks for map 11 while the record holds a single one.
  StageMapData offOrder = StageText(PlainRows(), {11});
  StageMapData noColours = StageText(PlainRows(), {0}, 0);
  for (const StageMapData* m : {&shortTiles, &noOrder, &offOrder, &noColours}) {
    engine::App::Reset();
    board = StageBoard::Create({}, false);
    EXPECT_FALSE(Built(*m));
    // Build has to refuse before it links any cells: a half-made board would leave start and end
    // tiles for gravity to walk.
    EXPECT_TRUE(tm().endToStartTiles.empty());
  }
  // At least one line for each of the four records; a record may log more than one reason.
  EXPECT_GE(log.Count("cannot be built"), 4);
}

TEST_F(BoardBuild, RingsInTheStageDataEndWithALogLine) {
  engine::Log::Capture log;
  // Two ladders falling into each other under column 0.
  std::vector<std::string> rows = PlainRows();
  rows[4] = "LL.......";
  StageMapData m = StageText(rows);
  // Tiles are stored row by row, so (0,4) is index 9 * 4 + 0 = 36. The first ladder leads right
  // and the second left, so each is the other's next cell.
  m.tiles[9 * 4 + 0] = TileCode::Encode(ETileKind::LADDER, EDirection::RIGHT);
  m.tiles[9 * 4 + 1] = TileCode::Encode(ETileKind::LADDER, EDirection::LEFT);
  ASSERT_TRUE(Built(m));
  // The ring has two members but is reported once, however many cells lead into it.
  EXPECT_EQ(log.Count("lead round in a ring"), 1);
  // Null stands for "no landing cell", so whoever follows ladders must be ready for it.
  EXPECT_EQ(tm().LandingBeyondLadders(Tile(0, 4)), nullptr);
  // Gravity over the ring stays bounded too.
  EXPECT_NO_FATAL_FAILURE(tm().DropCheck());
  tm().Drop();
}

TEST_F(BoardBuild, PreShuffleGivesUpAfterItsDealsOnABoardThatCannotOfferAMove) {
  StageMapData m = StageText(PlainRows());
  // The three cells lie four columns apart in one row with boxes in between, so no swap can bring
  // three blocks together, whatever colours are dealt.
  const std::vector<Vector2Int> open = {{0, 4}, {4, 4}, {8, 4}};
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (std::find(open.begin(), open.end(), Vector2Int{x, y}) == open.end()) AddObject(m, {x, y, EID::BOX, 0, EColor::NONE, 1});
  // Having no move to offer is not a build error: the shuffle stops after its limited number of
  // deals and the board is kept.
  ASSERT_TRUE(Built(m));
  EXPECT_EQ(board.scene.blockManager->HintCheck(), nullptr);
  for (Vector2Int c : open) {
    ASSERT_NE(Block(c.x, c.y), nullptr);
    EXPECT_EQ(Block(c.x, c.y)->ID(), EID::NORMAL);
    // Block and cell must still point at each other, and the block must be drawn where its cell
    // is. A shuffle that gave up half way would show here as a block left on another cell's place.
    EXPECT_EQ(Block(c.x, c.y)->Tile(), Tile(c.x, c.y));
    EXPECT_TRUE(Near(Block(c.x, c.y)->transform().localPosition(), Tile(c.x, c.y)->GetPosition().x, Tile(c.x, c.y)->GetPosition().y));
  }
}

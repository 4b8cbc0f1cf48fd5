// Refill: what each free START cell gets, the drop relics and their cool-downs, special spawn lists.
#include <gtest/gtest.h>

#include <cmath>

#include "board/Arrow.h"
#include "board/StageBoard.h"
#include "core/SpecialTileItemList.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"
#include "support/BoardText.h"
#include "support/StageText.h"

namespace {
// Sets up a stage with a known colour mix, missions and spawn lists, builds a small board from
// text, runs one refill and looks at what landed on the START cells. The stage has to exist before
// the refill, which reads its block mix and missions. Tests that depend on chance seed the game's
// random stream and rehearse the draw on a copy, so they know the outcome beforehand. The
// remaining tests follow drop relics to the end of their way: which cells become targets, and when
// a relic resting there is collected.
class Refill : public ::testing::Test {
 protected:
  void TearDown() override {
    // A static outlives the stage object, so it is put back by hand to keep one test from
    // affecting the next.
    StageManager::StageNumber = 0;
    engine::App::Reset();
  }

  // The stage progress and spawn lists a refill reads: a mix of four plain colours and the given missions.
  void Stage(std::vector<MissionKind> missions, std::vector<SpecialItemList> lists = {}) {
    engine::GameObject& go = engine::CreateObject("Stage");
    stage = &go.AddComponent<StageManager>();
    // Colours 0 to 3 get equal shares of 25. Tests rely on this when they take a colour value
    // below 4 as one the stage owns.
    for (int c = 0; c < 4; ++c) stage->stageInfo.AddBasicBlock(BlockInfo(EID::NORMAL, static_cast<EColor>(c), 1, 0), 25);
    stage->stageInfo.missions = std::move(missions);
    go.AddComponent<SpecialTileItemList>().specialItemLists = std::move(lists);
  }

  static SpecialItemList List(std::initializer_list<SpecialItemStatus> entries) { return SpecialItemList{entries}; }

  // A seed whose special-cell roll (after the ordinary draw) comes out as `roll`.
  int SeedForRoll(int roll) {
    // Tries seeds in turn, rehearsing on a copy of the stream what a special cell does: draw the
    // ordinary block, then roll. On a match it seeds again, so the refill that follows starts from
    // the same point and gets the same roll. Any further draw added to the refill before the roll
    // would shift the numbers and break this search.
    for (int s = 0; s < 20000; ++s) {
      engine::Random::SeedAll(s);
      engine::RandomStream copy = engine::Random::Game();
      stage->stageInfo.GetRandomBlock(copy);
      if (copy.Range(0, 100) == roll) {
        engine::Random::SeedAll(s);
        return s;
      }
    }
    ADD_FAILURE() << "no seed rolls " << roll;
    return -1;
  }

  StageManager* stage = nullptr;
};

int Count(BoardText& b, EID id) { return static_cast<int>(b.blocks().GetBlocksToUseID(id).size()); }
}  // namespace

TEST_F(Refill, EachFreeStartCellGetsOneBlockAndCoveredOrFullOnesNone) {
  Stage({MissionKind(EID::NORMAL, EColor::RED, 10)});
  BoardText board(R"(
    S  Sp  SICE  SJAIL  SBOX
    E  E   E     E      E
  )");
  EXPECT_TRUE(board.tiles().IsAbleToCreateBlock());
  board.tiles().CreateBlock();
  ASSERT_NE(board.Block(0, 0), nullptr);
  EXPECT_EQ(board.Block(0, 0)->ID(), EID::NORMAL);
  EXPECT_LT(static_cast<int>(board.Block(0, 0)->Color()), 4);
  EXPECT_EQ(board.Block(1, 0)->Color(), EColor::PURPLE);
  // The covers are on these cells, yet no piece has come in beneath them: a covered START cell is
  // not free even when it holds nothing else.
  for (int x = 2; x < 4; ++x) EXPECT_EQ(board.Block(x, 0), nullptr) << x;
  EXPECT_EQ(board.Block(4, 0)->ID(), EID::BOX);
  EXPECT_EQ(board.blocks().blockList.size(), 5u);   // p, ICE, JAIL, BOX and the one new block
  EXPECT_FALSE(board.tiles().IsAbleToCreateBlock());
}

TEST_F(Refill, OneRelicPerPassTheSecondKindFirstThenItsCoolDown) {
  Stage({MissionKind(EID::DROP_RELIC1, EColor::NONE, 3), MissionKind(EID::DROP_RELIC2, EColor::NONE, 3)});
  BoardText board(R"(
    S  S  S
    E  E  E
  )");
  // With both cool-downs at 0 either kind could come in this pass. Three free cells then give one
  // relic of the second kind and two ordinary blocks.
  board.blocks().RelicCoolTime1 = 0;
  board.blocks().RelicCoolTime2 = 0;
  board.tiles().CreateBlock();
  EXPECT_EQ(Count(board, EID::DROP_RELIC2), 1);
  EXPECT_EQ(Count(board, EID::DROP_RELIC1), 0);
  EXPECT_EQ(Count(board, EID::NORMAL), 2);
  EXPECT_EQ(board.blocks().RelicCoolTime2, 2);
  EXPECT_EQ(board.blocks().RelicCoolTime1, 0);
  // No free START cell: the first kind waits and keeps its cool-down.
  board.tiles().CreateBlock();
  EXPECT_EQ(Count(board, EID::DROP_RELIC1), 0);
  EXPECT_EQ(board.blocks().RelicCoolTime1, 0);
}

TEST_F(Refill, RelicsNeverComeOnSpecialSpawnCells) {
  Stage({MissionKind(EID::DROP_RELIC1, EColor::NONE, 3)});
  BoardText board("S\nE\n");
  board.Tile(0, 0)->IsSpecialTile = true;
  board.Tile(0, 0)->SpecialTileValue = 7;   // no list: the ordinary block
  board.blocks().RelicCoolTime1 = 0;
  board.tiles().CreateBlock();
  EXPECT_EQ(board.Block(0, 0)->ID(), EID::NORMAL);
  // The cool-down would have been raised had a relic been spent here; it is still 0, so the relic
  // stays due for an ordinary START cell.
  EXPECT_EQ(board.blocks().RelicCoolTime1, 0);
}

TEST_F(Refill, SpecialSpawnRollsAtTheEdgesOfTheirPercentages) {
  // List 3: a line bomb of no colour for rolls 0-29, a blue column bomb for 30-49, the ordinary block above.
  Stage({MissionKind(EID::NORMAL, EColor::RED, 10)},
        {{}, {}, {}, List({{BlockInfo(EID::HORIZONTAL, EColor::NONE, 1, 0), 30}, {BlockInfo(EID::VERTICAL, EColor::BLUE, 1, 0), 20}})});
  struct Case {
    int roll;
    EID id;
  };
  for (Case c : {Case{0, EID::HORIZONTAL}, Case{29, EID::HORIZONTAL}, Case{30, EID::VERTICAL}, Case{49, EID::VERTICAL},
                 Case{50, EID::NORMAL}, Case{99, EID::NORMAL}}) {
    BoardText board("S\nE\n");
    board.Tile(0, 0)->IsSpecialTile = true;
    board.Tile(0, 0)->SpecialTileValue = 3;
    // Seeded after the board is built and right before the refill, so nothing else can use up
    // numbers in between.
    SeedForRoll(c.roll);
    board.tiles().CreateBlock();
    GameBlock* b = board.Block(0, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ID(), c.id) << "roll " << c.roll;
    if (c.id == EID::VERTICAL) {
      EXPECT_EQ(b->Color(), EColor::BLUE);
    }
    EXPECT_LT(static_cast<int>(b->Color()), 4) << "roll " << c.roll;
    // The reset takes the stage with it, so the same stage and lists are made again for the next
    // roll.
    engine::App::Reset();
    Stage({MissionKind(EID::NORMAL, EColor::RED, 10)},
          {{}, {}, {}, List({{BlockInfo(EID::HORIZONTAL, EColor::NONE, 1, 0), 30}, {BlockInfo(EID::VERTICAL, EColor::BLUE, 1, 0), 20}})});
  }
}

TEST_F(Refill, PickColoursKeepAFixedColourTheStageHasAndColourlessKindsStayColourless) {
  struct Case {
    BlockInfo entry;
    bool ordinaryColour;   // the pick takes the colour of the ordinary block drawn for the cell
    EColor fixed;
  };
  const Case cases[] = {
      {BlockInfo(EID::HORIZONTAL, EColor::RED, 1, 0), false, EColor::RED},
      {BlockInfo(EID::X, EColor::NONE, 1, 0), true, EColor::NONE},
      {BlockInfo(EID::VERTICAL, EColor::ORANGE, 1, 0), true, EColor::NONE},   // the stage has no orange
      {BlockInfo(EID::COLOR_BOMB, EColor::BLUE, 1, 0), false, EColor::NONE},
  };
  for (const Case& c : cases) {
    // A single entry at 100 percent wins on every roll, which leaves the colour as the only open
    // question.
    Stage({MissionKind(EID::NORMAL, EColor::RED, 10)}, {{}, {}, {}, List({{c.entry, 100}})});
    BoardText board("S\nE\n");
    board.Tile(0, 0)->IsSpecialTile = true;
    board.Tile(0, 0)->SpecialTileValue = 3;
    engine::Random::SeedAll(7);
    // The copy reveals the ordinary block's colour without advancing the game's own stream, so the
    // refill draws that same block again.
    engine::RandomStream copy = engine::Random::Game();
    EColor ordinary = stage->stageInfo.GetRandomBlock(copy)->color;
    board.tiles().CreateBlock();
    GameBlock* b = board.Block(0, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ID(), c.entry.ID);
    EXPECT_EQ(b->Color(), c.ordinaryColour ? ordinary : c.fixed) << EIDName(c.entry.ID);
    engine::App::Reset();
  }
}

TEST_F(Refill, Relic3WeightCapAndStageClear) {
  // Plays one refill on a fresh stage and returns the kind that came together with the move
  // counter afterwards. The arguments are the relics the mission still needs, the relics already
  // on the board and the moves since the last one.
  auto run = [&](int left, int onBoard, int movesSince, EColor* colourOut = nullptr) {
    // The list sits at index 1 to match the cell's value below. Its own percentage is 0, so a
    // relic can come only through the weight that the moves add.
    Stage({MissionKind(EID::DROP_RELIC3, EColor::NONE, left)}, {{}, List({{BlockInfo(EID::DROP_RELIC3, EColor::NONE, 1, 0), 0}})});
    std::string row = "S";
    // Two relics on the board, for example, give the row "S .DROP_RELIC3 .DROP_RELIC3" above "E E
    // E", so the START cell is the one free place.
    for (int i = 0; i < onBoard; ++i) row += " .DROP_RELIC3";
    std::string text = row + "\nE";
    for (int i = 0; i < onBoard; ++i) text += " E";
    BoardText board(text + "\n");
    board.Tile(0, 0)->IsSpecialTile = true;
    board.Tile(0, 0)->SpecialTileValue = 1;
    board.tiles().SetDropRelicCount(movesSince);
    board.tiles().CreateBlock();
    EID got = board.Block(0, 0)->ID();
    int count = board.tiles().GetDropRelicCount();
    if (colourOut) *colourOut = board.Block(0, 0)->Color();
    engine::App::Reset();
    return std::pair{got, count};
  };
  // Weight 0 at first; at five moves since the last one it is 100.
  EXPECT_EQ(run(6, 0, 0).first, EID::NORMAL);
  EXPECT_EQ(run(6, 0, 5), (std::pair{EID::DROP_RELIC3, 0}));
  // The cap is max(left / 2, 1).
  EXPECT_EQ(run(1, 1, 5), (std::pair{EID::NORMAL, 0}));
  // With 6 left the cap is 3: two on the board leave room for one more, three do not. With 1 left,
  // 1 / 2 rounds down to 0 and is raised to 1, which the relic on the board already fills. The
  // counter returns to 0 even when the cap turns the relic away.
  EXPECT_EQ(run(6, 2, 5).first, EID::DROP_RELIC3);
  EXPECT_EQ(run(6, 3, 5), (std::pair{EID::NORMAL, 0}));
  // Mission done: only ordinary blocks.
  EXPECT_EQ(run(0, 0, 5).first, EID::NORMAL);
}

TEST_F(Refill, RestingRelicsOnTargetsAreCollected) {
  Stage({MissionKind(EID::DROP_RELIC1, EColor::NONE, 3)});
  BoardText board(R"(
    SDROP_RELIC1  S
    EDROP_RELIC1  EDROP_RELIC2
  )");
  // Just one of the three relics stands on a target, so the removal has to tell them apart by cell
  // and not by kind alone.
  board.Tile(0, 1)->IsRelicTarget = true;
  EXPECT_TRUE(board.tiles().CheckRelicDrop());
  board.tiles().RelicRemove();
  EXPECT_EQ(board.Block(0, 1), nullptr);
  EXPECT_EQ(board.Block(0, 0)->ID(), EID::DROP_RELIC1);   // not on a target
  EXPECT_EQ(board.Block(1, 1)->ID(), EID::DROP_RELIC2);
  EXPECT_FALSE(board.tiles().CheckRelicDrop());
}

TEST_F(Refill, RelicTargetsAreTheEndCellsOnlyWhenTheMapMarksNone) {
  auto build = [](std::vector<int> missions, bool mapTarget) {
    StageBoard b = StageBoard::Create({}, false);
    std::vector<std::string> rows = PlainRows();
    rows[8] = "EEEE.....";
    StageMapData m = StageText(rows);
    // Map cells are stored row by row, nine to a row, so 9 * 8 + 1 is column 1 of row 8. Columns 1
    // to 3 get an explicit direction, while column 0 keeps what the text gave it.
    m.tiles[9 * 8 + 1] = TileCode::Encode(ETileKind::END, EDirection::UP);
    m.tiles[9 * 8 + 2] = TileCode::Encode(ETileKind::END, EDirection::LEFT);
    m.tiles[9 * 8 + 3] = TileCode::Encode(ETileKind::END, EDirection::RIGHT);
    m.missions = missions;
    if (mapTarget) AddObject(m, {2, 8, EID::TARGET_RELIC, 0, EColor::NONE, 1});
    b.Build(m);
    return b;
  };
  StageBoard marked = build({MissionCode::Encode(3, EID::DROP_RELIC1, EColor::NONE)}, false);
  TileManager& tm = *marked.scene.tileManager;
  // The arrow sits 0.4 from the middle of its cell, on the side the cell's direction names, and is
  // turned to match. Column 1 points UP, so its arrow is at y +0.4 and turned by 180 degrees;
  // column 0 has it below, unturned.
  const engine::Vector3 at[4] = {{0, -0.4f, 0}, {0, 0.4f, 0}, {-0.4f, 0, 0}, {0.4f, 0, 0}};
  const float turn[4] = {0, 180, 270, 90};
  for (int x = 0; x < 4; ++x) {
    GameTile* t = tm.GetTileOrNull(x, 8);
    ASSERT_TRUE(t->IsRelicTarget) << x;
    Arrow* arrow = t->gameObject().GetComponentInChildren<Arrow>();
    ASSERT_NE(arrow, nullptr) << x;
    EXPECT_EQ(arrow->tile.get(), t);
    engine::Vector3 p = arrow->transform().localPosition();
    EXPECT_NEAR(p.x, at[x].x, 1e-5);
    EXPECT_NEAR(p.y, at[x].y, 1e-5);
    EXPECT_FLOAT_EQ(arrow->transform().localEulerAngles().z, turn[x]);
  }
  engine::App::Reset();
  StageBoard own = build({MissionCode::Encode(3, EID::DROP_RELIC1, EColor::NONE)}, true);
  // One target marked by the map is enough to keep the other END cells from becoming targets.
  EXPECT_FALSE(own.scene.tileManager->GetTileOrNull(0, 8)->IsRelicTarget);
  EXPECT_TRUE(own.scene.tileManager->GetTileOrNull(2, 8)->IsRelicTarget);
  engine::App::Reset();
  StageBoard none = build({MissionCode::Encode(3, EID::NORMAL, EColor::RED)}, false);
  // Without a relic mission the END cells stay ordinary even though the map marks no target.
  EXPECT_FALSE(none.scene.tileManager->GetTileOrNull(0, 8)->IsRelicTarget);
}

TEST_F(Refill, GameStartForgetsTheLastRunsRelicWeighting) {
  BoardText board("S\nE\n");
  board.tiles().SetDropRelicCount(4);
  board.tiles().GameStart();
  EXPECT_EQ(board.tiles().GetDropRelicCount(), 0);
}

TEST_F(Refill, StageWithoutColoursStillRefillsWithoutAnEmptyColourDraw) {
  engine::Log::Capture log;
  engine::GameObject& go = engine::CreateObject("Stage");
  stage = &go.AddComponent<StageManager>();
  // A box is all this stage can draw, so its colour count is 0. The refill must still deliver the
  // box and log the lack of colours.
  stage->stageInfo.AddBasicBlock(BlockInfo(EID::BOX, EColor::NONE, 1, 0), 10);
  ASSERT_EQ(stage->GetBlockColorCount(), 0);
  BoardText board("S\nE\n");
  board.tiles().CreateBlock();
  ASSERT_NE(board.Block(0, 0), nullptr);
  EXPECT_EQ(board.Block(0, 0)->ID(), EID::BOX);
  EXPECT_TRUE(log.Contains("no colours"));
}

TEST_F(Refill, FallingRelicIsCollectedOnlyOnceItRests) {
  Stage({MissionKind(EID::DROP_RELIC1, EColor::NONE, 3)});
  BoardText board(R"(
    SDROP_RELIC1
    E
  )");
  board.Tile(0, 1)->IsRelicTarget = true;
  // The cells are linked into their drop path first; the drop check and the drop follow in that
  // order.
  board.tiles().ConnectEndToStartTile();
  ASSERT_TRUE(board.tiles().DropCheck());
  board.tiles().Drop();
  ASSERT_NE(board.Block(0, 1), nullptr);
  // The relic belongs to the target cell as soon as the drop starts, while it is still moving.
  // Collection therefore has to look at the movement as well as the cell, and accepts the relic
  // after it has come to rest.
  EXPECT_TRUE(board.Block(0, 1)->IsDropMoving());
  EXPECT_FALSE(board.tiles().CheckRelicDrop());
  board.Step(60);
  EXPECT_TRUE(board.tiles().CheckRelicDrop());
  board.tiles().RelicRemove();
  EXPECT_EQ(board.Block(0, 1), nullptr);
}

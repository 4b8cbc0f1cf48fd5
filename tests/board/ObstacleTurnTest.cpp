// The obstacle turn after a move: lava and bandage spreading and thickening, creators, time bombs, and the
// services around it (gifts, rainbow boxes, invisible boxes, relic cool-downs).
#include <gtest/gtest.h>

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/BombTimer.h"
#include "blocks/GameBlock.h"
#include "blocks/ObLavaCreator.h"
#include "blocks/SideDirectionBigObject.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "play/ObstacleLogic.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
// Plays whole obstacle turns on boards written as text and checks where lava, bandage and ice end
// up. A test builds the board, calls Settle to bring the static totals in ObstacleLogic into line
// with it, and then calls Turn, which starts the turn and steps frames until the block manager
// reports its end. Settle has to come before Turn wherever lava or bandage matters, because the
// totals outlive a board. The last tests call the services around the turn directly: gifts,
// invisible boxes, relic cool-downs and rainbow boxes.
class ObstacleTurnTest : public ::testing::Test {
 protected:
  void SetUp() override { stage = &engine::CreateObject("StageManager").AddComponent<StageManager>(); }
  void TearDown() override { engine::App::Reset(); }
  StageManager* stage = nullptr;
};

// Sets the stage totals to what the board holds, as the board build does.
void Settle(BoardText& b) {
  // Adds up layers, not pieces: one LAVA*2 counts as 2.
  auto sum = [&b](EID id) {
    int n = 0;
    for (GameBlock* x : b.blocks().GetBlocksToUseID(id)) n += x->HP();
    return n;
  };
  ObstacleLogic::LavaCount = sum(EID::LAVA);
  ObstacleLogic::BandageCount = sum(EID::BANDAGE);
}

// Steps at most 200 frames, so a turn that never ends fails instead of hanging. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void Turn(BoardText& b) {
  b.blocks().ActiveObstacle();
  for (int i = 0; i < 200 && !b.blocks().IsEndObstacleActive; ++i) b.Step(1);
  ASSERT_TRUE(b.blocks().IsEndObstacleActive);
}
}  // namespace

// The lava stands in cell 1 between two candidates, so the cell it did not take is 2 - lavaAt. In
// the first case the empty cell 2 wins over the red block in cell 0; with no such choice on the
// right, the bomb in cell 0 is taken, even under a jail.
TEST_F(ObstacleTurnTest, LavaPrefersAnEmptyCellThenAPlainBlockThenABomb) {
  struct Case {
    const char* left;
    const char* right;
    int lavaAt;   // the cell the new lava takes
  };
  const Case cases[] = {
      {".r", ".", 2},
      {".HORIZONTAL/r", ".g", 2},
      {".HORIZONTAL/r", "#", 0},
      {".HORIZONTAL/r", "L", 0},
      {".r+JAIL", ".HORIZONTAL/g", 2},   // a covered plain block is no target, a bomb is
      {".HORIZONTAL/r+JAIL", "#", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " " + c.right);
    BoardText b(std::string(c.left) + " .LAVA " + c.right);
    Settle(b);
    Turn(b);
    GameBlock* target = b.Block(c.lavaAt, 0);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->ID(), EID::LAVA);
    GameBlock* other = b.Block(2 - c.lavaAt, 0);
    EXPECT_TRUE(!other || other->ID() != EID::LAVA);
    EXPECT_EQ(ObstacleLogic::LavaCount, 2);
    // SetUp runs once per test, not once per case, so after the reset the loop has to make the
    // StageManager itself.
    engine::App::Reset();
    stage = &engine::CreateObject("StageManager").AddComponent<StageManager>();
  }
}

TEST_F(ObstacleTurnTest, LavaNeverCrossesAWall) {
  BoardText b(".LAVA .");
  Settle(b);
  // A wall on the left edge of cell (1,0): between the lava and the empty cell.
  engine::GameObject& wall = engine::CreateObject("Wall");
  b.tiles().barricadesVerticalObjs.emplace(engine::Vector2Int{1, 0}, engine::Ref<engine::GameObject>(&wall));
  Turn(b);
  EXPECT_EQ(b.Tile(1, 0)->NormalBlock(), nullptr);
  // Nothing to spread to: a 1-layer lava thickens instead.
  EXPECT_EQ(b.Block(0, 0)->HP(), 2);
  // Spreading and thickening both raise the total by one, so 2 alone would not tell them apart;
  // the empty cell and the HP of 2 do.
  EXPECT_EQ(ObstacleLogic::LavaCount, 2);
}

TEST_F(ObstacleTurnTest, AHitLavaRestsOneTurnThenSpreadsAgain) {
  BoardText b(".LAVA*2 . .");
  Settle(b);
  // The cut comes after Settle, so the total was taken at 2 layers while the board now holds 1.
  // The first turn only brings the total down to 1; the second finds nothing newly lost and
  // spreads, back to 2.
  b.Block(0, 0)->SetHP(1);   // the player's move took a layer
  Turn(b);
  EXPECT_EQ(ObstacleLogic::LavaCount, 1);
  EXPECT_EQ(b.Tile(1, 0)->NormalBlock(), nullptr);
  Turn(b);
  ASSERT_NE(b.Tile(1, 0)->NormalBlock(), nullptr);
  EXPECT_EQ(b.Tile(1, 0)->NormalBlock()->ID(), EID::LAVA);
  EXPECT_EQ(ObstacleLogic::LavaCount, 2);
}

// The limit is tested from both sides with an empty cell open each time. With 19 + 1 = 20 layers
// the lava spreads and the thin piece stays at 1; with 20 + 1 = 21 the thin piece grows to 2 and
// the cell stays empty.
TEST_F(ObstacleTurnTest, PastTwentyLavaThickensInsteadOfSpreading) {
  for (int total : {20, 21}) {
    SCOPED_TRACE(total);
    BoardText b(".LAVA*" + std::to_string(total - 1) + " .LAVA .");
    Settle(b);
    Turn(b);
    bool spread = b.Block(2, 0) != nullptr;
    EXPECT_EQ(spread, total == 20);
    EXPECT_EQ(b.Block(1, 0)->HP(), total == 20 ? 1 : 2);
    EXPECT_EQ(ObstacleLogic::LavaCount, total + 1);
    engine::App::Reset();
    stage = &engine::CreateObject("StageManager").AddComponent<StageManager>();
  }
}

TEST_F(ObstacleTurnTest, BandageCoversAPlainBlockThenABombNeverAnEmptyCell) {
  {
    // The bandage has an empty cell on its left, a bomb on its right and a plain block below. The
    // plain block at (1,1) must be the one covered.
    BoardText b(". .BANDAGE .HORIZONTAL/r\n~ .r ~");
    Settle(b);
    Turn(b);
    GameBlock* cover = b.Tile(1, 1)->GetTopBlockOrNull();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->ID(), EID::BANDAGE);
    EXPECT_EQ(b.Tile(2, 0)->GetTopBlockOrNull(), nullptr);
    EXPECT_EQ(b.Tile(0, 0)->GetTopBlockOrNull(), nullptr);
    EXPECT_EQ(ObstacleLogic::BandageCount, 2);
  }
  // The second half does not use the stage pointer; a test that needs one after a reset makes a
  // new StageManager.
  engine::App::Reset();
  {
    BoardText b(". .BANDAGE .");
    Settle(b);
    Turn(b);
    EXPECT_EQ(b.Tile(0, 0)->GetTopBlockOrNull(), nullptr);
    EXPECT_EQ(b.Tile(2, 0)->GetTopBlockOrNull(), nullptr);
    EXPECT_EQ(b.Tile(1, 0)->GetTopBlockOrNull()->HP(), 2);   // nowhere to go: it thickens
  }
}

TEST_F(ObstacleTurnTest, PastThirtyBandageThickensOnlyUpToFourLayers) {
  // Both boards hold 31 bandage layers; the right-hand cell has a plain block to cover.
  {
    // 28 + 3 = 31 is past the limit, so the piece with 3 layers grows to 4 and the red block stays
    // uncovered.
    BoardText b(".BANDAGE*28 .BANDAGE*3 .r");
    Settle(b);
    Turn(b);
    EXPECT_EQ(b.Tile(1, 0)->GetTopBlockOrNull()->HP(), 4);
    EXPECT_EQ(b.Tile(2, 0)->GetTopBlockOrNull(), nullptr);
    EXPECT_EQ(ObstacleLogic::BandageCount, 32);
  }
  engine::App::Reset();
  {
    // The same total in a single piece: 31 layers are too many to thicken, so the bandage covers
    // the red block although the limit is passed.
    BoardText b(".BANDAGE*31 .r");
    Settle(b);
    Turn(b);
    ASSERT_NE(b.Tile(1, 0)->GetTopBlockOrNull(), nullptr);   // none at 3 layers or fewer: it spreads
    EXPECT_EQ(b.Tile(0, 0)->GetTopBlockOrNull()->HP(), 31);
    EXPECT_EQ(ObstacleLogic::BandageCount, 32);
  }
}

TEST_F(ObstacleTurnTest, CreatorsMakeOneLavaPerTurnAndAHitRestsThemAll) {
  BoardText b(". .CREATOR_LAVA # .CREATOR_LAVA .");
  Settle(b);
  Turn(b);
  // Both have a free side; the later one in the board list wins.
  ASSERT_NE(b.Block(4, 0), nullptr);
  EXPECT_EQ(b.Block(4, 0)->ID(), EID::LAVA);
  EXPECT_EQ(b.Block(0, 0), nullptr);
  EXPECT_EQ(b.blocks().GetBlocksToUseID(EID::LAVA).size(), 1u);
  EXPECT_EQ(ObstacleLogic::LavaCount, 1);
}

TEST_F(ObstacleTurnTest, ACreatorsLavaDoesNotPassForAHitOnTheLava) {
  // The total starts at 1, the creator's piece makes it 2 and the spread makes it 3. The creator's
  // piece must enter the total as well, or the count and the board would differ in the middle of
  // the turn.
  BoardText b(".CREATOR_LAVA . .\n# # .LAVA");
  Settle(b);
  Turn(b);
  // The creator's new lava and the spreading of the old one in the same turn.
  EXPECT_EQ(b.Block(1, 0)->ID(), EID::LAVA);
  EXPECT_EQ(b.blocks().GetBlocksToUseID(EID::LAVA).size(), 3u);
  EXPECT_EQ(ObstacleLogic::LavaCount, 3);
}

TEST_F(ObstacleTurnTest, AHitCreatorKeepsEveryCreatorIdleForOneTurn) {
  BoardText b(". .CREATOR_LAVA . .CREATOR_LAVA .");
  Settle(b);
  auto* first = dynamic_cast<ObLavaCreator*>(b.Block(1, 0));
  ASSERT_NE(first, nullptr);
  // The bomb hit takes no layer and only marks this creator, yet the other one must rest too. The
  // turn clears the mark, so in the next turn one lava appears again.
  first->BombPop();
  EXPECT_EQ(first->HP(), 1);   // a hit costs it nothing
  Turn(b);
  EXPECT_TRUE(b.blocks().GetBlocksToUseID(EID::LAVA).empty());
  EXPECT_FALSE(first->IsDamaged);
  Turn(b);
  EXPECT_EQ(b.blocks().GetBlocksToUseID(EID::LAVA).size(), 1u);
}

TEST_F(ObstacleTurnTest, TimeBombCountsDownAndIsHeldByAJail) {
  BoardText b(".TIMEBOMB_ICE/r .TIMEBOMB_ICE/g+JAIL");
  // ETC holds the turns left. The free bomb goes from 2 to 1 while the jailed one keeps its 2.
  b.Block(0, 0)->SetETC(2);
  b.Block(1, 0)->SetETC(2);
  Turn(b);
  EXPECT_EQ(b.Block(0, 0)->ETC(), 1);
  EXPECT_EQ(b.Block(1, 0)->ETC(), 2);
  BombTimer* counter = b.Block(0, 0)->gameObject().GetComponentInChildren<BombTimer>(true);
  ASSERT_NE(counter, nullptr);
  // The number shown on the piece is a separate copy in its BombTimer and has to follow ETC.
  EXPECT_EQ(counter->Turn, 1);
}

TEST_F(ObstacleTurnTest, IceTimeBombAtACornerCoversItsNeighboursAndLeavesABlockUnderIce) {
  BoardText b(R"(
    .TIMEBOMB_ICE/g  .r   .
    .b               .BOX .
    .                .    .
  )");
  // One turn left, so this turn's countdown sets the bomb off. In the corner several of its
  // neighbours lie outside the board and must be passed over.
  b.Block(0, 0)->SetETC(1);
  Turn(b);
  for (auto [x, y] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{0, 0}}) {
    GameBlock* ice = b.Tile(x, y)->GetTopBlockOrNull();
    ASSERT_NE(ice, nullptr) << x << "," << y;
    EXPECT_EQ(ice->ID(), EID::ICE);
  }
  EXPECT_EQ(b.Tile(1, 1)->GetTopBlockOrNull(), nullptr);   // an obstacle cell is spared
  ASSERT_NE(b.Block(0, 0), nullptr);
  // The bomb is replaced by a plain block of its own colour, so the cell is not left empty beneath
  // the ice.
  EXPECT_EQ(b.Block(0, 0)->ID(), EID::NORMAL);
  EXPECT_EQ(b.Block(0, 0)->Color(), EColor::GREEN);
  EXPECT_TRUE(b.blocks().GetBlocksToUseID(EID::TIMEBOMB_ICE).empty());
  EXPECT_TRUE(stage->collectedMissions.empty());   // no mission, no score
  EXPECT_EQ(stage->PreScore, 0);
}

TEST_F(ObstacleTurnTest, IceTimeBombUnderAJailTakesTheJailOffProperly) {
  BoardText b(".TIMEBOMB_ICE/g+JAIL .");
  b.Block(0, 0)->SetETC(1);
  Turn(b);
  // The top piece must be the ice, not the jail that covered the bomb before it went off.
  EXPECT_EQ(b.Tile(0, 0)->GetTopBlockOrNull()->ID(), EID::ICE);
  // The jail does not linger as a live piece that no cell holds.
  EXPECT_TRUE(b.blocks().GetBlocksToUseID(EID::JAIL).empty());
}

TEST_F(ObstacleTurnTest, LavaTimeBombRaisesTheLavaTotalByTwoAndOnePerNeighbour) {
  BoardText b(R"(
    ~  .r              ~
    .  .TIMEBOMB_LAVA  .BOX
    ~  .b+ICE          ~
  )");
  b.Block(1, 1)->SetETC(1);
  // The bomb itself is no lava, so the total starts at 0. Its own cell then adds 2 layers and the
  // two open neighbours 1 each, which makes 4. The exact sum also shows that the new lava does not
  // spread or thicken in the same turn.
  Settle(b);
  Turn(b);
  EXPECT_EQ(b.Block(1, 1)->ID(), EID::LAVA);
  EXPECT_EQ(b.Block(1, 1)->HP(), 2);
  EXPECT_EQ(b.Block(1, 0)->ID(), EID::LAVA);
  EXPECT_EQ(b.Block(0, 1)->ID(), EID::LAVA);
  EXPECT_EQ(b.Block(2, 1)->ID(), EID::BOX);       // an obstacle is spared
  EXPECT_EQ(b.Block(1, 2)->ID(), EID::NORMAL);    // so is a covered cell
  EXPECT_EQ(ObstacleLogic::LavaCount, 4);
}

TEST_F(ObstacleTurnTest, TheFirstGiftPerCellWins) {
  BoardText b(". .");
  // Cell (0,0) is offered two gifts and keeps the red vertical; the other cell has its own entry.
  // Building the gifts empties the list, so they are not made twice.
  b.blocks().AddOpenBox(b.Tile(0, 0), BlockInfo(EID::VERTICAL, EColor::RED, 1, 0));
  b.blocks().AddOpenBox(b.Tile(0, 0), BlockInfo(EID::HORIZONTAL, EColor::BLUE, 1, 0));
  b.blocks().AddOpenBox(b.Tile(1, 0), BlockInfo(EID::RHOMBUS, EColor::GREEN, 1, 0));
  b.blocks().CreateGiftBlock();
  ASSERT_NE(b.Block(0, 0), nullptr);
  EXPECT_EQ(b.Block(0, 0)->ID(), EID::VERTICAL);
  EXPECT_EQ(b.Block(0, 0)->Color(), EColor::RED);
  ASSERT_NE(b.Block(1, 0), nullptr);
  EXPECT_EQ(b.Block(1, 0)->ID(), EID::RHOMBUS);
  EXPECT_TRUE(b.blocks().giftList.empty());
}

TEST_F(ObstacleTurnTest, InvisibleBoxesGoWithoutCountingForMissions) {
  BoardText b(".r+INVISIBLE_BOX .g");
  b.blocks().DestroyInvisibleBox();
  EXPECT_TRUE(b.blocks().GetBlocksToUseID(EID::INVISIBLE_BOX).empty());
  EXPECT_EQ(b.Tile(0, 0)->GetTopBlockOrNull(), nullptr);
  // Looks for this one kind instead of expecting an empty list, as other entries would not matter
  // here.
  for (const auto& c : stage->collectedMissions) EXPECT_NE(c.id, EID::INVISIBLE_BOX);
}

TEST_F(ObstacleTurnTest, RelicCoolDowns) {
  struct Case {
    int missionLeft;   // DROP_RELIC1 still to collect; 0: no such mission
    int relics1;
    int relics2;
    int cool1;
    int cool2;
  };
  const Case cases[] = {
      {7, 2, 0, 0, 0},   // fewer than 7/2 = 3 on the board
      {7, 3, 1, 1, 1},
      {1, 0, 0, 0, 0},   // at least one needed
      {1, 1, 0, 1, 0},
      {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missionLeft * 100 + c.relics1 * 10 + c.relics2);
    BoardText b(". . . . .");
    // The number needed is half the mission's remainder in whole numbers, but at least one: 7 / 2
    // gives 3, and 1 / 2 gives 0, raised to 1. The second relic has no mission here and needs one
    // piece.
    if (c.missionLeft) stage->GetMissions().emplace_back(EID::DROP_RELIC1, EColor::NONE, c.missionLeft);
    for (int i = 0; i < c.relics1; ++i) b.Place(i, 0, "DROP_RELIC1");
    // Fills from the right end while the first kind fills from the left; with at most 3 + 1 pieces
    // in five cells they do not meet.
    for (int i = 0; i < c.relics2; ++i) b.Place(4 - i, 0, "DROP_RELIC2");
    // Both cool-downs start at 1, so a result of 0 shows that the check cleared them and 1 that it
    // left them alone.
    b.blocks().RelicCoolTime1 = 1;
    b.blocks().RelicCoolTime2 = 1;
    b.blocks().RelicCountCheck();
    EXPECT_EQ(b.blocks().RelicCoolTime1, c.cool1);
    EXPECT_EQ(b.blocks().RelicCoolTime2, c.cool2);
    engine::App::Reset();
    stage = &engine::CreateObject("StageManager").AddComponent<StageManager>();
  }
}

TEST_F(ObstacleTurnTest, AnEmptiedDirectionBoxIsQueuedAndOpenedOnce) {
  BoardText b(". .\n. .");
  engine::GameObject& go = engine::CreateObject("Box", &b.tiles().transform());
  auto& box = go.AddComponent<SideDirectionBigObject>();
  box.Setting(EColor::NONE, {0, 0}, {2, 2});
  // Registered by hand with an empty part list, so the box counts as emptied from the first hit.
  b.tiles().bigObjectDictionary.insert_or_assign(engine::Ref<BigObject>(&box), std::vector<engine::Ref<GameBlock>>{});
  // Hits (0,0), (1,0), (0,1) and (1,1) in turn. Four hits must still leave a single entry in the
  // queue, or the box would be opened more than once.
  for (int i = 0; i < 4; ++i) box.BombPop({i % 2, i / 2});   // no parts: every hit empties it again
  EXPECT_EQ(b.blocks().rainbowBoxList.size(), 1u);
  ASSERT_TRUE(b.blocks().IsRainbowBoxBroken());
  b.blocks().ActiveRainbowBox();
  // Opening a box reports its end through the same flag as the obstacle turn, so the wait has the
  // same form. Afterwards both the queue and the board's record of big objects must be empty.
  for (int i = 0; i < 100 && !b.blocks().IsEndObstacleActive; ++i) b.Step(1);
  EXPECT_TRUE(b.blocks().IsEndObstacleActive);
  EXPECT_FALSE(b.blocks().IsRainbowBoxBroken());
  EXPECT_TRUE(b.tiles().bigObjectDictionary.empty());
}

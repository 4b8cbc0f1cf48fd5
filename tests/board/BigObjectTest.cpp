// Big objects: hits on their footprint cells, one part per pop phase or per side, their removal; the
// tablet's reveal and the gear's ring.
#include <gtest/gtest.h>

#include "blocks/BigObjectParts.h"
#include "blocks/Gear.h"
#include "blocks/GearCore.h"
#include "blocks/SideBigObject.h"
#include "blocks/SideColorBigObject.h"
#include "blocks/SideDirectionBigObject.h"
#include "blocks/Tablet.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
class BigObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { stage = &engine::CreateObject("StageManager").AddComponent<StageManager>(); }
  void TearDown() override { engine::App::Reset(); }
  int Collected(EID id, EColor color = EColor::NONE, bool anyColour = true) const {
    int n = 0;
    for (const auto& c : stage->collectedMissions) n += c.id == id && (anyColour || c.color == color);
    return n;
  }
  StageManager* stage = nullptr;
};

// A 2x2 object at the left-top of the board, with its four cell pieces, as the board build lays it.
template <class Big>
Big& MakeBig(BoardText& b, EID kind, EColor color) {
  engine::GameObject& go = engine::CreateObject("Big", &b.tiles().transform());
  Big& big = go.AddComponent<Big>();
  AddBigObjectParts(big, kind);
  big.Setting(color, {0, 0}, {2, 2});
  std::vector<engine::Ref<GameBlock>> pieces;
  for (auto [x, y] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}})
    pieces.emplace_back(b.Place(x, y, std::string(EIDName(kind))));
  b.tiles().bigObjectDictionary.insert_or_assign(engine::Ref<BigObject>(&big), pieces);
  return big;
}

void EndPhase(BoardText& b) {
  b.tiles().TileBombEnd();
  b.blocks().BombEnd();
}

int Present(const BigObject& big) { return static_cast<int>(big.PresentParts().size()); }
}  // namespace

TEST_F(BigObjectTest, ASideObjectBreaksOnePartPerPopPhase) {
  BoardText b(". . .\n. . .");
  auto& big = MakeBig<SideBigObject>(b, EID::BIG_SIDE, EColor::NONE);
  for (int phase = 1; phase <= 4; ++phase) {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        if (GameBlock* p = b.Block(x, y)) p->BombPop();   // the last break takes the object away
    if (phase < 4) {
      EXPECT_EQ(Present(big), 4 - phase);
      EXPECT_EQ(b.tiles().bigObjectDictionary.size(), 1u);
    }
    EndPhase(b);
    b.Step(1);
  }
  EXPECT_TRUE(b.tiles().bigObjectDictionary.empty());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(b.Block(x, y), nullptr);
  EXPECT_EQ(Collected(EID::BIG_SIDE), 1);
}

TEST_F(BigObjectTest, AColourObjectTakesOneMatchingPartPerPhase) {
  BoardText b(". . .\n. . .");
  auto& big = MakeBig<SideColorBigObject>(b, EID::BIG_SIDE_COLOR, EColor::NONE);
  const EColor expected[] = {EColor::RED, EColor::YELLOW, EColor::GREEN, EColor::BLUE, EColor::PURPLE};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(big.subParts[i]->Color, expected[i]);

  GameBlock* cell = b.Block(1, 0);
  cell->SidePop(EColor::RED, EDirection::LEFT);
  EXPECT_EQ(Collected(EID::BIG_SIDE_COLOR, EColor::RED, false), 1);
  EndPhase(b);
  cell->SidePop(EColor::RED, EDirection::LEFT);   // no red part left: it only wobbles
  cell->SidePop(EColor::YELLOW, EDirection::LEFT);
  cell->SidePop(EColor::GREEN, EDirection::LEFT);  // the phase's hit is spent
  EXPECT_EQ(Present(big), 3);
  EXPECT_EQ(Collected(EID::BIG_SIDE_COLOR, EColor::YELLOW, false), 1);
  EndPhase(b);
  cell->BombPop();   // a bomb takes the first remaining part, whatever its colour
  EXPECT_EQ(Collected(EID::BIG_SIDE_COLOR, EColor::GREEN, false), 1);
  for (int phase = 0; phase < 2; ++phase) {
    EndPhase(b);
    cell->BombPop();
  }
  EXPECT_TRUE(b.tiles().bigObjectDictionary.empty());
  EXPECT_EQ(Collected(EID::BIG_SIDE_COLOR), 5);
}

TEST_F(BigObjectTest, ADirectionObjectLosesPartsByCellAndSide) {
  BoardText b(". . .\n. . .");
  auto& big = MakeBig<SideDirectionBigObject>(b, EID::BIG_SIDE_DIRECTION, EColor::NONE);
  ASSERT_EQ(Present(big), 8);
  b.Block(0, 0)->BombPop();   // both parts of that cell
  EXPECT_EQ(Present(big), 6);
  b.Block(1, 0)->SidePop(EColor::RED, EDirection::UP);   // only the part facing up
  EXPECT_EQ(Present(big), 5);
  b.Block(1, 0)->SidePop(EColor::RED, EDirection::UP);   // that side is already gone
  EXPECT_EQ(Present(big), 5);
  b.Block(1, 0)->SidePop(EColor::RED, EDirection::RIGHT);   // a second part in the same phase
  EXPECT_EQ(Present(big), 4);
  EXPECT_FALSE(b.blocks().IsRainbowBoxBroken());
  b.Block(0, 1)->BombPop();
  b.Block(1, 1)->BombPop();
  EXPECT_EQ(Present(big), 0);
  EXPECT_EQ(b.blocks().rainbowBoxList.size(), 1u);
  b.Block(1, 1)->BombPop();   // an emptied box waiting to open is queued once
  EXPECT_EQ(b.blocks().rainbowBoxList.size(), 1u);
  EXPECT_EQ(b.tiles().bigObjectDictionary.size(), 1u);   // it stays until the obstacle phase opens it
}

TEST_F(BigObjectTest, TabletKindValueByArea) {
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {4, 2}, {6, 3}, {9, 4}, {3, 3}, {12, 12}};
  for (auto [area, value] : cases) EXPECT_EQ(Tablet::KindValue(area), value) << area;
}

TEST_F(BigObjectTest, ATabletStaysWhileOneFloorPieceIsLeftOnIt) {
  BoardText b(".TABLET_FLOOR .TABLET_FLOOR .\n.TABLET_FLOOR . .");
  engine::GameObject& go = engine::CreateObject("Tablet", &b.tiles().transform());
  Tablet& tablet = go.AddComponent<Tablet>();
  tablet.Setting(EColor::NONE, {0, 0}, {2, 2});
  b.tiles().tablets.emplace_back(&tablet);
  b.tiles().bigObjectDictionary.insert_or_assign(engine::Ref<BigObject>(&tablet), std::vector<engine::Ref<GameBlock>>{});
  auto floors = b.blocks().GetBlocksToUseID(EID::TABLET_FLOOR);
  ASSERT_EQ(floors.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    floors[i]->Tile()->RemoveBlock(floors[i]);
    floors[i]->Clear();
  }
  b.Step(2);
  EXPECT_EQ(b.tiles().tablets.size(), 1u);
  EXPECT_EQ(Collected(EID::TABLET), 0);
  floors[2]->Tile()->RemoveBlock(floors[2]);
  floors[2]->Clear();
  b.Step(2);
  EXPECT_TRUE(b.tiles().tablets.empty());
  EXPECT_TRUE(b.tiles().bigObjectDictionary.empty());
  EXPECT_EQ(Collected(EID::TABLET), 1);
}

TEST_F(BigObjectTest, AGearTurnsItsRingAndATapReversesIt) {
  BoardText b(R"(
    .r .g          .b
    .g .GEAR_CORE  .y
    .r .o          .p
  )");
  engine::GameObject& go = engine::CreateObject("Gear", &b.tiles().transform());
  Gear& gear = go.AddComponent<Gear>();
  const std::pair<int, int> ring[8] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  std::vector<GameTile*> tiles;
  std::vector<GameBlock*> before;
  for (auto [x, y] : ring) {
    tiles.push_back(b.Tile(x, y));
    before.push_back(b.Block(x, y));
  }
  gear.AddTiles(tiles);
  GameBlock* core = b.Block(1, 1);
  gear.Setting(core, true);
  gear.Moving();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(tiles[(i + 1) % 8]->NormalBlock(), before[i]) << i;   // the last to the first
  b.Step(60);
  core->OnPointerDown({});
  EXPECT_FALSE(gear.isClockwise);
  gear.Moving();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(tiles[i]->NormalBlock(), before[i]) << i;
}

// The footprint map and the spotlight: every cell listed once and cleared at the phase's end; the parts'
// orders go up by 1000 and come back to where they were.
TEST_F(BigObjectTest, SideObjectsKeepTheirFootprintMapAndLiftTheirParts) {
  BoardText b(". . .\n. . .");
  auto& big = MakeBig<SideColorBigObject>(b, EID::BIG_SIDE_COLOR, EColor::NONE);
  EXPECT_EQ(big.isDamaged.size(), 4u);
  for (auto& [cell, hit] : big.isDamaged) hit = true;
  big.EndBomb();
  for (auto& [cell, hit] : big.isDamaged) EXPECT_FALSE(hit);
  for (const auto& part : big.subParts) big.renderers.emplace_back(part->subRenderer.get());
  big.TakeCorrectionValues();
  std::vector<int> rest;
  for (const auto& r : big.renderers) rest.push_back(r->sortingOrder());
  big.SetHighlight(true);
  for (size_t i = 0; i < rest.size(); ++i) {
    EXPECT_EQ(big.renderers[i]->sortingOrder(), rest[i] + 1000);
    EXPECT_EQ(big.renderers[i]->maskInteraction(), engine::SpriteMaskInteraction::None);
  }
  big.SetHighlight(false);
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(big.renderers[i]->sortingOrder(), rest[i]);
}

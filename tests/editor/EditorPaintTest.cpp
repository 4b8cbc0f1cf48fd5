// Painting cells, objects, rails, big objects, barricades and tunnels, and the missions that follow them.
#include "core/DataContainer.h"
#include "editor/EditorFixture.h"
#include "editor/EditorRail.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorStagePanels.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Vector2Int;

namespace {
// Rails are painted while the rail is the selected object.
void SelectRail(MapEditor& e, RailProperty p) {
  e.SetObjectMode(EID::RAIL, EColor::NONE, 1, 0);
  e.SetRailProperty(p);
}
// Where a picture drawn for a cell sits, from the cell's centre.
engine::Vector3 Offset(engine::GameObject& picture, EditImageTile& cell) {
  engine::Vector3 p = picture.transform().localPosition(), c = cell.transform().localPosition();
  return {p.x - c.x, p.y - c.y, 0};
}
int Sprites(EditImageTile& t) { return static_cast<int>(t.objects.size()); }
EID At(MapEditor& e, int x, int y, EDepth d) {
  BlockRef b = e.GetEditTile({x, y})->GetObjectOrNull(d);
  return b ? b->ID : EID::NONE;
}
int MissionCount(EID id, EColor color = EColor::NONE) {
  for (const MissionInfo& m : EditorToggleManager::GetInstance()->GetMissions())
    if (m.eID == id && m.eColor == color) return m.MissionCount;
  return -1;
}
}  // namespace

TEST_F(EditorFixture, ObjectsToggleReplaceAndRespectCellKinds) {
  MapEditor& e = Open(5);  // row 0 START, rows 1..7 NORMAL, row 8 END
  EditImageTile& cell = View(e, 2, 3);
  e.SetObjectMode(EID::NORMAL, EColor::RED, 1, 0);
  Paint(cell);
  EXPECT_EQ(At(e, 2, 3, EDepth::NORMAL), EID::NORMAL);
  EXPECT_EQ(Sprites(cell), 1);
  Paint(cell);  // off and back over the cell: toggled off
  EXPECT_EQ(At(e, 2, 3, EDepth::NORMAL), EID::NONE);
  EXPECT_EQ(Sprites(cell), 0);

  Paint(cell);
  e.SetObjectMode(EID::NORMAL, EColor::BLUE, 1, 0);  // colour is not compared
  Paint(cell);
  EXPECT_EQ(At(e, 2, 3, EDepth::NORMAL), EID::NONE);
  Paint(cell);
  EXPECT_EQ(e.GetEditTile({2, 3})->GetObjectOrNull(EDepth::NORMAL)->color, EColor::BLUE);
  e.SetObjectMode(EID::NORMAL, EColor::BLUE, 2, 0);  // another HP replaces
  Paint(cell);
  EXPECT_EQ(e.GetEditTile({2, 3})->GetObjectOrNull(EDepth::NORMAL)->HP, 2);
  EXPECT_EQ(Sprites(cell), 1);

  // A ladder cell refuses objects, and a release ends painting.
  e.ChangeTileKind(ETileKind::LADDER);
  Paint(View(e, 5, 5));
  e.SetObjectMode(EID::GOLD, EColor::NONE, 1, 0);
  Paint(View(e, 5, 5));
  EXPECT_EQ(At(e, 5, 5, EDepth::NORMAL), EID::NONE);
  e.IsMouseDown = false;
  View(e, 6, 6).PaintStep();
  EXPECT_EQ(At(e, 6, 6, EDepth::NORMAL), EID::NONE);
}

TEST_F(EditorFixture, VoidClearsObjectsTunnelsAndRailsButKeepsWallsAndBigObjects) {
  MapEditor& e = Open(5);
  e.SetObjectMode(EID::OAK, EColor::NONE, 1, 0);
  Paint(View(e, 4, 4));
  e.SetObjectMode(EID::TUNNEL_ENTRANCE, EColor::RED, 1, 0);
  Paint(View(e, 4, 4));
  e.SetObjectMode(EID::TUNNEL_EXIT, EColor::NONE, 1, 0);
  Paint(View(e, 6, 6));
  SelectRail(e, {1, false, 1, 2});
  Paint(View(e, 4, 4));
  e.barricadesHorizontal.push_back({4, 4});
  e.bigObjMatrixDictionary.emplace(Vector2Int{3, 3}, MakeBlock(EID::BIG_SIDE, EColor::NONE, 1, 0));
  ASSERT_EQ(e.railOnMatrices.size(), 1u);
  e.ChangeTileKind(ETileKind::VOID);
  Paint(View(e, 4, 4));
  EXPECT_EQ(e.GetEditTile({4, 4})->GetObjectDictionary().size(), 0u);
  EXPECT_TRUE(e.tunnelEntrances.empty());
  EXPECT_TRUE(e.tunnelExits.empty());  // the partner goes too
  EXPECT_TRUE(e.railOnMatrices.empty());
  EXPECT_EQ(e.barricadesHorizontal.size(), 1u);
  EXPECT_EQ(e.bigObjMatrixDictionary.size(), 1u);
}

TEST_F(EditorFixture, SelectionMapsRelicsAndSpecialCells) {
  MapEditor& e = Open(5);
  EditorToggleManager& hub = Hub();
  hub.SelectObjectID = EID::DROP_RELIC1;
  hub.SetColor(EColor::GREEN);
  hub.LogMessage();
  EXPECT_EQ(e.PreID(), EID::DROP_RELIC3);
  e.SetObjectMode(EID::NONE, EColor::RED, 0, 0);
  hub.SetColor(EColor::BLUE);
  hub.LogMessage();
  EXPECT_EQ(e.PreID(), EID::NONE);  // no relic for blue
  hub.SelectObjectID = EID::SPECIAL_TILE;
  hub.SelectHP = 3;
  hub.LogMessage();
  EXPECT_EQ(e.BlockINFO().ETC, 2);
  EXPECT_EQ(hub.SpecialTileItemController->_etcValue, 2);
}

TEST_F(EditorFixture, RailsToggleByOrderAndRefuseFloorCells) {
  MapEditor& e = Open(5);
  EditImageTile& cell = View(e, 3, 3);
  SelectRail(e, {1, false, 2, 5});
  Paint(cell);
  ASSERT_EQ(e.railOnMatrices.size(), 1u);
  SelectRail(e, {1, false, 2, 9});  // same order, other kind: removes
  Paint(cell);
  EXPECT_TRUE(e.railOnMatrices.empty());
  SelectRail(e, {1, false, 1, 5});
  Paint(cell);
  SelectRail(e, {1, false, 2, 6});
  Paint(cell);
  ASSERT_EQ(e.railOnMatrixObjs.size(), 2u);
  EXPECT_EQ(e.railOnMatrixObjs[0].second->GetComponent<EditorRail>()->mainSprite->color().r, 1.0f);
  EXPECT_EQ(e.railOnMatrixObjs[1].second->GetComponent<EditorRail>()->mainSprite->color().b, 0.0f);  // yellow
  e.ChangeRailOrder(2);
  EXPECT_EQ(e.railOnMatrixObjs[1].second->GetComponent<EditorRail>()->mainSprite->color().a, 1.0f);
  EXPECT_EQ(e.railOnMatrixObjs[0].second->GetComponent<EditorRail>()->mainSprite->color().a, 0.5f);
  // A floor object refuses rails, and rails refuse floor objects.
  e.SetObjectMode(EID::JAM, EColor::NONE, 1, 0);
  ASSERT_EQ(e.Depth(), EDepth::FLOOR);
  Paint(cell);
  EXPECT_EQ(At(e, 3, 3, EDepth::FLOOR), EID::NONE);
  Paint(View(e, 5, 5));
  SelectRail(e, {1, false, 1, 5});
  Paint(View(e, 5, 5));
  EXPECT_FALSE(e.CheckRailExist({5, 5}, -1));
  SelectRail(e, {1, false, 1, 0});  // the eraser
  Paint(cell);
  EXPECT_FALSE(e.CheckRailExist({3, 3}, -1));
  EXPECT_TRUE(e.railOnMatrixObjs.empty());
}

TEST_F(EditorFixture, BigObjectsNeedRoomOnTheShownSubMap) {
  MapEditor& e = Open(5);
  e.SetObjectMode(EID::BIG_SIDE, EColor::NONE, 1, 0);
  EXPECT_FALSE(e.CheckBigAble(View(e, 8, 2), EID::BIG_SIDE));  // leaves the SubMap
  EXPECT_TRUE(e.CheckBigAble(View(e, 7, 2), EID::BIG_SIDE));
  e.TileMouseDown(View(e, 7, 2));
  ASSERT_EQ(e.bigObjMatrixDictionary.size(), 1u);
  EXPECT_EQ(e.bigObjOnTile.size(), 1u);
  // Overlapping the first: refused, and that press removes the first one.
  e.TileMouseDown(View(e, 6, 3));
  EXPECT_TRUE(e.bigObjMatrixDictionary.empty());
  EXPECT_TRUE(e.bigObjOnTile.empty());
  // A layer object under the footprint refuses it; a floor object does not.
  e.SetObjectMode(EID::OAK, EColor::NONE, 1, 0);
  Paint(View(e, 1, 1));
  e.SetObjectMode(EID::JAM, EColor::NONE, 1, 0);
  Paint(View(e, 4, 4));
  e.SetObjectMode(EID::BIG_SIDE, EColor::NONE, 1, 0);
  EXPECT_FALSE(e.CheckBigAble(View(e, 0, 0), EID::BIG_SIDE));
  EXPECT_TRUE(e.CheckBigAble(View(e, 3, 3), EID::BIG_SIDE));
  // A big side over a gear: other layers.
  e.SetObjectMode(EID::GEAR, EColor::NONE, 1, 0);
  e.TileMouseDown(View(e, 5, 5));
  e.SetObjectMode(EID::BIG_SIDE, EColor::NONE, 1, 0);
  EXPECT_TRUE(e.CheckBigAble(View(e, 6, 6), EID::BIG_SIDE));
  // A NORMAL-layer object under the big side is refused, a floor object under the gear is placed.
  e.TileMouseDown(View(e, 6, 6));
  e.SetObjectMode(EID::NORMAL, EColor::RED, 1, 0);
  Paint(View(e, 7, 7));
  EXPECT_EQ(At(e, 7, 7, EDepth::NORMAL), EID::NONE);
  e.SetObjectMode(EID::JAM, EColor::NONE, 1, 0);
  Paint(View(e, 5, 6));
  EXPECT_EQ(At(e, 5, 6, EDepth::FLOOR), EID::JAM);
}

TEST_F(EditorFixture, TabletFootprintsTurnWithOrientation) {
  MapEditor& e = Open(5);
  // Kind 1 is 1 x 2: side by side when turned by 90 or 270 degrees, one above the other otherwise.
  EXPECT_EQ(e.Footprint({2, 2}, EID::TABLET, 1, 1), (std::vector<Vector2Int>{{2, 2}, {3, 2}}));
  EXPECT_EQ(e.Footprint({2, 2}, EID::TABLET, 1, 3), (std::vector<Vector2Int>{{2, 2}, {2, 3}}));
  EXPECT_TRUE(e.Footprint({2, 2}, EID::TABLET, 9, 0).empty());  // not in the table: no footprint
  e.SetObjectMode(EID::TABLET, EColor::NONE, 9, 0);
  EXPECT_FALSE(e.CheckBigAble(View(e, 2, 2), EID::TABLET));
  e.SetObjectMode(EID::TABLET, EColor::NONE, 4, 0);  // 3 x 3, turned 180
  e.TileMouseDown(View(e, 1, 1));
  ASSERT_EQ(e.bigObjOnTile.size(), 1u);
  engine::GameObject& pic = *e.bigObjOnTile[0].second;
  EXPECT_EQ(Offset(pic, View(e, 1, 1)), (engine::Vector3{80, -80, 0}));
  EXPECT_EQ(pic.transform().localEulerAngles().z, 180);
}

TEST_F(EditorFixture, BarricadesToggleTheSharedEdge) {
  MapEditor& e = Open(5);
  e.SetObjectMode(EID::BARRICADE, EColor::NONE, 1, 0);
  Hub().SetColor(static_cast<EColor>(EDirection::DOWN));
  Paint(View(e, 3, 4));
  EXPECT_EQ(e.barricadesHorizontal, std::vector<Vector2Int>{Vector2Int(3, 5)});
  Hub().SetColor(static_cast<EColor>(EDirection::UP));
  Paint(View(e, 3, 5));  // the same edge from below: removed
  EXPECT_TRUE(e.barricadesHorizontal.empty());
  Paint(View(e, 3, 5));
  EXPECT_EQ(Offset(*e.barricadesHorizontalObjs.begin()->second, View(e, 3, 5)).y, 40);
  e.ChangePreMap(0);  // drawn again from the list
  EXPECT_EQ(Offset(*e.barricadesHorizontalObjs.begin()->second, View(e, 3, 5)).y, 45);
  Hub().SetColor(static_cast<EColor>(EDirection::RIGHT));
  Paint(View(e, 8, 2));
  EXPECT_EQ(e.barricadesVertical, std::vector<Vector2Int>{Vector2Int(9, 2)});
}

TEST_F(EditorFixture, TunnelsPairInOrderAndRenumber) {
  MapEditor& e = Open(5);
  e.SetObjectMode(EID::TUNNEL_ENTRANCE, EColor::RED, 1, 0);
  Paint(View(e, 1, 1));
  Paint(View(e, 2, 1));
  e.SetObjectMode(EID::TUNNEL_ENTRANCE, EColor::YELLOW, 1, 0);  // not red: an exit
  Paint(View(e, 1, 5));
  e.SetObjectMode(EID::TUNNEL_EXIT, EColor::NONE, 1, 0);
  Paint(View(e, 2, 5));
  Paint(View(e, 3, 5));  // a third exit is refused
  ASSERT_EQ(e.tunnelExits.size(), 2u);
  auto count = [&](bool entrance, Vector2Int m) {
    auto& objs = entrance ? e.tunnelEntranceObjs : e.tunnelExitObjs;
    return objs.at(m)->GetComponent<EditorTunnelCount>()->count;
  };
  EXPECT_EQ(count(true, {2, 1}), 1);
  EXPECT_EQ(count(false, {2, 5}), 1);
  Paint(View(e, 1, 5));  // removing the first exit takes its entrance too
  ASSERT_EQ(e.tunnelEntrances.size(), 1u);
  EXPECT_EQ(count(true, {2, 1}), 0);
  EXPECT_EQ(count(false, {2, 5}), 0);
}

TEST_F(EditorFixture, AutomaticMissionsFollowThePaintedObjects) {
  MapEditor& e = Open(5);  // 81 playable cells
  e.SetObjectMode(EID::GOLD, EColor::NONE, 1, 0);
  Paint(View(e, 1, 1));
  EXPECT_EQ(MissionCount(EID::GOLD), 1);
  EXPECT_EQ(Hub().GetMissions().back().eID, EID::GOLD);  // appended
  Paint(View(e, 1, 1));
  EXPECT_EQ(MissionCount(EID::GOLD), -1);
  e.SetObjectMode(EID::JAM, EColor::NONE, 1, 0);
  for (int x = 0; x < 3; ++x) Paint(View(e, x, 2));
  EXPECT_EQ(MissionCount(EID::JAM), 78);
  // Jam under ladders: the count never goes below zero, and zero removes the mission.
  e.ChangeTileKind(ETileKind::LADDER);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) Paint(View(e, x, y));
  EXPECT_EQ(MissionCount(EID::JAM), -1);
  e.SetObjectMode(EID::BIG_SIDE_COLOR, EColor::RED, 1, 0);
  e.bigObjMatrixDictionary.emplace(Vector2Int{0, 0}, MakeBlock(EID::BIG_SIDE_COLOR, EColor::RED, 1, 0));
  e.bigObjMatrixDictionary.emplace(Vector2Int{4, 0}, MakeBlock(EID::BIG_SIDE_COLOR, EColor::RED, 1, 0));
  e.ModifySpecialMission();
  EXPECT_EQ(MissionCount(EID::BIG_SIDE_COLOR), 10);
}

TEST_F(EditorFixture, MissionAddButtonSetsOneEntryOfAColour) {
  Open(5);
  EditorToggleManager& hub = Hub();
  hub.SetMission(EID::NORMAL, EColor::BLUE, 20);
  hub.SelectObjectID = EID::NORMAL;
  hub.SelectColor = EColor::RED;
  hub.SelectHP = 1;
  hub.ItemAdd();
  EXPECT_EQ(MissionCount(EID::NORMAL, EColor::RED), 1);
  EXPECT_EQ(MissionCount(EID::NORMAL, EColor::BLUE), 20);
  engine::Log::Capture cap;
  hub.SelectObjectID = EID::DROP_RELIC1;
  hub.SelectColor = EColor::BLUE;
  hub.ItemAdd();
  EXPECT_TRUE(cap.Contains("This mission should not add SpriteContainer"));
  hub.SelectObjectID = EID::NONE;
  hub.ItemAdd();
  EXPECT_TRUE(cap.Contains("SelectObject ID = NONE Plase Select ObjectID"));
}

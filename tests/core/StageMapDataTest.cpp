/*
 * Pins down the packed numbers of the stage files, how object lists are read and written, and
 * which boards the validator accepts. Codes are checked in both directions, so a change to a digit
 * layout fails here before it can misread stored stages. PlainMap() is the smallest accepted board
 * of these tests: the writer fills its object lists, and the rejection cases each spoil one aspect
 * of it.
 */
#include <gtest/gtest.h>

#include "core/StageMapData.h"
#include "core/StageObjectList.h"

namespace {

StageMapData PlainMap() {
  StageMapData m;
  m.stageNum = 3;
  m.moveCount = 20;
  // The tens digit counts SubMap columns and the units digit rows, each SubMap being 9x9 cells. 11
  // is therefore one SubMap, which needs the 81 tiles assigned below.
  m.mapSize = 11;
  m.basicBlocks = {BasicBlockCode::Encode(100, EID::NORMAL, EColor::RED)};
  m.multimapOrder = {0};
  m.tiles.assign(81, TileCode::Encode(ETileKind::NORMAL, EDirection::DOWN));
  m.missions = {MissionCode::Encode(10, EID::NORMAL, EColor::RED)};
  return m;
}

}  // namespace

TEST(StageMapCodes, PackedCodesDecode) {
  struct Tile { int code; ETileKind kind; EDirection dir; };
  // A tile code is direction * 10 + kind: 14 is direction 1 (LEFT) with kind 4 (LADDER), and 30 is
  // direction 3 (DOWN) with kind 0 (NORMAL).
  for (const Tile& t : {Tile{3, ETileKind::END, EDirection::UP}, Tile{33, ETileKind::END, EDirection::DOWN},
                        Tile{30, ETileKind::NORMAL, EDirection::DOWN}, Tile{32, ETileKind::START, EDirection::DOWN},
                        Tile{31, ETileKind::VOID, EDirection::DOWN}, Tile{0, ETileKind::NORMAL, EDirection::UP},
                        Tile{14, ETileKind::LADDER, EDirection::LEFT}, Tile{22, ETileKind::START, EDirection::RIGHT}}) {
    TileCode d = TileCode::Decode(t.code);
    EXPECT_EQ(d.tileKind, t.kind) << t.code;
    EXPECT_EQ(d.dropDirection, t.dir) << t.code;
    EXPECT_EQ(TileCode::Encode(t.kind, t.dir), t.code);
  }

  // The layout is weight * 10000 + id * 10 + colour, so 1500004 splits into weight 150, id 0 and
  // colour 4.
  BasicBlockCode b = BasicBlockCode::Decode(150 * 10000 + 0 * 10 + 4);
  EXPECT_EQ(b.weight, 150);
  EXPECT_EQ(b.id, EID::NORMAL);
  EXPECT_EQ(b.color, EColor::PURPLE);
  EXPECT_EQ(BasicBlockCode::Encode(150, EID::NORMAL, EColor::PURPLE), 1500004);

  struct Mission { int code; int count; EID id; EColor color; };
  // Missions use the same layout with the count in front: 200110 is count 20, id 11, colour 0, and
  // 150256 is count 15, id 25, colour 6, which stands for NONE.
  for (const Mission& m : {Mission{200110, 20, EID::JAM, EColor::RED}, Mission{150256, 15, EID::DROP_RELIC1, EColor::NONE},
                           Mission{250004, 25, EID::NORMAL, EColor::PURPLE}}) {
    MissionCode d = MissionCode::Decode(m.code);
    EXPECT_EQ(d.count, m.count) << m.code;
    EXPECT_EQ(d.id, m.id) << m.code;
    EXPECT_EQ(d.color, m.color) << m.code;
    EXPECT_EQ(MissionCode::Encode(m.count, m.id, m.color), m.code);
  }

  // The position is x * 100 + y, so 305 is cell 3,5. The second number is etc * 1000 + id: 207034
  // gives etc 207 and id 34. For a tunnel entrance etc is itself a position, here the exit at 2,7.
  ObjectRecord tunnel = ObjectRecord::Decode(305, 207 * 1000 + 34, 1);
  EXPECT_EQ(tunnel.x, 3);
  EXPECT_EQ(tunnel.y, 5);
  EXPECT_EQ(tunnel.id, EID::TUNNEL_ENTRANCE);
  EXPECT_EQ(tunnel.etc / 100, 2);
  EXPECT_EQ(tunnel.etc % 100, 7);
  ObjectRecord built = ObjectRecord::TunnelEntrance(3, 5, 2, 7);
  EXPECT_EQ(built.XY(), 305);
  EXPECT_EQ(built.EtcID(), 207034);
  EXPECT_EQ(built.ColorHp(), 1);

  // The third number is colour * 100 + hp, and a rail reuses both fields: 204 gives 2 and 4. Its
  // etc of 31 holds order 3 in the tens and the removable flag in the units.
  ObjectRecord rail = ObjectRecord::Decode(8, 31037, 204);
  EXPECT_EQ(rail.x, 0);
  EXPECT_EQ(rail.y, 8);
  EXPECT_EQ(rail.id, EID::RAIL);
  EXPECT_EQ(rail.etc, 31);  // order 3, removable
  EXPECT_EQ(static_cast<int>(rail.color), 2);  // power
  EXPECT_EQ(rail.hp, 4);                        // rail kind
  EXPECT_EQ(ObjectRecord::Rail(0, 8, 3, true, 2, 4).EtcID(), 31037);

  // Both barricades share id 33 and the same cell; only etc tells the edges apart, so 33 and 1033
  // must not be treated as different kinds.
  ObjectRecord h = ObjectRecord::Decode(407, 33, 601), v = ObjectRecord::Decode(407, 1033, 601);
  EXPECT_EQ(h.id, EID::BARRICADE);
  EXPECT_EQ(h.etc, 0);  // top edge
  EXPECT_EQ(v.id, EID::BARRICADE);
  EXPECT_EQ(v.etc, 1);  // left edge
  EXPECT_EQ(ObjectRecord::HorizontalBarricade(4, 7).ColorHp(), 601);
  EXPECT_EQ(ObjectRecord::VerticalBarricade(4, 7).EtcID(), 1033);
}

// The three arrays run in parallel, and reading ends at the shortest one or at the first -1, even
// if valid entries follow. In the second case the -1 at index 2 of the colour and hp array leaves
// 2 records out of 5.
TEST(StageMapCodes, ObjectListStopsAtShortArraysAndMinusOne) {
  struct Case { std::vector<int> xy, etc, colorHp; size_t want; };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, {8, 8, 8, 8}, {1, 1, 1, 1, 1}, 4},
      {{1, 2, 3, 4, 5}, {8, 8, 8, 8, 8}, {1, 1, -1, 1, 1}, 2},
      {{1, -1, 3}, {8, 8, 8}, {1, 1, 1}, 1},
      {{1, 2}, {8, 8, 8}, {1, 1, 1}, 2},
      {{}, {8}, {1}, 0},
  };
  for (const Case& c : cases) {
    StageMapData m;
    m.object_XY = c.xy;
    m.object_EtcID = c.etc;
    m.object_ColorHp = c.colorHp;
    EXPECT_EQ(ReadObjectRecords(m).size(), c.want);
  }
}

TEST(StageMapCodes, WriterOrderAndRoundTrip) {
  StageObjectList list;
  // The input is deliberately unsorted: JAM at 2,0 has to come out first, while ICE and BOX share
  // cell 5,1 and must keep their given order.
  list.cellObjects = {{5, 1, EID::ICE, 0, EColor::NONE, 1}, {2, 0, EID::JAM, 0, EColor::NONE, 1},
                      {5, 1, EID::BOX, 0, EColor::NONE, 2}};
  list.bigObjects = {{3, 3, EID::GEAR, 1, EColor::BLUE, 1}};
  list.horizontalBarricades = {{1, 1}};
  list.verticalBarricades = {{2, 2}};
  // The exit cell comes first, then the entrance. One tunnel becomes two records, 207 pointing to
  // 305 and 305 pointing to 207.
  list.tunnels = {{2, 7, 3, 5}};
  list.rails = {{0, 8, 3, true, 2, 4}};
  StageMapData m = PlainMap();
  m.object_XY = {-1, -1};  // whatever was there is replaced
  list.Write(m);

  // The groups follow one another as cell objects, big objects, horizontal and vertical
  // barricades, tunnels and rails. That is 3 + 1 + 1 + 1 + 2 + 1 = 9 records, and the same index
  // in all three lists describes one record.
  const std::vector<int> wantXY = {200, 501, 501, 303, 101, 202, 207, 305, 8};
  const std::vector<int> wantEtc = {11, 12, 8, 1041, 33, 1033, 305035, 207034, 31037};
  const std::vector<int> wantColorHp = {601, 601, 602, 301, 601, 601, 601, 1, 204};
  EXPECT_EQ(m.object_XY, wantXY);
  EXPECT_EQ(m.object_EtcID, wantEtc);
  EXPECT_EQ(m.object_ColorHp, wantColorHp);

  // Written in declared key order and read back unchanged.
  std::string text = engine::WriteRecord(m);
  EXPECT_EQ(text.find("{\"stageNum\":3,\"moveCount\":20,\"mapSize\":11,\"basicBlocks\":"), 0u);
  EXPECT_LT(text.find("\"missions\""), text.find("\"object_XY\""));
  EXPECT_EQ(text.find('\n'), std::string::npos);
  auto back = engine::ParseRecord<StageMapData>(text, "round trip");
  ASSERT_TRUE(back);
  // Comparing the rewritten text covers each written field at once, with no need to compare the
  // records member by member.
  EXPECT_EQ(engine::WriteRecord(*back), text);
  EXPECT_EQ(ReadObjectRecords(*back).size(), 9u);
}

TEST(StageMapValidator, AcceptsPlayableBoards) {
  EXPECT_EQ(CheckStageMapData(PlainMap()), std::nullopt);

  StageMapData big = PlainMap();
  big.mapSize = 23;  // 2 columns, 3 rows of SubMaps: 18 x 27 cells
  big.tiles.assign(486, 30);
  // An order entry is column * 10 + row, so 12 is the second column and third row, the far corner
  // of this board.
  big.multimapOrder = {0, 1, 2, 12};
  EXPECT_EQ(big.BoardWidth(), 18);
  EXPECT_EQ(big.BoardHeight(), 27);
  EXPECT_EQ(CheckStageMapData(big), std::nullopt);
  // The size comes from the largest column and row visited, each plus one: column 1 and row 2 give
  // 23. Entries 10 and 0 give 21, whatever their order.
  EXPECT_EQ(StageMapData::MapSizeFor(big.multimapOrder), 23);
  EXPECT_EQ(StageMapData::MapSizeFor({0}), 11);
  EXPECT_EQ(StageMapData::MapSizeFor({10, 0}), 21);

  StageMapData emptySlots = PlainMap();
  // A mission of -1 is an empty slot and may stand before or after a real one; the rejection cases
  // show that -2 is not accepted.
  emptySlots.missions = {-1, MissionCode::Encode(5, EID::JAM, EColor::NONE), -1};
  EXPECT_EQ(CheckStageMapData(emptySlots), std::nullopt);
}

TEST(StageMapValidator, RejectsBoardsItCannotPlay) {
  // The edit is a plain function pointer, so its lambdas cannot capture anything. The reason is
  // only a fragment that the validator's message has to contain.
  struct Case { const char* what; void (*edit)(StageMapData&); const char* reason; };
  const Case cases[] = {
      {"no moves", [](StageMapData& m) { m.moveCount = 0; }, "moveCount 0 leaves no move"},
      {"negative moves", [](StageMapData& m) { m.moveCount = -3; }, "moveCount -3"},
      {"colourless plain entry",
       [](StageMapData& m) { m.basicBlocks.push_back(BasicBlockCode::Encode(10, EID::NORMAL, EColor::NONE)); },
       "plain block without colour"},
      {"short tiles", [](StageMapData& m) { m.tiles.resize(80); }, "tiles holds 80 cells, the board needs 81"},
      {"short tiles of a big board", [](StageMapData& m) { m.mapSize = 23; m.tiles.assign(485, 30); }, "486"},
      {"no tiles", [](StageMapData& m) { m.tiles.clear(); }, "tiles holds 0"},
      {"column digit 0", [](StageMapData& m) { m.mapSize = 1; }, "mapSize 1"},
      {"row digit 0", [](StageMapData& m) { m.mapSize = 20; m.tiles.assign(162, 30); }, "mapSize 20"},
      {"mapSize of three digits", [](StageMapData& m) { m.mapSize = 111; }, "mapSize 111"},
      {"negative mapSize", [](StageMapData& m) { m.mapSize = -11; }, "mapSize -11"},
      {"bad tile kind", [](StageMapData& m) { m.tiles[40] = 37; }, "tile 40 has the bad code 37"},
      {"diagonal drop", [](StageMapData& m) { m.tiles[0] = 40; }, "tile 0"},
      {"negative tile", [](StageMapData& m) { m.tiles[3] = -1; }, "tile 3"},
      {"empty order", [](StageMapData& m) { m.multimapOrder.clear(); }, "multimapOrder is empty"},
      {"order column outside", [](StageMapData& m) { m.multimapOrder = {0, 10}; }, "entry 10 lies outside"},
      {"order row outside", [](StageMapData& m) { m.multimapOrder = {1}; }, "entry 1 lies outside"},
      {"negative order", [](StageMapData& m) { m.multimapOrder = {-1}; }, "entry -1"},
      {"no NORMAL in mix",
       [](StageMapData& m) { m.basicBlocks = {BasicBlockCode::Encode(50, EID::BOX, EColor::NONE)}; },
       "no NORMAL entry"},
      {"empty mix", [](StageMapData& m) { m.basicBlocks.clear(); }, "no NORMAL entry"},
      {"zero weight",
       [](StageMapData& m) {
         // Both entries are NORMAL and coloured, so the check for a missing NORMAL entry passes
         // and only the total weight of 0 can be the reason.
         m.basicBlocks = {BasicBlockCode::Encode(0, EID::NORMAL, EColor::RED), BasicBlockCode::Encode(0, EID::NORMAL, EColor::BLUE)};
       },
       "total weight 0"},
      {"mix of an unknown kind", [](StageMapData& m) { m.basicBlocks.push_back(10 * 10000 + 30 * 10); }, "names no block"},
      {"mix colour 7", [](StageMapData& m) { m.basicBlocks.push_back(10 * 10000 + 7); }, "names no block"},
      {"negative mix entry", [](StageMapData& m) { m.basicBlocks.push_back(-5); }, "names no block"},
      {"mission of an unknown kind", [](StageMapData& m) { m.missions.push_back(10 * 10000 + 29 * 10 + 6); }, "names no kind"},
      {"mission slot -2", [](StageMapData& m) { m.missions.push_back(-2); }, "names no kind"},
      {"more objects than the board holds",
       [](StageMapData& m) { m.object_XY.assign(81 * kObjectsPerCell + 1, 0); }, "more than the 81 cells can hold"},
  };
  for (const Case& c : cases) {
    // A new map for each case keeps the edits from adding up, so the reason found belongs to this
    // case's edit.
    StageMapData m = PlainMap();
    c.edit(m);
    auto reason = CheckStageMapData(m);
    // A board accepted by mistake has to stop the test here, because the next line reads the text
    // inside the optional.
    ASSERT_TRUE(reason) << c.what;
    EXPECT_NE(reason->find(c.reason), std::string::npos) << c.what << ": " << *reason;
  }
}

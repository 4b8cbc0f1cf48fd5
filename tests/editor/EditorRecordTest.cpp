// The stage record as the editor reads and writes it, and the faults of that round trip.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "core/DataContainer.h"
#include "editor/EditorFixture.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorStagePanels.h"
#include "engine/io/Log.h"
#include "engine/io/TextUtil.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::Vector2Int;

namespace {
// Stages written by the test into the fixture's content folder.
class EditorRecordTest : public EditorFixture {
 protected:
  void PutStage(int n, const std::string& json) {
    testsupport::WriteFile(res / ("MapData/" + engine::ZeroPad(n, 4) + ".json"), json);
  }
  std::string GetStage(int n) { return testsupport::ReadFile(res / ("MapData/" + engine::ZeroPad(n, 4) + ".json")); }
  // Hands the editor a record as it stands, bypassing the stage checks of the content cache.
  MapEditor& OpenRecord(int n, const StageMapData& rec) {
    StageManager::StageNumber = n;
    engine::SceneManager::LoadSceneImmediate(kEditorScene);
    // Components start on the first frame; the cache is filled there, so the record is put in between.
    DataContainer* data = DataContainer::GetInstance();
    data->InitData();
    data->_mapData[n] = std::make_shared<const StageMapData>(rec);
    MapEditor* e = MapEditor::GetInstance();
    e->editorToggleManager = {};  // the reader's own defaults only
    return *e;
  }
  static std::string Tiles81(const std::string& code = "30") {
    std::string s;
    for (int i = 0; i < 81; ++i) s += (i ? "," : "") + code;
    return s;
  }
};

// One record of every packing, in the order the editor writes them.
const std::string kEveryRecord =
    "{\"stageNum\":12,\"moveCount\":25,\"mapSize\":11,\"basicBlocks\":[230000,230001,230002,300090],"
    "\"multimapOrder\":[0],\"tiles\":[TILES],\"missions\":[300116,50106],"
    "\"object_XY\":[101,101,202,303,5,1207,304,701,606,606],"
    "\"object_EtcID\":[11,8,16,43,33,1033,701035,304034,21037,41037],"
    "\"object_ColorHp\":[601,602,601,1,601,601,601,1,105,212]}";
}  // namespace

TEST_F(EditorRecordTest, EveryPackingRoundTripsInTheEditorsOrder) {
  std::string text = kEveryRecord;
  text.replace(text.find("TILES"), 5, Tiles81());
  PutStage(12, text);
  MapEditor& e = Open(12);
  EXPECT_EQ(Written(e), text);
  // What the reader made of it.
  ASSERT_EQ(e.railOnMatrices.size(), 2u);
  const RailProperty& r = e.railOnMatrices[0].property;
  EXPECT_EQ(e.railOnMatrices[0].matrix, (Vector2Int{6, 6}));
  EXPECT_EQ(r.order, 2);
  EXPECT_TRUE(r.isRemove);
  EXPECT_EQ(r.power, 1);
  EXPECT_EQ(r.railKind, 5);
  ASSERT_EQ(e.tunnelExits.size(), 1u);
  EXPECT_EQ(e.tunnelExits[0]->Matrix(), (Vector2Int{3, 4}));
  EXPECT_EQ(e.tunnelExits[0]->OppenentTunnel()->Matrix(), (Vector2Int{7, 1}));
  EXPECT_EQ(e.barricadesHorizontal, std::vector<Vector2Int>{Vector2Int(0, 5)});
  EXPECT_EQ(e.barricadesVertical, std::vector<Vector2Int>{Vector2Int(12, 7)});
  EXPECT_EQ(e.bigObjMatrixDictionary.size(), 2u);  // the BIG_SIDE and the tablet
  // The block mix panel shows NORMAL as the rest of the others; the split loses the remainder.
  EXPECT_EQ(Hub().GetStageBlock_Debug().size(), 4u);
  EXPECT_EQ(Hub().GetStageBlock_Debug()[0]._isPersent, 23);
}

TEST_F(EditorRecordTest, SubMapsGiveTheSmallestGridAndThePlayOrder) {
  MapEditor& e = Open(5);
  auto& panel = *Hub().StageMultiMapController;
  panel.Find({1, 1})->_isToggle->SetIsOn(true);
  StageMapData rec = e.BuildRecord();
  EXPECT_EQ(rec.mapSize, 22);
  EXPECT_EQ(rec.tiles.size(), 324u);  // the switched-off SubMaps (1, 0) and (0, 1) included
  EXPECT_EQ(rec.multimapOrder, (std::vector<int>{0, 11}));

  // Play order 2, 1 on SubMaps (0, 0) and (1, 0).
  panel.Find({1, 1})->_isToggle->SetIsOn(false);
  panel.Find({1, 0})->_isToggle->SetIsOn(true);
  panel.Find({0, 0})->FieldValueChange("2");
  panel.Find({1, 0})->FieldValueChange("1");
  rec = e.BuildRecord();
  EXPECT_EQ(rec.multimapOrder, (std::vector<int>{10, 0}));
  EXPECT_EQ(rec.mapSize, 21);

  // Only (2, 0): order 1, a grid three SubMaps wide.
  panel.Find({0, 0})->_isToggle->SetIsOn(false);
  panel.Find({1, 0})->_isToggle->SetIsOn(false);
  panel.Find({2, 0})->_isToggle->SetIsOn(true);
  EXPECT_EQ(panel.Find({2, 0})->IsOrder(), 1);
  EXPECT_EQ(e.BuildRecord().mapSize, 31);
}

// Editing a stage without a file of its own leaves the base map every such stage shares untouched.
TEST_F(EditorRecordTest, AStageWithoutAFileIsEditedOnACopy) {
  MapEditor& e = Open(40);
  DataContainer* data = DataContainer::GetInstance();
  const StageMapData base = *data->GetBaseData();
  Hub().SetMoveCount(99);
  e.ChangeTileKind(ETileKind::VOID);
  Paint(View(e, 4, 4));
  e.ApplyData();
  EXPECT_EQ(data->GetBaseData()->moveCount, base.moveCount);
  EXPECT_EQ(data->GetBaseData()->tiles, base.tiles);
  EXPECT_EQ(data->GetMapDataOrNULL(41)->tiles, base.tiles);
  EXPECT_EQ(data->GetMapDataOrNULL(-1)->moveCount, 99);  // the test map follows the edit
  e.LoadBaseMap();
  EXPECT_EQ(e.GetEditTile({4, 4})->TileKind(), static_cast<ETileKind>(base.tiles[4 * 9 + 4] % 10));
}

// With one SubMap, the cells written are the model's SubMap (0, 0), whichever SubMap is on screen.
TEST_F(EditorRecordTest, SavingWhileAnotherSubMapIsShownWritesTheStagesCells) {
  MapEditor& e = Open(5);
  const std::vector<int> tiles = e.BuildRecord().tiles;
  e.ChangePreMap(10);
  EXPECT_EQ(e.BuildRecord().tiles, tiles);
}

TEST_F(EditorRecordTest, NoSubMapSwitchedOnIsWrittenAsTheFirstOne) {
  MapEditor& e = Open(5);
  Hub().StageMultiMapController->Find({0, 0})->_isToggle->SetIsOn(false);
  engine::Log::Capture cap;
  StageMapData rec = e.BuildRecord();
  EXPECT_EQ(rec.multimapOrder, std::vector<int>{0});
  EXPECT_EQ(rec.mapSize, 11);
  EXPECT_EQ(rec.tiles.size(), 81u);
  EXPECT_TRUE(cap.Contains("no SubMap is switched on"));
}

TEST_F(EditorRecordTest, ShortAndEmptyArraysReadAsEmpty) {
  StageMapData rec;
  rec.moveCount = 10;
  rec.mapSize = 11;
  rec.basicBlocks = {500000};
  rec.tiles.assign(40, 32);  // 41 cells short
  rec.object_XY = {101, 102, 103, 104, 105};
  rec.object_EtcID = {10, 10, 10, 10};
  rec.object_ColorHp = {601, 601, 601, 601, 601};
  MapEditor& e = OpenRecord(30, rec);  // and no SubMap order at all
  engine::Log::Capture cap;
  engine::App::RunFrames(2);
  EXPECT_TRUE(cap.Contains("the missing ones read as empty cells"));
  EXPECT_TRUE(cap.Contains("the object arrays differ in length"));
  EXPECT_EQ(e.preMap, (Vector2Int{0, 0}));
  EXPECT_EQ(e.GetEditTile({3, 4})->TileKind(), ETileKind::START);   // cell 39
  EXPECT_EQ(e.GetEditTile({4, 4})->TileKind(), ETileKind::VOID);    // cell 40 is missing
  EXPECT_EQ(e.GetCountMissionObj(EID::GOLD), 4);
  StageMapData out = e.BuildRecord();
  EXPECT_EQ(out.tiles.size(), 81u);
  EXPECT_EQ(out.object_XY.size(), 4u);
}

TEST_F(EditorRecordTest, TypedValuesAreClampedBeforeTheyArePacked) {
  MapEditor& e = Open(5);
  engine::Log::Capture cap;
  EditorMissionStatus& mission = *Hub().SelectMissionObjectParent->entries.at(0);
  mission.MissionCounting("300000");
  EXPECT_EQ(mission.GetInfo().MissionCount, EditorLimits::kMaxCount);
  auto& foundation = *Hub().StageFoundationController;
  foundation.ChangeText(*foundation.Stage_BlockCount, "9");
  EXPECT_EQ(foundation.GetBlockCount(), 6);
  Hub().ChangeEtcValueText("-5");
  EXPECT_EQ(Hub().EtcValue, 0);
  EXPECT_TRUE(cap.Contains("is out of range"));
  StageMapData rec = e.BuildRecord();
  EXPECT_EQ(MissionCode::Decode(rec.missions[0]).count, EditorLimits::kMaxCount);
  EXPECT_EQ(rec.basicBlocks.size(), 6u);
  for (int code : rec.basicBlocks) EXPECT_LT(BasicBlockCode::Decode(code).color, EColor::NONE);
}

// Kinds outside the rail and tablet tables and hit points without a picture are kept as they were.
TEST_F(EditorRecordTest, UnknownRailAndTabletKindsAndHpAreKept) {
  std::string text =
      "{\"stageNum\":13,\"moveCount\":20,\"mapSize\":11,\"basicBlocks\":[250000,250001,250002,250003],"
      "\"multimapOrder\":[0],\"tiles\":[" + Tiles81() + "],\"missions\":[10106],"
      "\"object_XY\":[202,404,505],\"object_EtcID\":[10,1043,11037],\"object_ColorHp\":[650,607,113]}";
  PutStage(13, text);
  engine::Log::Capture cap;
  MapEditor& e = Open(13);
  EXPECT_EQ(Written(e), text);
  EXPECT_TRUE(cap.Contains("rail kind 13"));
  EXPECT_TRUE(cap.Contains("tablet kind 7"));
  EXPECT_TRUE(cap.Contains("no picture for HP 50"));
  e.ChangePreMap(0);  // drawn again: logged once only
  EXPECT_EQ(cap.Count("rail kind 13"), 1);
}

TEST_F(EditorRecordTest, TwoBigObjectsOnOneAnchorKeepTheFirst) {
  std::string text =
      "{\"stageNum\":14,\"moveCount\":20,\"mapSize\":11,\"basicBlocks\":[250000,250001,250002,250003],"
      "\"multimapOrder\":[0],\"tiles\":[" + Tiles81() + "],\"missions\":[10106],"
      "\"object_XY\":[202,202],\"object_EtcID\":[16,41],\"object_ColorHp\":[601,601]}";
  PutStage(14, text);
  engine::Log::Capture cap;
  MapEditor& e = Open(14);
  ASSERT_EQ(e.bigObjMatrixDictionary.size(), 1u);
  EXPECT_EQ(e.bigObjMatrixDictionary.begin()->second->ID, EID::BIG_SIDE);
  EXPECT_TRUE(cap.Contains("a second big object (GEAR) at (2, 2)"));
}

TEST_F(EditorRecordTest, SavingWritesTheStageFolderAndNamesLostTunnelEntrances) {
  MapEditor& e = Open(5);
  e.SetObjectMode(EID::TUNNEL_ENTRANCE, EColor::RED, 1, 0);
  Paint(View(e, 2, 2));
  engine::Log::Capture cap;
  EXPECT_TRUE(e.SaveData());
  EXPECT_TRUE(e.SaveData());
  EXPECT_EQ(cap.Count("tunnel entrance at (2, 2) has no exit"), 2);
  EXPECT_TRUE(cap.Contains("Saved 0005.json"));
  EXPECT_EQ(GetStage(5).find("{\"stageNum\":5,"), 0u);
  EXPECT_EQ(e.editorUI->statusText->text(), "Saved 0005.json");
}

TEST_F(EditorRecordTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  MapEditor& e = Open(5);
  ASSERT_TRUE(e.SaveData());
  const std::string old = GetStage(5);
  for (int x = 0; x < 9; ++x) e.railOnMatrices.push_back({{x, 1}, {1, false, 1, 2}});  // a longer file
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = old.size() + 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  engine::Log::Capture cap;
  bool ok = e.SaveData();
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(cap.Contains("saving 0005.json failed"));
  EXPECT_EQ(e.editorUI->statusText->text(), "Save failed: 0005.json not written");
  EXPECT_EQ(GetStage(5), old);
}

TEST_F(EditorRecordTest, ReadingAgainKeepsThePanelsEntries) {
  MapEditor& e = Open(5);  // NORMAL RED mission 22
  size_t before = Hub().GetMissions().size();
  e.MapSetting(false);
  EXPECT_EQ(Hub().GetMissions().size(), before);
  EXPECT_EQ(Hub().StageBlockController->entries.size(), 1u);
}

// Objects a record holds where painting would refuse them (under a big object of their layer, a floor object on
// a rail) are shown, and painting their cell keeps them.
TEST_F(EditorRecordTest, ShownCellsKeepObjectsPaintingWouldRefuse) {
  std::string text =
      "{\"stageNum\":15,\"moveCount\":20,\"mapSize\":11,\"basicBlocks\":[250000,250001,250002,250003],"
      "\"multimapOrder\":[0],\"tiles\":[" + Tiles81() + "],\"missions\":[10106],"
      "\"object_XY\":[303,505,202,505],\"object_EtcID\":[9,11,16,11037],\"object_ColorHp\":[601,601,601,102]}";
  PutStage(15, text);
  MapEditor& e = Open(15);
  EXPECT_EQ(Written(e), text);
  e.mode = EEditorMode::NONE;  // a pass that changes nothing still copies the view cell back
  Paint(View(e, 3, 3));
  Paint(View(e, 5, 5));
  EXPECT_EQ(View(e, 3, 3).objects.size(), 1u);
  StageMapData out = e.BuildRecord();  // the missions now follow the objects; the objects are all there
  EXPECT_EQ(out.object_XY, (std::vector<int>{303, 505, 202, 505}));
  EXPECT_EQ(out.object_EtcID, (std::vector<int>{9, 11, 16, 11037}));
}

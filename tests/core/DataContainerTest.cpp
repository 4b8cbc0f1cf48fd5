/*
 * Runs DataContainer on small JSON files written into temporary folders and checks what its
 * lookups, saves and log lines give. A test writes its files first, calls InitData and then asks
 * for stages, missions, obstacles, tutorials or world map pages. Files may still change
 * afterwards, which shows what is cached and what is read again. A captured log tells a faulty
 * file, which leaves a line, from one that is merely absent. The resource and output folders, the
 * scene and StageManager::StageNumber are shared state, so the fixture sets them before each test
 * and puts them back after it. The last test covers SpecialTileItemList alone.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "core/DataContainer.h"
#include "core/SpecialTileItemList.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "play/StageManager.h"
#include <chrono>
#include <filesystem>

#include "support/TempDir.h"

namespace {

using testsupport::TempDir;
void Put(const TempDir& d, const std::string& rel, const std::string& text) { testsupport::WriteFile(d / rel, text); }
std::string Get(const TempDir& d, const std::string& rel) { return testsupport::ReadFile(d / rel); }
bool Has(const TempDir& d, const std::string& rel) { return std::filesystem::exists(d / rel); }

// Gives the text of a valid stage file unless the arguments spoil it. The move count follows the
// stage number, so a test can tell which file a record came from: stage 1 has 21 moves, stage 4
// has 24 and the base map, stage 0, has 20. The board needs 81 cells, so passing 80 makes a file
// that parses but is refused.
std::string MapText(int stageNum, int tiles = 81, std::string missions = "[100010]") {
  StageMapData m;
  m.stageNum = stageNum;
  m.moveCount = 20 + stageNum;
  m.mapSize = 11;
  m.basicBlocks = {300000, 300003};
  m.multimapOrder = {0};
  m.tiles.assign(static_cast<size_t>(tiles), 30);
  // The record ends in a closing brace; it is cut off here so that one more member can follow, and
  // the brace is added again at the end.
  std::string text = engine::WriteRecord(m);
  // Missions spliced in as text so a test can write any JSON there.
  return text.substr(0, text.size() - 1) + ",\"missions\":" + missions + "}";
}

// A res/ and an output folder of their own, and a DataContainer in an otherwise empty scene.
class DataContainerTest : public ::testing::Test {
 protected:
  // InitData is left to the tests, because they must first write their own files or set the
  // current stage. The base map is written here since stages without a usable file fall back on
  // it; a test that wants it broken overwrites it.
  void SetUp() override {
    engine::App::Reset();
    engine::Paths::SetResDir(res.path());
    engine::Paths::SetOutDir(out.path());
    StageManager::StageNumber = 0;
    Put(res, "MapData/Base_Mapdata.json", MapText(0));
    data = &engine::CreateObject("DataContainer").AddComponent<DataContainer>();
  }
  // The folders are set for the whole process, so without this the next test would go on reading
  // from this test's folders.
  void TearDown() override {
    engine::App::Reset();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    engine::Paths::SetOutDir(".");
    StageManager::StageNumber = 0;
  }

  testsupport::TempDir res, out;
  // Belongs to the scene, not to the fixture: App::Reset ends its life, so a test that resets must
  // point this at a new container before using it again.
  DataContainer* data = nullptr;
};

}  // namespace

TEST_F(DataContainerTest, StageLookupFallsBackToTheSharedBaseMap) {
  Put(res, "MapData/0001.json", MapText(1));
  Put(res, "MapData/0002.json", "{\"stageNum\":2,\"tiles\":[30,30");        // cut short
  Put(res, "MapData/0003.json", MapText(3, 80));                             // a cell missing
  // The nine characters replaced are the tiles key with its opening bracket. The cell list then
  // hangs on an unknown member y and tiles becomes a string, so the text stays well-formed JSON
  // and only the member's type is wrong.
  Put(res, "MapData/0004.json", MapText(4).replace(MapText(4).find("\"tiles\":["), 9, "\"tiles\":\"x\",\"y\":["));
  Put(res, "MapData/1101.json", MapText(1101));                              // beyond the last stage
  engine::Log::Capture cap;
  data->InitData();

  auto base = data->GetBaseData();
  ASSERT_TRUE(base);
  auto own = data->GetMapDataOrNULL(1);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->moveCount, 21);
  // Compares pointers, so these stages must share the one base record and not hold equal copies.
  // The numbers cover no stage (0), the three faulty files, a stage without a file (5), the last
  // stage (1100), numbers past it, one of them with a valid file, and a negative other than -1.
  for (int n : {0, 2, 3, 4, 5, 1100, 1101, 5000, -2}) EXPECT_EQ(data->GetMapDataOrNULL(n), base) << n;

  // Stage -1 is the test map, which LoadTestMapData can replace; sharing the base record would let
  // a replaced test map reach every stage that falls back.
  auto test = data->GetMapDataOrNULL(-1);
  ASSERT_TRUE(test);
  EXPECT_NE(test, base);  // a record of its own ...
  EXPECT_EQ(engine::WriteRecord(*test), engine::WriteRecord(*base));  // ... equal to the base map

  // These lines appear only once the stages have been looked up, so the checks must come after the
  // loop above.
  EXPECT_TRUE(cap.Contains("MapData/0002: unreadable; stage 2 uses the base map"));
  EXPECT_TRUE(cap.Contains("MapData/0003: tiles holds 80 cells, the board needs 81; stage 3 uses the base map"));
  EXPECT_TRUE(cap.Contains("MapData/0004"));
  EXPECT_FALSE(cap.Contains("MapData/0005"));  // a stage without a file is no fault

  // Handed out read-only: nothing can change the base map through a stage.
  static_assert(std::is_same_v<decltype(data->GetMapDataOrNULL(7)), std::shared_ptr<const StageMapData>>);
}

TEST_F(DataContainerTest, MissionTableNamesEachStagesFirstMission) {
  // The list starts with -1, yet the entry expected below is JAM: a leading -1 does not count as
  // the stage's mission.
  Put(res, "MapData/0001.json", MapText(1, 81, "[-1,200110,100010]"));
  Put(res, "MapData/0002.json", MapText(2, 81, "[]"));
  Put(res, "MapData/0003.json", MapText(3, 80));
  data->InitData();
  // Stage n sits at index n - 1, so stage 1100 is at 1099 and the last of the 1101 entries belongs
  // to no stage.
  ASSERT_EQ(data->missionID.size(), 1101u);
  EXPECT_EQ(data->missionID[0], static_cast<int>(EID::JAM));
  EXPECT_EQ(data->missionID[1], -1);  // no missions
  EXPECT_EQ(data->missionID[2], -1);  // broken file: plays the base map
  EXPECT_EQ(data->missionID[3], -1);  // no file
  EXPECT_EQ(data->missionID[1100], -1);
}

// The start-up reads the current stage's file only; any other is read at its first lookup, said once when broken,
// and kept. After Clear nothing is read any more.
TEST_F(DataContainerTest, StageFilesAreReadOnFirstLookupAndKept) {
  // Must be set before InitData, which picks the one stage file it reads by this number.
  StageManager::StageNumber = 3;
  Put(res, "MapData/0002.json", "{\"stageNum\":2,\"tiles\":[30,30");
  Put(res, "MapData/0003.json", MapText(3));
  Put(res, "MapData/0004.json", MapText(4));
  engine::Log::Capture cap;
  data->InitData();
  // File 2 is broken and would leave a log line if it had been read, so silence shows that
  // start-up skipped it.
  EXPECT_FALSE(cap.Contains("MapData/0002"));
  EXPECT_EQ(data->_mapData.count(3), 1u);
  EXPECT_EQ(data->_mapData.count(4), 0u);

  auto four = data->GetMapDataOrNULL(4);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->moveCount, 24);
  // The file changes after its first lookup. The same pointer below, and a mission although the
  // new list is empty, show that the first reading stands.
  Put(res, "MapData/0004.json", MapText(4, 81, "[]"));
  EXPECT_EQ(data->GetMapDataOrNULL(4), four);
  EXPECT_EQ(data->missionID[3], static_cast<int>(MissionCode::Decode(100010).id));  // as read first

  // Two lookups but one log line: a failed read is remembered as well, not tried again.
  EXPECT_EQ(data->GetMapDataOrNULL(2), data->GetBaseData());
  EXPECT_EQ(data->GetMapDataOrNULL(2), data->GetBaseData());
  EXPECT_EQ(cap.Count("MapData/0002: unreadable; stage 2 uses the base map"), 1);

  data->Clear();
  // A valid file with 25 moves; if it were still read after Clear, stage 5 would get a record of
  // its own.
  Put(res, "MapData/0005.json", MapText(5));
  EXPECT_EQ(data->GetMapDataOrNULL(5), data->GetBaseData());
}

// Every stage scene makes a container of its own and asks for the files again: a file as it was gives the record
// already read, a changed one its new text (also when just written with the same size), and a faulty one its
// log line at every load.
TEST_F(DataContainerTest, EachLoadSeesTheFilesAsTheyAreNow) {
  namespace fs = std::filesystem;
  // Sets the write time an hour back, so the file looks long settled. Reuse of a record is checked
  // only with such files; the last write in this test keeps its fresh time on purpose.
  auto aged = [&](const std::string& rel, const std::string& text) {
    Put(res, rel, text);
    fs::last_write_time(res / rel, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  aged("MapData/Base_Mapdata.json", MapText(0));
  aged("MapData/0001.json", MapText(1));
  aged("BlockData.json", R"({"obstacleDatas":[{"id":"ICE","depth":"TOP"},{"id":"JAM","depth":"FLOOR","swap":"yes"}]})");
  StageManager::StageNumber = 1;
  engine::Log::Capture cap;
  // Plays a change of scene: the old container goes with the reset and a new one starts with
  // nothing cached of its own. Whatever is shared between two loads must therefore outlive the
  // container.
  auto load = [&] {
    engine::App::Reset();
    data = &engine::CreateObject("DataContainer").AddComponent<DataContainer>();
    data->InitData();
    return data->GetMapDataOrNULL(1);
  };
  // Holding this record keeps its address taken, so the later check for a different pointer cannot
  // be fooled by a new record at the same place.
  auto first = load();
  ASSERT_TRUE(first);
  EXPECT_EQ(load(), first);
  // One line from each of the two loads, although the block file did not change between them:
  // reusing what was read must not swallow its faults.
  EXPECT_EQ(cap.Count("member \"swap\" has the wrong type"), 2);
  ASSERT_TRUE(data->GetObstacleDataOrNULL(EID::ICE));
  EXPECT_EQ(data->GetObstacleDataOrNULL(EID::ICE)->depth, EDepth::TOP);

  aged("MapData/0001.json", MapText(1, 81, "[]"));
  auto changed = load();
  ASSERT_TRUE(changed);
  EXPECT_NE(changed, first);
  EXPECT_TRUE(changed->missions.empty());

  const std::string same = MapText(1), other = MapText(2);
  // Stage 1 with 21 moves and stage 2 with 22 give texts of equal length, so the file size cannot
  // reveal the change made below.
  ASSERT_EQ(same.size(), other.size());
  aged("MapData/0001.json", same);
  EXPECT_EQ(load()->moveCount, 21);
  Put(res, "MapData/0001.json", other);
  EXPECT_EQ(load()->moveCount, 22);
}

TEST_F(DataContainerTest, MissingOrBrokenBaseMapGivesNullWithALogLine) {
  // Swaps the 13 characters of the two block codes for 80, which leaves valid JSON whose block mix
  // lacks a NORMAL entry. With the base map refused there is nothing to fall back on, so an
  // ordinary stage and the test map both give null.
  Put(res, "MapData/Base_Mapdata.json", MapText(0, 81).replace(MapText(0, 81).find("300000,300003"), 13, "80"));
  engine::Log::Capture cap;
  data->InitData();
  EXPECT_EQ(data->GetMapDataOrNULL(7), nullptr);
  EXPECT_EQ(data->GetMapDataOrNULL(-1), nullptr);
  EXPECT_TRUE(cap.Contains("MapData/Base_Mapdata: block mix has no NORMAL entry"));
}

TEST_F(DataContainerTest, SecondInitResetsTheTestMapAndKeepsTheCache) {
  Put(res, "MapData/0001.json", MapText(1));
  data->InitData();
  auto first = data->GetMapDataOrNULL(1);
  // A copy, because records are handed out const; editing it leaves the cached stage 1 alone.
  StageMapData edit = *data->GetMapDataOrNULL(1);
  edit.moveCount = 99;
  ASSERT_TRUE(data->LoadTestMapData(edit));
  EXPECT_EQ(data->GetMapDataOrNULL(-1)->moveCount, 99);

  StageMapData broken = edit;
  broken.multimapOrder.clear();
  engine::Log::Capture cap;
  // A refused map must leave the earlier one in place, hence still 99 moves below.
  EXPECT_FALSE(data->LoadTestMapData(broken));
  EXPECT_TRUE(cap.Contains("test map refused: multimapOrder is empty"));
  EXPECT_EQ(data->GetMapDataOrNULL(-1)->moveCount, 99);

  Put(res, "MapData/0001.json", MapText(1, 81, "[]"));
  data->InitData();
  EXPECT_EQ(data->GetMapDataOrNULL(1), first);  // already cached: not read again
  // Back to the base map's 20 moves: InitData discards the test map but keeps cached stages.
  EXPECT_EQ(data->GetMapDataOrNULL(-1)->moveCount, 20);

  // The editor's snapshot takes the stage being edited as its number.
  StageManager::StageNumber = 7;
  // The record passed in carries stage number 1; the snapshot must come back with 7 and otherwise
  // the same cells.
  data->SetFirstMapData(*first);
  EXPECT_EQ(data->GetFirstMapData().stageNum, 7);
  EXPECT_EQ(data->GetFirstMapData().tiles, first->tiles);

  data->Clear();
  EXPECT_EQ(data->GetMapDataOrNULL(1), data->GetBaseData());
  EXPECT_EQ(data->GetObstacleDataOrNULL(EID::JAM), nullptr);
}

TEST_F(DataContainerTest, ObstacleTableFirstRowWinsAndBadRowsAreSkipped) {
  // Log lines count rows from 1, so the second ICE is row 2 and the lower-case jam, which matches
  // no id, is row 4.
  Put(res, "BlockData.json", R"({"obstacleDatas":[
    {"id":"ICE","depth":"TOP","sidePop":true,"isBreak":true,"AnotherSwap":false},
    {"id":"ICE","depth":"FLOOR","sidePop":false},
    {"id":"JAM","depth":"FLOOR"},
    {"id":"jam","depth":"FLOOR"},
    {"id":"BOX","depth":"MIDDLE"},
    {"id":"SHIELD","depth":"NORMAL","AntiBomb":true,"swap":"yes"}]})");
  engine::Log::Capture cap;
  data->InitData();

  auto ice = data->GetObstacleDataOrNULL(EID::ICE);
  ASSERT_TRUE(ice);
  EXPECT_EQ(ice->depth, EDepth::TOP);
  EXPECT_TRUE(ice->popProperty.SidePop);
  EXPECT_TRUE(ice->popProperty.Break);
  EXPECT_TRUE(cap.Contains("BlockData: row 2 repeats ICE; the first row is kept"));

  auto jam = data->GetObstacleDataOrNULL(EID::JAM);
  ASSERT_TRUE(jam);
  EXPECT_EQ(jam->depth, EDepth::FLOOR);
  // Comparing the written text checks all written members at once: a row that names only id and
  // depth keeps the default properties.
  EXPECT_EQ(engine::WriteRecord(jam->moveProperty), engine::WriteRecord(BlockMoveProperty{}));
  EXPECT_EQ(engine::WriteRecord(jam->popProperty), engine::WriteRecord(BlockPopProperty{}));

  EXPECT_TRUE(cap.Contains("BlockData: row 4 skipped: unknown id \"jam\""));
  EXPECT_TRUE(cap.Contains("BlockData: row 5 skipped: unknown depth \"MIDDLE\""));
  EXPECT_EQ(data->GetObstacleDataOrNULL(EID::BOX), nullptr);
  EXPECT_EQ(data->GetObstacleDataOrNULL(EID::NORMAL), nullptr);

  auto shield = data->GetObstacleDataOrNULL(EID::SHIELD);  // a mistyped member reads as absent
  ASSERT_TRUE(shield);
  EXPECT_FALSE(shield->moveProperty.Swap);
  EXPECT_TRUE(shield->popProperty.AntiBomb);
  EXPECT_TRUE(cap.Contains("swap"));
}

TEST_F(DataContainerTest, TutorialsFirstRowOfAStageWins) {
  // Stage 2 is listed twice, and id 3 wins as the first. The id also names the chapter file,
  // padded to four digits: 3 gives TUTO0003. Id 9 has no such file.
  Put(res, "PracticeTutorialData.json", R"({"tutoDatas":[{"id":3,"stage":2},{"id":4,"stage":2},{"id":9,"stage":5}]})");
  Put(res, "PTutoData/TUTO0003.json", R"({"pracTutoDatas":[{"condition":1,"explanation":"Tuto_Swap","swapPosition":304}]})");
  data->InitData();
  EXPECT_EQ(data->GetTutorialNumber(2), 3);
  auto chapters = data->GetTutorialDataListOrNull(2);
  ASSERT_TRUE(chapters);
  ASSERT_EQ(chapters->pracTutoDatas.size(), 1u);
  EXPECT_EQ(chapters->pracTutoDatas[0].swapPosition, 304);
  EXPECT_EQ(data->GetTutorialNumber(5), 9);  // chapters missing: the id stays ...
  EXPECT_EQ(data->GetTutorialDataListOrNull(5), nullptr);  // ... without chapters
  EXPECT_EQ(data->GetTutorialNumber(1), -1);
  EXPECT_EQ(data->GetTutorialDataListOrNull(1), nullptr);
}

// Chapters are read when their stage is looked up: a faulty file still says so (once per load), and every load
// sees the file as it is now.
TEST_F(DataContainerTest, TutorialChaptersAreReadAsTheirStageIsLookedUp) {
  Put(res, "PracticeTutorialData.json", R"({"tutoDatas":[{"id":3,"stage":2},{"id":4,"stage":6}]})");
  Put(res, "PTutoData/TUTO0003.json", R"({"pracTutoDatas":[{"condition":1,"swapPosition":304}]})");
  Put(res, "PTutoData/TUTO0004.json", R"({"pracTutoDatas":[{"condition":"x","swapPosition":505}]})");
  engine::Log::Capture cap;
  auto load = [&] {
    engine::App::Reset();
    data = &engine::CreateObject("DataContainer").AddComponent<DataContainer>();
    data->InitData();
  };
  load();
  // This lookup is what reads the file, so the log count below would be 0 without it. The second
  // lookup adds no line, since the chapters are kept within a load.
  ASSERT_TRUE(data->GetTutorialDataListOrNull(6));  // the mistyped member keeps its default
  EXPECT_EQ(data->GetTutorialDataListOrNull(6)->pracTutoDatas.at(0).swapPosition, 505);
  EXPECT_EQ(cap.Count("PTutoData/TUTO0004: member \"condition\" has the wrong type"), 1);
  load();
  // Called only for its read; the new container has to report the fault again, which makes two
  // lines.
  data->GetTutorialDataListOrNull(6);
  EXPECT_EQ(cap.Count("PTutoData/TUTO0004: member \"condition\" has the wrong type"), 2);

  EXPECT_EQ(data->GetTutorialDataListOrNull(2)->pracTutoDatas.at(0).swapPosition, 304);
  Put(res, "PTutoData/TUTO0003.json", R"({"pracTutoDatas":[{"condition":1,"swapPosition":306}]})");
  EXPECT_EQ(data->GetTutorialDataListOrNull(2)->pracTutoDatas.at(0).swapPosition, 304);  // kept within a load
  load();
  EXPECT_EQ(data->GetTutorialDataListOrNull(2)->pracTutoDatas.at(0).swapPosition, 306);
  std::filesystem::remove(res / "PTutoData/TUTO0003.json");
  load();
  EXPECT_EQ(data->GetTutorialDataListOrNull(2), nullptr);
  // The number comes from the tutorial table, a separate file, so it survives the loss of the
  // chapters.
  EXPECT_EQ(data->GetTutorialNumber(2), 3);
}

TEST_F(DataContainerTest, EditorSavesNameTheirFilesAndRoundTrip) {
  data->InitData();
  // The base map's copy has 20 moves, which is why the saved text for stage 12 starts with that
  // count.
  StageMapData map = *data->GetBaseData();
  for (int n : {12, 1100}) {
    map.stageNum = n;
    ASSERT_TRUE(data->SaveMapData(map));
  }
  // Stage files go where the game reads its stages.
  EXPECT_EQ(Get(res, "MapData/0012.json").find("{\"stageNum\":12,\"moveCount\":20,"), 0u);
  EXPECT_TRUE(Has(res, "MapData/1100.json"));
  EXPECT_FALSE(Has(out, "0012.json"));
  EXPECT_EQ(Get(res, "MapData/0012.json").find('\n'), std::string::npos);

  WorldMapDecoData deco;
  deco.WorldMapTheme = 1;
  deco.WorldMapNumber = 3;
  deco.SpriteName = {"Tree"};
  deco.Deco_XScale = {-1};
  WorldMapStageData buttons;
  buttons.WorldMapTheme = 1;
  buttons.WorldMapNumber = 3;
  buttons.Stage_SortNumber = {41, 42};
  ASSERT_TRUE(data->SaveWorldMapDecoData(deco));
  ASSERT_TRUE(data->SaveWorldMapStageData(buttons));
  ASSERT_TRUE(Has(out, "WorldMapDecoData/01_03.json"));
  ASSERT_TRUE(Has(out, "WorldMapStageData/01_03.json"));

  // Pages are read from res/ on every call, never cached.
  Put(res, "WorldMapDecoData/01_03.json", Get(out, "WorldMapDecoData/01_03.json"));
  // Pages are saved to the output folder but loaded from res/, so the test copies them over
  // itself. The name is theme, then number, two digits each: 1 and 3 give 01_03.
  Put(res, "WorldMapStageData/01_03.json", Get(out, "WorldMapStageData/01_03.json"));
  auto page = data->LoadWorldMapDecoData(1, 3);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Deco_XScale, std::vector<int>{-1});
  EXPECT_EQ(data->LoadWorldMapStageData(1, 3)->Stage_SortNumber, (std::vector<int>{41, 42}));
  Put(res, "WorldMapStageData/01_03.json", R"({"Stage_SortNumber":[7]})");
  EXPECT_EQ(data->LoadWorldMapStageData(1, 3)->Stage_SortNumber, std::vector<int>{7});
  EXPECT_EQ(data->LoadWorldMapDecoData(2, 1), nullptr);
}

TEST_F(DataContainerTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  data->InitData();
  StageMapData map = *data->GetBaseData();
  map.stageNum = 12;
  ASSERT_TRUE(data->SaveMapData(map));
  const std::string old = Get(res, "MapData/0012.json");

  // A file size limit below the new text makes the write fail half way.
  map.object_XY.assign(400, 101);
  map.object_EtcID.assign(400, 8);
  map.object_ColorHp.assign(400, 601);
  // Going over the file size limit raises this signal, whose default action ends the process.
  // Ignored, it lets the write return an error that SaveMapData can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Starts from the saved limits so that only the soft limit changes; an unprivileged process
  // could not raise a lowered hard limit again.
  rlimit small = saved;
  // Room for the old text but not for the new one, whose three lists add 1200 numbers, so the
  // write breaks off part way.
  small.rlim_cur = old.size() + 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  engine::Log::Capture cap;
  // The result is kept and checked only after the limit is restored, because the limit covers
  // every file the process writes.
  bool ok = data->SaveMapData(map);
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(ok);
  EXPECT_TRUE(cap.Contains("0012.json"));
  // The old text must be whole, so a failed save may not have touched the stage file.
  EXPECT_EQ(Get(res, "MapData/0012.json"), old);
}

TEST_F(DataContainerTest, SpecialListsAreCopiesAndBadIndicesGiveNothing) {
  auto& lists = engine::CreateObject("SpecialTileItemList").AddComponent<SpecialTileItemList>();
  lists.specialItemLists.resize(2);
  lists.specialItemLists[1].specialItemStatuses = {{BlockInfo(EID::HORIZONTAL, EColor::NONE, 1, 0), 40},
                                                   {BlockInfo(EID::COLOR_BOMB, EColor::NONE, 1, 0), 5}};
  // With two lists, -1 and 2 lie just outside the valid indices and give no value, whereas list 0
  // exists and gives an empty one.
  EXPECT_FALSE(lists.GetSpecialItems(-1));
  EXPECT_FALSE(lists.GetSpecialItems(2));
  EXPECT_TRUE(lists.GetSpecialItems(0)->empty());
  auto items = lists.GetSpecialItems(1);
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[1].persent, 5);
  // Clearing the returned list must not empty the stored one, which still has both entries at the
  // next call.
  items->clear();
  EXPECT_EQ(lists.GetSpecialItems(1)->size(), 2u);
}

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/EBlockKind.h"
#include "core/ObstacleData.h"
#include "core/ResourceLoader.h"
#include "core/StageMapData.h"
#include "engine/io/Paths.h"

namespace {

std::vector<std::string> StageFiles() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::string(LUMORIA_RES_DIR) + "/MapData"))
    if (e.path().extension() == ".json") names.push_back("MapData/" + e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}


}  // namespace

TEST(ShippedStages, EveryStageFileValidates) {
  engine::Paths::SetResDir(LUMORIA_RES_DIR);
  auto names = StageFiles();
  ASSERT_GE(names.size(), 21u);  // the base map and at least 20 stages
  for (const auto& name : names) {
    engine::Log::Capture cap;
    auto map = ResourceLoader<StageMapData>::LoadResource(name);
    ASSERT_TRUE(map) << name;
    EXPECT_EQ(CheckStageMapData(*map), std::nullopt) << name;
    EXPECT_TRUE(cap.lines().empty()) << name << ": " << cap.lines().front();
    if (name != "MapData/Base_Mapdata") {
      EXPECT_EQ("MapData/" + engine::ZeroPad(map->stageNum, 4), name);
    }
    EXPECT_GT(map->moveCount, 0) << name;
    EXPECT_EQ(map->mapSize, StageMapData::MapSizeFor(map->multimapOrder)) << name;
    EXPECT_FALSE(map->missions.empty()) << name;  // a stage without missions would be won at once
    for (const ObjectRecord& r : ReadObjectRecords(*map)) {
      EXPECT_TRUE(IsEIDValue(static_cast<int>(r.id))) << name;
      EXPECT_LT(r.x, map->BoardWidth()) << name;
      EXPECT_LT(r.y, map->BoardHeight()) << name;
    }
  }
  // The first stage is a plain 9x9 board; its only placed pieces are the plain ones its tutorial swaps.
  auto first = ResourceLoader<StageMapData>::LoadResource("MapData/0001");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mapSize, 11);
  for (const ObjectRecord& r : ReadObjectRecords(*first)) EXPECT_EQ(r.id, EID::NORMAL);
  for (int code : first->tiles) EXPECT_NE(TileCode::Decode(code).tileKind, ETileKind::VOID);
}


// Every shipped stage can be won with what it puts on the board: missions name the stage's colours or kinds that
// are placed (or that the refill brings), in numbers the moves can reach.
TEST(ShippedStages, MissionsAreReachableWithTheStagesColoursAndObstacles) {
  engine::Paths::SetResDir(LUMORIA_RES_DIR);
  for (const auto& name : StageFiles()) {
    SCOPED_TRACE(name);
    auto map = ResourceLoader<StageMapData>::LoadResource(name);
    ASSERT_TRUE(map);
    ASSERT_EQ(CheckStageMapData(*map), std::nullopt);
    EXPECT_GE(map->moveCount, 10);
    EXPECT_LE(map->moveCount, 50);

    // The board's colour correction keeps only colours below the colour count: they must be RED onwards.
    std::set<int> colours;
    std::set<EID> mixKinds;
    for (int code : map->basicBlocks) {
      BasicBlockCode b = BasicBlockCode::Decode(code);
      mixKinds.insert(b.id);
      if (b.id == EID::NORMAL) colours.insert(static_cast<int>(b.color));
    }
    ASSERT_GE(colours.size(), 3u);
    EXPECT_LE(colours.size(), 6u);
    EXPECT_EQ(*colours.rbegin(), static_cast<int>(colours.size()) - 1);

    const int w = map->BoardWidth();
    int playable = 0;
    for (int y = 0; y < map->BoardHeight(); ++y)
      for (int x = 0; x < w; ++x) playable += map->TileAt(x, y).tileKind != ETileKind::VOID;
    // In each SubMap the window visits, every column run of falling cells is fed by a START cell at its top.
    for (int entry : map->multimapOrder) {
      const int x0 = 9 * (entry / 10), y0 = 9 * (entry % 10);
      for (int x = x0; x < x0 + 9; ++x) {
        bool runStarts = true;
        for (int y = y0; y < y0 + 9; ++y) {
          TileCode cell = map->TileAt(x, y);
          if (cell.tileKind != ETileKind::VOID && runStarts && cell.dropDirection == EDirection::DOWN) {
            EXPECT_EQ(cell.tileKind, ETileKind::START) << "run without refill at " << x << "," << y;
          }
          runStarts = cell.tileKind == ETileKind::VOID;
        }
      }
    }

    std::map<EID, int> placed, placedHp;
    bool relicTarget = false;
    for (const ObjectRecord& r : ReadObjectRecords(*map)) {
      ASSERT_LT(r.x, w);
      ASSERT_LT(r.y, map->BoardHeight());
      EXPECT_NE(map->TileAt(r.x, r.y).tileKind, ETileKind::VOID) << EIDName(r.id) << " at " << r.x << "," << r.y;
      ++placed[r.id];
      placedHp[r.id] += r.hp;
      relicTarget |= r.id == EID::TARGET_RELIC;
      // A coloured piece of a colour the stage never deals can only be bombed.
      if (r.color != EColor::NONE && r.id != EID::RAIL && r.id != EID::TUNNEL_ENTRANCE) {
        EXPECT_TRUE(colours.count(static_cast<int>(r.color))) << EIDName(r.id) << " at " << r.x << "," << r.y;
      }
    }
    for (int y = 0; y < map->BoardHeight(); ++y)
      for (int x = 0; x < w; ++x) relicTarget |= map->TileAt(x, y).tileKind == ETileKind::END;

    int work = 0;  // pieces to collect plus hits to land, against the moves
    for (int code : map->missions) {
      if (code == MissionCode::kEmptySlot) continue;
      MissionCode m = MissionCode::Decode(code);
      SCOPED_TRACE(std::string(EIDName(m.id)) + " x" + std::to_string(m.count));
      EXPECT_GT(m.count, 0);
      if (m.id == EID::NORMAL) {
        EXPECT_TRUE(colours.count(static_cast<int>(m.color)));
        work += m.count;
      } else if (m.id == EID::DROP_RELIC1 || m.id == EID::DROP_RELIC2 || m.id == EID::DROP_RELIC3) {
        EXPECT_TRUE(relicTarget);  // the refill brings the relics; they need somewhere to land
        work += m.count;
      } else if (m.id == EID::JAM) {
        EXPECT_GT(placed[EID::JAM], 0);  // jam only spreads from jam
        EXPECT_LE(m.count, playable - placed[EID::JAM]);
        work += m.count;
      } else if (mixKinds.count(m.id)) {
        work += m.count;  // the mix keeps dealing them
      } else {
        EXPECT_LE(m.count, placed[m.id]);
        work += placedHp[m.id];
      }
    }
    EXPECT_LE(work, 2 * map->moveCount);
  }
}

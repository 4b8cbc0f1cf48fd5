#include <gtest/gtest.h>

#include <filesystem>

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
  // The first stage is a plain 9x9 board.
  auto first = ResourceLoader<StageMapData>::LoadResource("MapData/0001");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mapSize, 11);
  EXPECT_TRUE(first->object_XY.empty());
  for (int code : first->tiles) EXPECT_NE(TileCode::Decode(code).tileKind, ETileKind::VOID);
}


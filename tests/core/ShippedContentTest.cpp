#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/DataContainer.h"
#include "core/EBlockKind.h"
#include "core/ObstacleData.h"
#include "core/ResourceLoader.h"
#include "core/SpecialTileItemList.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "play/StageManager.h"

namespace {

// Ids the board build places itself; they never reach the block factory.
const std::set<EID> kMapFeatures = {EID::NONE,          EID::BLANK, EID::SPECIAL_TILE,   EID::TARGET_RELIC,
                                    EID::BARRICADE,     EID::TUNNEL_ENTRANCE, EID::TUNNEL_EXIT, EID::RAIL};

class ShippedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
  }
  void TearDown() override { engine::App::Reset(); }
};

}  // namespace

TEST_F(ShippedContent, StartUpLoadIsQuietAndEveryShippedStageHasItsOwnMap) {
  auto& data = engine::CreateObject("DataContainer").AddComponent<DataContainer>();
  engine::Log::Capture cap;
  data.InitData();
  for (const auto& line : cap.lines()) ADD_FAILURE() << line;
  for (int n = 1; n <= 20; ++n) {
    EXPECT_NE(data.GetMapDataOrNULL(n), data.GetBaseData()) << n;
    EXPECT_NE(data.missionID[static_cast<size_t>(n - 1)], -1) << n;
  }
  EXPECT_EQ(data.GetMapDataOrNULL(StageManager::TotalStage), data.GetBaseData());
  // Stage files are read on first lookup: every one of them reads without a word too.
  for (int n = 1; n <= StageManager::TotalStage; ++n) data.GetMapDataOrNULL(n);
  for (const auto& line : cap.lines()) ADD_FAILURE() << line;

  // The editor's start loads again; that is no fault either.
  data.InitData();
  for (const auto& line : cap.lines()) ADD_FAILURE() << line;
}

TEST_F(ShippedContent, BlockDataCoversEveryPlaceableKindAtItsLayer) {
  auto& data = engine::CreateObject("DataContainer").AddComponent<DataContainer>();
  data.LoadObstacleData();

  // The layers the board and the blocks expect of each kind.
  const std::map<EID, EDepth> expected = {
      {EID::JAM, EDepth::FLOOR},       {EID::GOLD, EDepth::FLOOR},         {EID::TABLET_FLOOR, EDepth::FLOOR},
      {EID::ICE, EDepth::TOP},         {EID::JAIL, EDepth::TOP},           {EID::BANDAGE, EDepth::TOP},
      {EID::INVISIBLE_BOX, EDepth::TOP}, {EID::RELIC_IN_INVISIBLE_BOX, EDepth::TOP},
      {EID::TABLET, EDepth::TABLET},   {EID::GEAR_CORE, EDepth::NORMAL},   {EID::BOX, EDepth::NORMAL},
      {EID::LAVA, EDepth::NORMAL},     {EID::DROP_RELIC1, EDepth::NORMAL}, {EID::CHAMELEON, EDepth::NORMAL}};

  for (EID id : kAllEIDs) {
    const int v = static_cast<int>(id);
    auto p = data.GetObstacleDataOrNULL(id);
    if (v >= 0 && v <= 6) {
      // The plain block and the specials come from "NormalBlock", which a row would replace.
      EXPECT_EQ(p, nullptr) << EIDName(id);
      continue;
    }
    if (kMapFeatures.count(id)) continue;
    ASSERT_TRUE(p) << EIDName(id) << " has no row";
    auto want = expected.find(id);
    if (want != expected.end()) {
      EXPECT_EQ(p->depth, want->second) << EIDName(id);
    }
    // A cover pins the block under it; a floor lets it move and pop.
    if (p->depth == EDepth::TOP) {
      EXPECT_FALSE(p->moveProperty.AnotherDrop) << EIDName(id);
    }
    if (p->depth == EDepth::FLOOR) {
      EXPECT_TRUE(p->moveProperty.AnotherDrop && p->moveProperty.AnotherSwap && p->popProperty.AnotherPop) << EIDName(id);
    }
    // Kinds the block mix spawns must fall and swap like blocks.
    if (IsRecolouredKind(id) || id == EID::DROP_RELIC1 || id == EID::DROP_RELIC2 || id == EID::DROP_RELIC3) {
      EXPECT_TRUE(p->moveProperty.Drop && p->moveProperty.Swap) << EIDName(id);
    }
    // Obstacles that stand alone in a cell stay put.
    if (BlockKindOf(id) == EBlockKind::OBSTACLE && p->depth == EDepth::NORMAL && !IsRecolouredKind(id)) {
      EXPECT_FALSE(p->moveProperty.Drop) << EIDName(id);
    }
  }

  // The rows are named exactly and none repeats.
  auto list = ResourceLoader<ObstacleDataList>::LoadResource("BlockData");
  ASSERT_TRUE(list);
  std::set<std::string> seen;
  for (const auto& row : list->obstacleDatas) {
    EXPECT_TRUE(EIDFromName(row.id)) << row.id;
    EXPECT_TRUE(EDepthFromName(row.depth)) << row.depth;
    EXPECT_TRUE(seen.insert(row.id).second) << row.id;
  }
}

TEST_F(ShippedContent, SpecialSpawnListsLoadAndStayWithin100Percent) {
  auto& lists = engine::CreateObject("SpecialTileItemList").AddComponent<SpecialTileItemList>();
  ASSERT_TRUE(lists.LoadTunables());
  ASSERT_GE(lists.specialItemLists.size(), 3u);  // 1 and 2 are the relic spawn cells
  for (const auto& list : lists.specialItemLists) {
    int total = 0;
    for (const auto& s : list.specialItemStatuses) {
      total += s.persent;
      EXPECT_TRUE(IsEIDValue(static_cast<int>(s.blockInfo.ID)));
    }
    EXPECT_LE(total, 100);
  }
}

// Every stage that ships builds a settled board: no ready match, a move to make, no empty playable cell.
#include <gtest/gtest.h>

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"

// Collects the stage numbers that have map data of their own, then builds each one on a freshly
// reset engine and checks that the board is at rest and playable.
TEST(ShippedBoards, EveryStageBuildsSettledWithAMove) {
  engine::App::Reset();
  StageBoard::Create({}, true);
  std::vector<int> stages;
  DataContainer* data = DataContainer::GetInstance();
  for (int n = 1; n <= StageManager::TotalStage; ++n)
    if (data->GetMapDataOrNULL(n) != data->GetBaseData()) stages.push_back(n);
  engine::App::Reset();
  // Without this floor an empty list would skip the loop and the test would pass having checked
  // nothing.
  ASSERT_GE(stages.size(), 20u);
  for (int n : stages) {
    engine::Log::Capture log;
    // Seeding with the stage number makes a failing board repeatable.
    engine::Random::SeedAll(static_cast<uint64_t>(n));
    StageBoard board = StageBoard::Create({}, true);
    ASSERT_TRUE(board.Build(n)) << "stage " << n;
    BlockManager& bm = *board.scene.blockManager;
    TileManager& tm = *board.scene.tileManager;
    EXPECT_FALSE(bm.PopCheck(false)) << "stage " << n << " starts with a match in view";
    bm.ClearPopCondition();
    EXPECT_NE(bm.HintCheck(), nullptr) << "stage " << n << " starts without a move";
    EXPECT_FALSE(tm.DropCheck()) << "stage " << n << " starts with something to fall";
    // Each unit of map99Matrix stands for 81 tiles, so a 2 by 1 map needs 162 entries.
    EXPECT_EQ(tm.tileDictionary.size(), 81u * tm.map99Matrix.x * tm.map99Matrix.y);
    EXPECT_FALSE(log.Contains("skipped")) << "stage " << n;
    engine::App::Reset();
  }
}

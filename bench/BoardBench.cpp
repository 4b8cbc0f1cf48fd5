// Board build of a 9x9 stage and of a 3x3-SubMap stage, and one gravity-plus-refill pass after a full
// row popped.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "tests/support/StageText.h"

namespace {
// Times building a board at two sizes, and one drop-and-refill pass over a gap. SubMapStage writes
// the stage as rows of text with an S row on top and an E row at the bottom, and Build turns that
// record into tiles. Each iteration resets the App and creates its board while the timer is
// paused, so no state carries over between iterations.
StageMapData SubMapStage(int n) {
  std::vector<std::string> rows(9 * n, std::string(9 * n, '.'));
  rows.front() = std::string(9 * n, 'S');
  rows.back() = std::string(9 * n, 'E');
  std::vector<int> order;
  // Codes are 10 * x + y, column by column: n = 3 gives 0, 1, 2, 10, 11, 12, 20, 21, 22, and n = 1
  // gives just 0.
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) order.push_back(10 * x + y);
  return StageText(rows, order);
}

void BuildOnce(benchmark::State& state, const StageMapData& record) {
  engine::Log::SetEcho(false);
  size_t cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::App::Reset();
    StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false}, false);
    state.ResumeTiming();
    board.Build(record);
    // Copied out here because the board ends with the iteration; the counter shows the last build.
    cells = board.scene.tileManager->tileDictionary.size();
  }
  state.counters["cells"] = static_cast<double>(cells);
  engine::App::Reset();
}

void BM_BuildStage9x9(benchmark::State& state) { BuildOnce(state, SubMapStage(1)); }
void BM_BuildStage3x3SubMaps(benchmark::State& state) { BuildOnce(state, SubMapStage(3)); }

void BM_GravityAndRefillAfterARowPopped(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const StageMapData record = SubMapStage(1);
  for (auto _ : state) {
    state.PauseTiming();
    engine::App::Reset();
    StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false}, false);
    board.Build(record);
    TileManager& tm = *board.scene.tileManager;
    for (int x = 0; x < 9; ++x) {
      GameTile* t = tm.GetTileOrNull(x, 4);
      if (GameBlock* b = t->NormalBlock()) {
        t->RemoveBlock(b);
        b->Clear();
      }
    }
    state.ResumeTiming();
    // No frame runs between these calls, so the figure holds the pass itself and not the time
    // pieces take to land.
    bool moved = tm.DropCheck();
    tm.Drop();
    tm.CreateBlock();
    benchmark::DoNotOptimize(moved);
  }
  engine::App::Reset();
}
}  // namespace

BENCHMARK(BM_BuildStage9x9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildStage3x3SubMaps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GravityAndRefillAfterARowPopped)->Unit(benchmark::kMicrosecond);

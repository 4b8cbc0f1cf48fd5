// The obstacle turn on every shipped stage, from its start to its end (whole headless frames while it runs):
// the time per turn, the mean time of the call that starts it and the slowest frame seen, against a frame of
// 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "blocks/BlockManager.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"

namespace {
using Clock = std::chrono::steady_clock;

void BM_ObstacleTurn(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const int stage = static_cast<int>(state.range(0));
  double worstFrame = 0, startSum = 0;
  int frames = 0, runs = 0;
  for (auto _ : state) {
    engine::App::Reset();
    engine::Random::SeedAll(static_cast<uint64_t>(stage));
    StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false});
    board.Build(stage);
    BlockManager& bm = *board.scene.blockManager;
    auto t0 = Clock::now();
    bm.ActiveObstacle();
    double start = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    double total = start;
    frames = 0;
    for (; frames < 64 * 10 && !bm.IsEndObstacleActive; ++frames) {
      auto f0 = Clock::now();
      engine::App::RunFrame();
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
      worstFrame = std::max(worstFrame, ms);
      total += ms;
    }
    startSum += start;
    ++runs;
    state.SetIterationTime(total / 1000.0);
  }
  state.counters["start_ms"] = runs ? startSum / runs : 0;
  state.counters["worst_frame_ms"] = worstFrame;
  state.counters["frames"] = frames;
  engine::App::Reset();
}

void ShippedStages(benchmark::internal::Benchmark* b) {
  for (int n = 1; n <= StageManager::TotalStage; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.json", n);
    if (std::filesystem::is_regular_file(std::filesystem::path(LUMORIA_RES_DIR) / "MapData" / name)) b->Arg(n);
  }
}
}  // namespace

BENCHMARK(BM_ObstacleTurn)->Apply(ShippedStages)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up load of the content tables: base map, obstacle table and 1,100 stage files read, parsed and checked.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/DataContainer.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/TextUtil.h"
#include "play/StageManager.h"

namespace {

// A res/ folder of its own with 1,100 stages like the shipped ones: a 9x9 board, a mix, missions, some objects.
std::filesystem::path MakeRes() {
  // The process id keeps runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("lumoria-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "MapData");
  std::filesystem::copy_file(std::filesystem::path(LUMORIA_RES_DIR) / "BlockData.json", dir / "BlockData.json",
                             std::filesystem::copy_options::overwrite_existing);
  // Both ends count: stage 0 becomes the base map, and TotalStage itself must exist because the
  // benchmark looks it up.
  for (int n = 0; n <= StageManager::TotalStage; ++n) {
    StageMapData m;
    m.stageNum = n;
    m.moveCount = 20 + n % 15;
    // The last digit of mapSize scales the tile count: 12 gives 81 * 2 = 162 tiles and two entries
    // in multimapOrder, 11 gives 81 and one. Keep the three lines in step.
    m.mapSize = n % 10 == 0 ? 12 : 11;
    m.multimapOrder = n % 10 == 0 ? std::vector<int>{0, 1} : std::vector<int>{0};
    m.tiles.assign(static_cast<size_t>(81 * (m.mapSize % 10)), 30);
    // Even stages get four colours, odd ones five.
    for (int c = 0; c < 4 + n % 2; ++c) m.basicBlocks.push_back(BasicBlockCode::Encode(20, EID::NORMAL, static_cast<EColor>(c)));
    m.missions = {MissionCode::Encode(20, EID::NORMAL, EColor::RED), MissionCode::Encode(10, EID::ICE, EColor::NONE)};
    for (int k = 0; k < 12; ++k) {
      // Twelve objects fill row 3 (k = 0 to 8), then columns 0 to 2 of row 4.
      ObjectRecord r{k % 9, 3 + k / 9, EID::ICE, 0, EColor::NONE, 1};
      m.object_XY.push_back(r.XY());
      m.object_EtcID.push_back(r.EtcID());
      m.object_ColorHp.push_back(r.ColorHp());
    }
    std::string name = n == 0 ? "Base_Mapdata" : engine::ZeroPad(n, 4);
    // The temporary stream closes at the end of the statement, so each file is complete before
    // anything reads it.
    std::ofstream(dir / "MapData" / (name + ".json")) << engine::WriteRecord(m);
  }
  return dir;
}

void BM_InitData1100Stages(benchmark::State& state) {
  auto dir = MakeRes();
  // Has to come before InitData, which would otherwise not read the generated folder.
  engine::Paths::SetResDir(dir.string());
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    engine::App::Reset();
    auto& data = engine::CreateObject("DataContainer").AddComponent<DataContainer>();
    state.ResumeTiming();
    data.InitData();
    benchmark::DoNotOptimize(data.GetMapDataOrNULL(StageManager::TotalStage));
  }
  engine::App::Reset();
  // Removed only after the loop, since each iteration loads the same files again.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InitData1100Stages)->Unit(benchmark::kMillisecond);

}  // namespace

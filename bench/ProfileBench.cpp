// The profile write after a stage clear: SetLevelStartCount rewrites every recorded stage's star key
// (1,100 guarded writes) and flushes the store once. It runs on the frame of the clear, so it must
// stay well under a frame (16 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/PlayerData.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "play/StageManager.h"

namespace {

void BM_SaveLevelAfterClear(benchmark::State& state) {
  engine::Log::SetEcho(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "lumoria-bench-XXXXXX").string();
  std::string dir = mkdtemp(pattern.data());
  engine::Paths::SetDataDir(dir);
  engine::Prefs::Reload();
  engine::App::Reset();
  PlayerData& profile = engine::CreateObject("PlayerData").AddComponent<PlayerData>();
  profile.LoadData();
  {
    engine::Prefs::Batch batch;
    for (int level = 1; level <= StageManager::TotalStage; ++level) profile.SetLevelStartCount(level, 2);
  }
  int clears = 0;
  for (auto _ : state) {
    profile.SetLevelStartCount(1 + clears % StageManager::TotalStage, 3);
    ++clears;
  }
  state.counters["stars"] = static_cast<double>(profile.levelStarCount().size());
  engine::App::Reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SaveLevelAfterClear)->Unit(benchmark::kMillisecond);

}  // namespace

// The profile write after a stage clear, with 1,100 stages recorded: the cleared stage's guarded key and one
// write of the store. It runs on the frame of the clear. The game saves write-behind (the file goes to disk on
// the writer thread); the second figure is the same save waiting for its own write (temp file, fsync, rename).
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

void SaveLevelAfterClear(benchmark::State& state, bool writeBehind) {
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
  engine::Prefs::Flush();
  engine::Prefs::SetWriteBehind(writeBehind);
  int clears = 0;
  for (auto _ : state) {
    // Every clear beats the stage's best, so every one has a key to write.
    profile.SetLevelStartCount(1 + clears % StageManager::TotalStage, 3 + clears / StageManager::TotalStage);
    ++clears;
  }
  engine::Prefs::SetWriteBehind(false);  // waits for the last write
  state.counters["stars"] = static_cast<double>(profile.levelStarCount().size());
  engine::App::Reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
void BM_SaveLevelAfterClear(benchmark::State& state) { SaveLevelAfterClear(state, true); }
void BM_SaveLevelAfterClearWrittenAtOnce(benchmark::State& state) { SaveLevelAfterClear(state, false); }
BENCHMARK(BM_SaveLevelAfterClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLevelAfterClearWrittenAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace

// Preference store flush cost: a stage clear sets about 1,100 keys, each followed by a Save.
// The data folder is a fresh temp folder; set LUMORIA_BENCH_DIR to measure another file system.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/io/Md5.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"

using namespace engine;

namespace {

constexpr int kKeys = 1100;

// Points the process-wide data path at a folder of its own for as long as the object lives. Each
// benchmark declares it first, so it exists before any key is set and is removed last.
struct Folder {
  std::string path;
  Folder() {
    const char* base = std::getenv("LUMORIA_BENCH_DIR");
    path = (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "lumoria-bench-XXXXXX")
               .string();
    // mkdtemp fills in the XXXXXX inside the string's own buffer, so path holds the real name
    // afterwards. If it fails, a relative folder name is used.
    if (!::mkdtemp(path.data())) path = "lumoria-bench";
    Paths::SetDataDir(path);
    // Must follow SetDataDir, so that the store reloads from the new folder.
    Prefs::Reload();
  }
  ~Folder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Builds prefix1 to prefix1100 ahead of the timed loop, so joining the names isn't measured.
std::vector<std::string> Keys(const char* prefix) {
  std::vector<std::string> keys;
  for (int i = 1; i <= kKeys; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

// One int per stage, each set followed by a Save.
void SetAndSave(benchmark::State& state, bool batched) {
  Folder folder;
  auto keys = Keys("LevelStar_");
  int round = 0;
  // Starting mark: only writes made after this point count towards writes/iter.
  int64_t writes = Prefs::writeCount();
  for (auto _ : state) {
    ++round;
    auto one = [&] {
      for (int i = 0; i < kKeys; ++i) {
        // The value changes every round, so no set repeats the stored one: for i = 3 it is 10 in
        // round 1 and 17 in round 2.
        Prefs::SetInt(keys[i], round * 7 + i);
        Prefs::Save();
      }
    };
    if (batched) {
      // The batch ends at the closing brace, still inside the timed iteration, so the cost of
      // ending it is counted.
      Prefs::Batch batch;
      one();
    } else {
      one();
    }
  }
  state.counters["writes/iter"] =
      benchmark::Counter(static_cast<double>(Prefs::writeCount() - writes) / static_cast<double>(state.iterations()));
  // Read before the return, while the folder still exists.
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(Prefs::filePath()));
}

// The profile's guarded layout: value, check text and key index per key, then a Save.
void GuardedSetAndSave(benchmark::State& state, bool batched) {
  Folder folder;
  auto keys = Keys("LevelStar_");
  std::vector<std::string> checks, used;
  for (auto& k : keys) {
    checks.push_back(k + "_encryption_check");
    used.push_back(k + "_used_key");
  }
  int round = 0;
  for (auto _ : state) {
    ++round;
    auto one = [&] {
      for (int i = 0; i < kKeys; ++i) {
        int v = round * 7 + i;
        Prefs::SetInt(keys[i], v);
        // The hash is computed inside the loop and is part of the cost. With round 1 and i = 3, v
        // is 10, so the text hashed ends in 10 and the key index is 0.
        Prefs::SetString(checks[i], Md5Hex("int_secret_key_" + std::to_string(v)));
        Prefs::SetInt(used[i], v % 5);
        Prefs::Save();
      }
    };
    if (batched) {
      Prefs::Batch batch;
      one();
    } else {
      one();
    }
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(Prefs::filePath()));
}

void BM_SetAndSave1100(benchmark::State& s) { SetAndSave(s, false); }
void BM_SetAndSave1100_Batch(benchmark::State& s) { SetAndSave(s, true); }
void BM_GuardedSetAndSave1100(benchmark::State& s) { GuardedSetAndSave(s, false); }
void BM_GuardedSetAndSave1100_Batch(benchmark::State& s) { GuardedSetAndSave(s, true); }

}  // namespace

// Wall time is used because time spent waiting for the disk doesn't show up as CPU time.
BENCHMARK(BM_SetAndSave1100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SetAndSave1100_Batch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuardedSetAndSave1100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuardedSetAndSave1100_Batch)->Unit(benchmark::kMillisecond)->UseRealTime();

// Cost of the hot object paths: pool take/hand-back, Ref reads, FindObjectOfType retries, a frame of Updates.
#include <benchmark/benchmark.h>

#include "core/DynamicObjectPool.h"
#include "engine/core/App.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

// The count gives Update a side effect, so the frame benchmark calls a real override with next to
// no work of its own.
struct Tick : Component {
  int n = 0;
  void Update() override { ++n; }
};
// No object here is given one, so a search for it has to end empty-handed.
struct Absent : Component {};

// Resets the App first, so any pool from an earlier call is gone. The returned reference is to a
// component of the new scene, so callers must drop it before their own App::Reset.
DynamicObjectPool& MakePool(int buffer) {
  Log::SetEcho(false);
  App::Reset();
  Templates::Register("BenchBlock", [](GameObject& root) {
    root.AddComponent<Tick>();
    CreateObject("Sprite", &root.transform());
  });
  GameObject& parent = CreateObject("Blocks");
  auto& pool = CreateObject("Pool").AddComponent<DynamicObjectPool>();
  // Index 0 of all three lists describes the same type: BenchBlock, its parent and its buffer
  // count. They are filled before Init.
  pool._objectPrefabs = {"BenchBlock"};
  pool._objectParents = {Ref<Transform>(parent.transform())};
  pool._amountToBuffer = {buffer};
  pool.Init();
  return pool;
}

// One move's worth of churn: take 64 blocks, hand them back.
void BM_PoolTakeAndHandBack(benchmark::State& state) {
  // The buffer equals the 64 blocks taken, and each iteration hands all of them back before the
  // next one takes again.
  auto& pool = MakePool(64);
  std::vector<GameObject*> taken(64);
  for (auto _ : state) {
    for (auto& t : taken) t = pool.GetObjectForType("BenchBlock", true);
    for (auto* t : taken) pool.PoolObject(*t, true);
  }
  // One item is a take plus its hand-back.
  state.SetItemsProcessed(state.iterations() * 64);
  App::Reset();
}
BENCHMARK(BM_PoolTakeAndHandBack);

void BM_RefGet(benchmark::State& state) {
  App::Reset();
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 1000; ++i) refs.emplace_back(CreateObject("o"));
  for (auto _ : state)
    for (auto& r : refs) benchmark::DoNotOptimize(r.get());
  state.SetItemsProcessed(state.iterations() * 1000);
  App::Reset();
}
BENCHMARK(BM_RefGet);

// Singleton<T> searches again on every call while its manager is missing.
void BM_FindObjectOfTypeMissing(benchmark::State& state) {
  App::Reset();
  for (int i = 0; i < 2000; ++i) CreateObject("o").AddComponent<Tick>();
  for (auto _ : state) benchmark::DoNotOptimize(FindObjectOfType<Absent>());
  App::Reset();
}
BENCHMARK(BM_FindObjectOfTypeMissing);

void BM_FrameWith2000Updates(benchmark::State& state) {
  App::Reset();
  for (int i = 0; i < 2000; ++i) CreateObject("o").AddComponent<Tick>();
  // An untimed first frame keeps the start-up work of 2000 new objects out of the figure.
  App::RunFrame();
  for (auto _ : state) App::RunFrame();
  App::Reset();
}
BENCHMARK(BM_FrameWith2000Updates);

}  // namespace

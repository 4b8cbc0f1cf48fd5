// The time a stage costs before its play: App::Reset, the stage scene's build (LoadSceneImmediate) and the first
// frames after it (every object's Start, the turn machine's board set-up), for stages played one after another
// the way AutoPlayRun plays them.
//   StageLoadRun [first last] [--rounds R] [--seed N] [--frames F]
// Each round loads every stage of the range once; the first round pays the process's first loads. Prints the
// median and the sum per phase over the later rounds (the first round apart), and the dearest stages.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "bench/HeadlessGame.h"
#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "play/GameScene.h"
#include "play/StagePlayBuilder.h"
#include "play/StageManager.h"

namespace {
double ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}
}  // namespace

int main(int argc, char** argv) {
  int first = 1, last = 22, rounds = 5, frames = 3;
  uint64_t seed = 1;
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else pos.push_back(a);
  }
  if (!bench::ReadStageRange(pos, first, last)) return 2;
  const std::filesystem::path data = bench::UseScratchFolder("lumoria-stageload", LUMORIA_RES_DIR, false);

  engine::BackendConfig config;
  std::unique_ptr<engine::Backend> backend = bench::OpenHeadlessGame(config);
  if (!backend) {
    std::fprintf(stderr, "cannot open the headless backend\n");
    return 1;
  }
  RegisterGameScene();
  EnsureProfile();  // as AutoPlayRun: the start-up's profile exists before the first stage

  // Per phase, CPU us of each load: [0] Reset, [1] scene build, [2] first frame, [3] the next frames.
  constexpr int kPhases = 4;
  const char* names[kPhases] = {"App::Reset", "scene build", "first frame", "next frames"};
  std::vector<double> firstRound[kPhases], later[kPhases];
  struct StageCost {
    int stage;
    double us;
  };
  std::vector<StageCost> perStage;
  for (int round = 0; round < rounds; ++round) {
    for (int n = first; n <= last; ++n) {
      double t[kPhases + 1];
      t[0] = ThreadCpuUs();
      engine::App::Reset();
      t[1] = ThreadCpuUs();
      engine::Random::SeedAll(seed);
      StageManager::StageNumber = n;
      engine::SceneManager::LoadSceneImmediate(kGameScene);
      t[2] = ThreadCpuUs();
      engine::App::RunFrame();
      t[3] = ThreadCpuUs();
      for (int f = 1; f < frames; ++f) engine::App::RunFrame();
      t[4] = ThreadCpuUs();
      for (int p = 0; p < kPhases; ++p) (round == 0 ? firstRound : later)[p].push_back(t[p + 1] - t[p]);
      if (round > 0) perStage.push_back({n, t[3] - t[0]});
    }
  }
  const int stages = last - first + 1;
  std::printf("stages %d-%d, %d rounds, seed %llu (CPU time; 'next frames' = frames 2-%d)\n", first, last, rounds,
              static_cast<unsigned long long>(seed), frames);
  std::printf("%-12s %12s %12s %14s\n", "phase", "median us", "first round", "later rounds/stage");
  double total = 0;
  for (int p = 0; p < kPhases; ++p) {
    const double per = later[p].empty() ? 0 : Sum(later[p]) / static_cast<double>(later[p].size());
    if (p < 3) total += per;
    std::printf("%-12s %12.0f %12.0f %14.0f\n", names[p], Median(later[p].empty() ? firstRound[p] : later[p]),
                Sum(firstRound[p]) / stages, per);
  }
  std::printf("reset + build + first frame: %.0f us a stage (later rounds)\n", total);
  // AutoPlayRun loads each stage once: the first round is what it pays.
  std::printf("first round per stage (reset + build + first frame, us):");
  for (int n = first; n <= last; ++n) {
    const size_t i = static_cast<size_t>(n - first);
    std::printf(" %d:%.0f", n, firstRound[0][i] + firstRound[1][i] + firstRound[2][i]);
  }
  std::printf("\n");
  if (!perStage.empty()) {
    std::vector<double> byStage(static_cast<size_t>(stages), 0);
    for (const StageCost& c : perStage) byStage[static_cast<size_t>(c.stage - first)] += c.us / (rounds - 1);
    std::printf("per stage (reset + build + first frame, us):");
    for (int n = first; n <= last; ++n) std::printf(" %d:%.0f", n, byStage[static_cast<size_t>(n - first)]);
    std::printf("\n");
  }
  engine::App::Reset();
  engine::Backend::SetCurrent(nullptr);
  backend->Close();
  std::filesystem::remove_all(data);
  return 0;
}

// Automatic play of the shipped stages 1-22 through the real stage scene, headless: the move finder's move at
// every rest until each stage is won or out of moves. Prints game seconds per wall second (and per CPU second of
// the thread), moves and frames per second, and the 99th-percentile and worst frame cost.
//   AutoPlayRun [first last] [--seed N] [--boards FILE] [--log FILE] [--worst N]
// --boards writes the board and the move at every rest, to compare runs. --worst lists the N dearest frames with
// their stage and frame number in it (frame 0 is the first frame after the stage's load).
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

#include "../tests/support/AutoPlay.h"
#include "bench/HeadlessGame.h"
#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "play/GameScene.h"
#include "play/StagePlayBuilder.h"

using Clock = std::chrono::steady_clock;

namespace {
double ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}
}  // namespace

int main(int argc, char** argv) {
  int first = 1, last = 22;
  uint64_t seed = 1;
  std::vector<std::string> pos;
  std::string boardsFile, logFile;
  int worst = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--boards" && i + 1 < argc) boardsFile = argv[++i];
    else if (a == "--log" && i + 1 < argc) logFile = argv[++i];
    else if (a == "--worst" && i + 1 < argc) worst = std::atoi(argv[++i]);
    else pos.push_back(a);
  }
  if (!bench::ReadStageRange(pos, first, last)) return 2;
  const std::filesystem::path data = bench::UseScratchFolder("lumoria-autoplay", LUMORIA_RES_DIR, false);
  if (!logFile.empty()) engine::Log::SetFile(logFile);

  engine::BackendConfig config;
  std::unique_ptr<engine::Backend> backend = bench::OpenHeadlessGame(config);
  if (!backend) {
    std::fprintf(stderr, "cannot open the headless backend\n");
    return 1;
  }
  RegisterGameScene();
  // The profile and the language the game's start-up makes before any stage. A fresh scratch profile would
  // otherwise store its first language, a synced file write, inside the first stage's load and the timing.
  EnsureProfile();

  // Wall time of every frame, and the thread's own CPU time of one frame in kCpuSample (of every frame with
  // --worst): on a shared machine the wall time of a frame also holds the time the thread was not running at
  // all. The CPU clock is a system call, dear next to a frame of some tens of microseconds, so it is sampled;
  // the wall clock is read without one. An odd stride, so the samples do not follow the 32-frame pattern of
  // fixed steps (50 steps in 64 frames); some thousand samples a run (two clock calls of ~1 us each) keep the
  // percentiles and stay out of the wall time being measured.
  constexpr int kCpuSample = 29;
  const int cpuEvery = worst > 0 ? 1 : kCpuSample;
  std::vector<double> frameUs, frameCpuUs;
  frameUs.reserve(1 << 18);
  frameCpuUs.reserve(1 << 18);
  struct Where {
    int stage, frame;
  };
  std::vector<Where> frameWhere;
  int stageNow = 0, frameInStage = 0, frameCount = 0;
  bool cpuFrame = false;
  Clock::time_point frameStart;
  double frameCpuStart = 0;
  autoplay::Options o;
  o.beforeFrame = [&] {
    cpuFrame = frameCount++ % cpuEvery == 0;
    if (cpuFrame) frameCpuStart = ThreadCpuUs();
    frameStart = Clock::now();
  };
  o.afterFrame = [&] {
    frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count());
    if (cpuFrame) frameCpuUs.push_back(ThreadCpuUs() - frameCpuStart);
    if (worst > 0) frameWhere.push_back({stageNow, frameInStage++});
  };

  FILE* boards = boardsFile.empty() ? nullptr : std::fopen(boardsFile.c_str(), "w");
  if (boards)
    o.onRest = [&](int move, const std::string& board) {
      std::fprintf(boards, "stage %d move %d game stream %llx\n%s", stageNow, move,
                   static_cast<unsigned long long>(engine::Random::Game().state()), board.c_str());
    };
  int moves = 0, frames = 0, won = 0, stuck = 0;
  double gameSeconds = 0;
  const Clock::time_point start = Clock::now();
  const double cpuStart = ThreadCpuUs();
  std::vector<int> order;
  for (int n = first; n <= last; ++n) order.push_back(n);
  for (int n : order) {
    stageNow = n;
    frameInStage = 0;
    autoplay::Result r = autoplay::Play(n, seed, o);
    gameSeconds += r.frames * (engine::Time::kHeadlessFrameMicros / 1e6);
    moves += r.moves;
    frames += r.frames;
    won += r.won;
    stuck += r.stuck;
    std::printf("stage %2d: %3d moves, %5d frames, %s\n", n, r.moves, r.frames,
                r.won ? "won" : r.stuck ? "stuck" : "out of moves");
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = (ThreadCpuUs() - cpuStart) / 1e6;
  if (boards) std::fclose(boards);
  engine::App::Reset();
  engine::Backend::SetCurrent(nullptr);
  backend->Close();
  std::filesystem::remove_all(data);

  if (worst > 0) {
    std::vector<size_t> idx(frameUs.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    const size_t n = std::min(idx.size(), static_cast<size_t>(worst));
    std::partial_sort(idx.begin(), idx.begin() + n, idx.end(),
                      [&](size_t a, size_t b) { return frameCpuUs[a] > frameCpuUs[b]; });
    for (size_t k = 0; k < n; ++k)
      std::printf("dear frame: stage %2d frame %5d  cpu %6.0f us  wall %6.0f us\n", frameWhere[idx[k]].stage,
                  frameWhere[idx[k]].frame, frameCpuUs[idx[k]], frameUs[idx[k]]);
  }
  std::sort(frameUs.begin(), frameUs.end());
  std::sort(frameCpuUs.begin(), frameCpuUs.end());
  auto pctOf = [](const std::vector<double>& v, double p) {
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
  };
  auto pct = [&](double p) { return pctOf(frameUs, p); };
  std::printf("stages %d-%d seed %llu: %d won, %d stuck, %d moves, %d frames, %.1f game s in %.3f wall s\n", first,
              last, static_cast<unsigned long long>(seed), won, stuck, moves, frames, gameSeconds, wall);
  std::printf("game seconds per wall second: %.1f\n", gameSeconds / wall);
  std::printf("thread cpu time: %.3f s, %.1f game s per cpu s\n", cpu, gameSeconds / cpu);
  std::printf("moves per second: %.1f\n", moves / wall);
  std::printf("frames per second: %.0f\n", frames / wall);
  std::printf("frame cost: median %.0f us, p99 %.0f us, max %.0f us\n", pct(0.5), pct(0.99),
              frameUs.empty() ? 0.0 : frameUs.back());
  std::printf("frame cpu time (one frame in %d): median %.0f us, p99 %.0f us, max %.0f us\n", cpuEvery,
              pctOf(frameCpuUs, 0.5), pctOf(frameCpuUs, 0.99), frameCpuUs.empty() ? 0.0 : frameCpuUs.back());
  return 0;
}

// Automatic play of the shipped stages 1-22 through the real stage scene, headless: the move finder's move at
// every rest until each stage is won or out of moves. Prints game seconds per wall second, moves and frames per
// second, and the 99th-percentile and worst frame cost.
//   AutoPlayRun [first last] [--seed N] [--boards FILE] [--log FILE]
// --boards writes the board and the move at every rest, to compare runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../tests/support/AutoPlay.h"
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

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  int first = 1, last = 22;
  uint64_t seed = 1;
  std::vector<std::string> pos;
  std::string boardsFile, logFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--boards" && i + 1 < argc) boardsFile = argv[++i];
    else if (a == "--log" && i + 1 < argc) logFile = argv[++i];
    else pos.push_back(a);
  }
  if (pos.size() >= 2) {
    first = std::atoi(pos[0].c_str());
    last = std::atoi(pos[1].c_str());
  }
  // Saves go to a scratch folder, never the player's profile.
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("lumoria-autoplay-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  engine::Paths::SetDataDir(data.string());
  engine::Paths::SetResDir(LUMORIA_RES_DIR);
  engine::Log::SetEcho(false);
  if (!logFile.empty()) engine::Log::SetFile(logFile);

  engine::BackendConfig config;
  engine::Screen::SetSize(config.width, config.height);
  std::unique_ptr<engine::Backend> backend = engine::MakeHeadlessBackend();
  if (!backend->Open(config)) {
    std::fprintf(stderr, "cannot open the headless backend\n");
    return 1;
  }
  engine::Backend::SetCurrent(backend.get());
  engine::InputSystem::Install();
  engine::RenderSystem::Install();
  engine::UiSystem::Install();
  RegisterGameScene();

  std::vector<double> frameUs;
  frameUs.reserve(1 << 18);
  Clock::time_point frameStart;
  autoplay::Options o;
  o.beforeFrame = [&] { frameStart = Clock::now(); };
  o.afterFrame = [&] { frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count()); };

  FILE* boards = boardsFile.empty() ? nullptr : std::fopen(boardsFile.c_str(), "w");
  int stageNow = 0;
  if (boards)
    o.onRest = [&](int move, const std::string& board) {
      std::fprintf(boards, "stage %d move %d game stream %llx\n%s", stageNow, move,
                   static_cast<unsigned long long>(engine::Random::Game().state()), board.c_str());
    };
  int moves = 0, frames = 0, won = 0, stuck = 0;
  double gameSeconds = 0;
  const Clock::time_point start = Clock::now();
  std::vector<int> order;
  for (int n = first; n <= last; ++n) order.push_back(n);
  for (int n : order) {
    stageNow = n;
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
  if (boards) std::fclose(boards);
  engine::App::Reset();
  engine::Backend::SetCurrent(nullptr);
  backend->Close();
  std::filesystem::remove_all(data);

  std::sort(frameUs.begin(), frameUs.end());
  auto pct = [&](double p) {
    return frameUs.empty() ? 0.0 : frameUs[std::min(frameUs.size() - 1, static_cast<size_t>(p * frameUs.size()))];
  };
  std::printf("stages %d-%d seed %llu: %d won, %d stuck, %d moves, %d frames, %.1f game s in %.3f wall s\n", first,
              last, static_cast<unsigned long long>(seed), won, stuck, moves, frames, gameSeconds, wall);
  std::printf("game seconds per wall second: %.1f\n", gameSeconds / wall);
  std::printf("moves per second: %.1f\n", moves / wall);
  std::printf("frames per second: %.0f\n", frames / wall);
  std::printf("frame cost: median %.0f us, p99 %.0f us, max %.0f us\n", pct(0.5), pct(0.99),
              frameUs.empty() ? 0.0 : frameUs.back());
  return 0;
}

// Start-up to the first frame of stage 1, the way `lumoria --headless --stage 1` runs it (start scene, loading
// sequence, lobby, stage), with a content folder of many stage files. The folder is a copy of the shipped one
// whose MapData is filled up to the stage count with copies of the shipped stages. Every run is a fresh child
// process, so no cache survives from one run to the next; each starts with a new profile.
//   StartupRun [--stages N] [--runs R] [--detail]
// --detail prints, for the median run, the set-up time and the dearest frames with their scene.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "lobby/LoadScene.h"
#include "lobby/MainScene.h"
#include "lobby/NextStageButton.h"
#include "lobby/StartScene.h"
#include "play/GameScene.h"
#include "play/StageManager.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The shipped content with MapData/0001.json .. N.json; numbers without a file of their own get a shipped stage's
// text with their own number.
void BuildContent(const fs::path& res, int stages) {
  fs::copy(LUMORIA_RES_DIR, res, fs::copy_options::recursive);
  std::vector<std::string> shipped;
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d.json", n);
    fs::path p = res / "MapData" / name;
    if (!fs::exists(p)) break;
    shipped.push_back(ReadFile(p));
  }
  if (shipped.empty()) return;
  const std::regex number("\"stageNum\"\\s*:\\s*-?[0-9]+");
  for (int n = static_cast<int>(shipped.size()) + 1; n <= stages; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d.json", n);
    const std::string& text = shipped[static_cast<size_t>(n - 1) % shipped.size()];
    std::ofstream(res / "MapData" / name, std::ios::binary)
        << std::regex_replace(text, number, "\"stageNum\": " + std::to_string(n), std::regex_constants::format_first_only);
  }
}

struct Run {
  double ms = 0;
  int frame = 0;
  double beforeFirstFrameMs = 0;  // the set-up and the start scene's build
  struct Costly {
    int frame = -1;
    double ms = 0;
    char scene[24] = {};
  } costly[6];  // the dearest frames, dearest first
};

void Note(Run& r, int frame, double ms, const std::string& scene) {
  auto* last = std::end(r.costly) - 1;
  if (ms <= last->ms) return;
  *last = {};
  last->frame = frame;
  last->ms = ms;
  std::snprintf(last->scene, sizeof last->scene, "%s", scene.c_str());
  std::sort(std::begin(r.costly), std::end(r.costly), [](const auto& a, const auto& b) { return a.ms > b.ms; });
}

// One start-up in this (child) process: microseconds from nothing loaded to the end of stage 1's first frame.
Run StartOnce(const fs::path& res, const fs::path& data) {
  const Clock::time_point start = Clock::now();
  engine::Paths::SetResDir(res.string());
  engine::Paths::SetDataDir(data.string());
  engine::Log::SetEcho(false);
  engine::Log::SetFile((data / "lumoria.log").string());
  engine::Random::SeedAll(1);
  RegisterStartScene();
  RegisterLoadScene();
  RegisterMainScene();
  RegisterGameScene();
  engine::BackendConfig config;
  std::unique_ptr<engine::Backend> backend = bench::OpenHeadlessGame(config);
  if (!backend) return {};
  StageManager::StageNumber = 1;
  NextStageButton::startupStage = 1;
  engine::SceneManager::LoadSceneImmediate(kStartScene);
  Run r;
  r.beforeFirstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  for (int i = 0; i < 5000; ++i) {
    const bool inStage = engine::SceneManager::activeSceneName() == kGameScene && !engine::SceneManager::switchPending();
    const std::string scene = engine::SceneManager::activeSceneName();
    const Clock::time_point frameStart = Clock::now();
    engine::App::RunFrame();
    Note(r, static_cast<int>(engine::Time::frameCount()) - 1,
         std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count(), scene);
    if (inStage) {
      r.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      r.frame = static_cast<int>(engine::Time::frameCount());
      break;
    }
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int stages = StageManager::TotalStage, runs = 15;
  bool detail = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--detail") detail = true;
    else if (a == "--stages" && i + 1 < argc) stages = std::atoi(argv[++i]);
    else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  }
  const fs::path root = fs::temp_directory_path() / ("lumoria-startup-" + std::to_string(getpid()));
  const fs::path res = root / "res";
  fs::create_directories(root);
  BuildContent(res, stages);
  int files = 0;
  for (const auto& e : fs::directory_iterator(res / "MapData")) files += e.path().extension() == ".json";

  std::vector<Run> results;
  for (int k = 0; k < runs; ++k) {
    const fs::path data = root / ("data" + std::to_string(k));
    fs::create_directories(data);
    int fds[2];
    if (pipe(fds) != 0) return 1;
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      Run r = StartOnce(res, data);
      (void)!write(fds[1], &r, sizeof r);
      _exit(0);
    }
    close(fds[1]);
    Run r;
    const bool got = read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || r.frame == 0) {
      std::fprintf(stderr, "run %d: stage 1 never started (see %s)\n", k, (data / "lumoria.log").c_str());
      return 1;
    }
    results.push_back(r);
  }
  fs::remove_all(root);

  std::vector<double> ms;
  for (const Run& r : results) ms.push_back(r.ms);
  std::sort(ms.begin(), ms.end());
  if (detail) {
    const Run& median = *std::find_if(results.begin(), results.end(), [&](const Run& r) { return r.ms == ms[ms.size() / 2]; });
    std::printf("median run: %.1f ms before the first frame; dearest frames:\n", median.beforeFirstFrameMs);
    for (const auto& c : median.costly)
      if (c.frame >= 0) std::printf("  frame %4d  %-16s %7.2f ms\n", c.frame, c.scene, c.ms);
  }
  std::printf("content folder with %d stage files (MapData), %d runs\n", files, runs);
  std::printf("first frame of stage 1 at frame %d\n", results.front().frame);
  std::printf("start-up to the first frame of stage 1: median %.1f ms, min %.1f ms, max %.1f ms\n", ms[ms.size() / 2],
              ms.front(), ms.back());
  return 0;
}

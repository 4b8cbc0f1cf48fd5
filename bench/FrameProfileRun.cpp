// Where the frame's time goes, per class: plays stages like AutoPlayRun (or the editor's unattended run with
// --editor) with the engine's frame profile on, then lists each frame phase, each class's FixedUpdate / Update /
// LateUpdate / Start, and the sequences' WaitUntil checks and resumes by owner class, dearest first.
//   FrameProfileRun [first last] [--seed N] [--editor] [--top N]
// Times are wall time with a clock read around every hook, so the run is slower than AutoPlayRun; compare the
// lines with each other. Phases hold the lines below them (a pass holds its classes, a resume may hold a Start).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../tests/support/AutoPlay.h"
#include "bench/HeadlessGame.h"
#include "editor/EditorScenes.h"
#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "play/GameScene.h"
#include "play/StageManager.h"

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  int first = 1, last = 22, top = 60;
  uint64_t seed = 1;
  bool editor = false;
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--top" && i + 1 < argc) top = std::atoi(argv[++i]);
    else if (a == "--editor") editor = true;
    else pos.push_back(a);
  }
  if (!bench::ReadStageRange(pos, first, last)) return 2;
  const fs::path scratch = bench::UseScratchFolder("lumoria-frameprofile", LUMORIA_RES_DIR, true);  // the editor's reports land there

  engine::BackendConfig config;
  if (editor) {
    config.width = kEditorWindowWidth;
    config.height = kEditorWindowHeight;
  }
  std::unique_ptr<engine::Backend> backend = bench::OpenHeadlessGame(config);
  if (!backend) {
    std::fprintf(stderr, "cannot open the headless backend\n");
    return 1;
  }
  engine::FrameProfile::SetEnabled(true);
  const Clock::time_point start = Clock::now();
  if (editor) {
    RegisterEditorScenes();
    engine::Random::SeedAll(seed);
    StageManager::StageNumber = first;
    StartEditorAutoRun(kEditorScene, first, last - first + 1);
    engine::SceneManager::LoadSceneImmediate(kEditorScene);
    for (long f = 0; !engine::App::quitRequested() && f < 4'000'000; ++f) engine::App::RunFrame();
  } else {
    RegisterGameScene();
    for (int n = first; n <= last; ++n) autoplay::Play(n, seed);
  }
  const double wallNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  engine::FrameProfile::SetEnabled(false);
  const auto lines = engine::FrameProfile::Lines();
  const double frames = static_cast<double>(engine::FrameProfile::frames());
  double frameNs = 0;
  for (const auto& l : lines)
    if (l.what.rfind("phase ", 0) == 0) frameNs += static_cast<double>(l.ns);

  std::printf("%s stages %d-%d seed %llu: %.0f frames, %.3f s wall, %.3f s in frames (%.1f us a frame), "
              "%.3f s outside (scene loads, move finder)\n",
              editor ? "editor run" : "automatic play", first, last, static_cast<unsigned long long>(seed), frames,
              wallNs / 1e9, frameNs / 1e9, frames > 0 ? frameNs / frames / 1e3 : 0.0, (wallNs - frameNs) / 1e9);
  std::printf("%8s %7s %11s %9s %8s  %s\n", "% frame", "us/frm", "calls", "calls/frm", "ns/call", "what");
  int shown = 0;
  for (const auto& l : lines) {
    if (shown++ >= top) break;
    const double ns = static_cast<double>(l.ns);
    std::printf("%7.2f%% %7.2f %11lld %9.2f %8.0f  %s\n", frameNs > 0 ? 100 * ns / frameNs : 0.0,
                frames > 0 ? ns / frames / 1e3 : 0.0, static_cast<long long>(l.calls),
                frames > 0 ? static_cast<double>(l.calls) / frames : 0.0, ns / static_cast<double>(l.calls),
                l.what.c_str());
  }
  engine::App::Reset();
  engine::Backend::SetCurrent(nullptr);
  backend->Close();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(scratch);
  return 0;
}

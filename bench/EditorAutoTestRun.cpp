// The stage editor's unattended run, headless, as `lumoria --headless --scene PC_EditorScene --stage N
// --auto-test K` runs it: nine attempts per stage, each stage's report written, the editor reloaded between
// stages. Prints each stage's report line, then game seconds per wall second over the whole run.
//   EditorAutoTestRun [first last] [--seed N] [--max-frames N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "editor/EditorScenes.h"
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
#include "play/StageManager.h"

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {
// "Stage : 3 ... StageClearCount : 9 ... StageFailCount : 0" folded onto one line.
std::string Summary(const fs::path& report) {
  std::ifstream in(report);
  if (!in) return "no report";
  std::string line, out;
  while (std::getline(in, line))
    if (!line.empty()) out += (out.empty() ? "" : ", ") + line;
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  int first = 1, last = 22;
  uint64_t seed = 1;
  long maxFrames = 4'000'000;
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--max-frames" && i + 1 < argc) maxFrames = std::strtol(argv[++i], nullptr, 10);
    else pos.push_back(a);
  }
  if (!bench::ReadStageRange(pos, first, last)) return 2;
  // The reports go to the working directory and the profile to the data folder: both scratch.
  const fs::path scratch = bench::UseScratchFolder("lumoria-editor-autotest", LUMORIA_RES_DIR, true);
  engine::Random::SeedAll(seed);

  engine::BackendConfig config;
  config.width = kEditorWindowWidth;
  config.height = kEditorWindowHeight;
  std::unique_ptr<engine::Backend> backend = bench::OpenHeadlessGame(config);
  if (!backend) {
    std::fprintf(stderr, "cannot open the headless backend\n");
    return 1;
  }
  RegisterEditorScenes();

  StageManager::StageNumber = first;
  StartEditorAutoRun(kEditorScene, first, last - first + 1);
  const Clock::time_point start = Clock::now();
  engine::SceneManager::LoadSceneImmediate(kEditorScene);
  long frames = 0;
  while (!engine::App::quitRequested() && frames < maxFrames) {
    engine::App::RunFrame();
    ++frames;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const bool ok = frames < maxFrames && EditorAutoRunSucceeded();
  engine::App::Reset();
  engine::Backend::SetCurrent(nullptr);
  backend->Close();

  for (int n = first; n <= last; ++n)
    std::printf("%s\n", Summary(scratch / ("TestStage " + std::to_string(n) + ".json")).c_str());
  const double gameSeconds = frames * (engine::Time::kHeadlessFrameMicros / 1e6);
  std::printf("stages %d-%d seed %llu: %ld frames, %.1f game s in %.3f wall s%s\n", first, last,
              static_cast<unsigned long long>(seed), frames, gameSeconds, wall,
              ok ? "" : frames >= maxFrames ? " (cut short: frame limit)" : " (the run failed)");
  std::printf("game seconds per wall second: %.1f\n", gameSeconds / wall);
  std::printf("frames per second: %.0f\n", frames / wall);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(scratch);
  return ok ? 0 : 1;
}

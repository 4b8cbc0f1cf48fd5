// Scrolling the lobby's world map from stage 1 to stage 1,100: the slowest frame and the pools' sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/PlayerData.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "lobby/DynamicWorldMap.h"
#include "lobby/WorldMapUi.h"

using namespace engine;

namespace {

DynamicWorldMap& BuildLobbyMap() {
  Log::SetEcho(false);
  App::Reset();
  Paths::SetResDir(LUMORIA_RES_DIR);
  std::string data = (std::filesystem::temp_directory_path() / "lumoria-worldmap-bench").string();
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  Paths::SetDataDir(data);
  Prefs::Reload();
  EncryptedPlayerPrefs::Reset();
  CreateObject("PlayerData").AddComponent<PlayerData>();
  ui::UiSystem::Install();
  GameObject& root = CreateUiObject("Lobby");
  root.AddComponent<ui::Canvas>();
  auto& scaler = root.AddComponent<ui::CanvasScaler>();
  scaler.SetUiScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  scaler.SetMatchWidthOrHeight(0);
  DynamicWorldMap& map = WorldMapUi::Build(root);
  App::RunFrame();
  return map;
}

// The thread's own CPU time: the machine's other work does not count against a frame.
struct Clock {
  using time_point = double;
  static double now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
  }
};
double Ms(double a, double b) { return b - a; }

// Steps of `speed` interface units a frame (a slow drag to a hard fling), up to the page of stage 1,100.
void BM_ScrollStage1To1100(benchmark::State& state) {
  const float speed = float(state.range(0));
  double slowest = 0, total = 0, slowestDraw = 0;
  int frames = 0, over2ms = 0;
  size_t buttons = 0, decos = 0, clouds = 0;
  for (auto _ : state) {
    DynamicWorldMap& map = BuildLobbyMap();
    // The frame's logic ends once the layout phase has sent the scroll notices (the map recycles there);
    // drawing the list afterwards is the renderer's.
    Clock::time_point laidOut, drawn;
    App::AddPhaseHook(Phase::UiLayout, [&] { laidOut = Clock::now(); });
    App::AddPhaseHook(Phase::Draw, [&] { drawn = Clock::now(); });
    const float end = -(WorldMapUi::kPageHeight * 54 + 1000);  // page 54 with stage 1,100 in view
    Transform& content = map.viewPort->transform();
    for (float y = 0; y > end; y -= speed) {
      content.SetLocalPosition({0, y, 0});
      auto t0 = Clock::now();
      App::RunFrame();
      double ms = Ms(t0, laidOut);
      slowestDraw = std::max(slowestDraw, Ms(laidOut, drawn));
      slowest = std::max(slowest, ms);
      total += ms;
      over2ms += ms > 2.0;
      ++frames;
      buttons = std::max(buttons, map.DynamicMapStageObject.size());
      decos = std::max(decos, map.DynamicMapDecoObject.size());
      clouds = std::max(clouds, map.DynamicCloudObject.size());
    }
    App::Reset();
  }
  state.counters["frames"] = frames;
  state.counters["slowest_logic_ms"] = slowest;
  state.counters["slowest_draw_ms"] = slowestDraw;
  state.counters["mean_logic_ms"] = frames ? total / frames : 0;
  state.counters["frames_over_2ms"] = over2ms;
  state.counters["pool_buttons"] = double(buttons);
  state.counters["pool_decorations"] = double(decos);
  state.counters["pool_clouds"] = double(clouds);
}
BENCHMARK(BM_ScrollStage1To1100)->Arg(60)->Arg(400)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

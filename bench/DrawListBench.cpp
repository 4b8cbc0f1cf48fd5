// Cost of drawing a full board: building the sorted, mask-clipped draw list, and painting it in software.
#include <benchmark/benchmark.h>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

using namespace engine;

namespace {
// 81 tiles, 81 masked pieces, a mask and a line of text: what a stage shows at rest.
void BuildBoard() {
  // Both benchmarks call this, so the reset keeps one run's objects from adding to the next one's
  // list.
  App::Reset();
  Log::SetEcho(false);
  GameObject& camGo = CreateObject("Main Camera");
  camGo.transform().SetPosition({0, 0, -10});
  camGo.AddComponent<Camera>().SetOrthographicSize(6.4f);
  GameObject& mask = CreateObject("Mask");
  // Nine cells of 0.8 make 7.2, so the mask covers the grid exactly.
  mask.AddComponent<SpriteMask>().SetSize({7.2f, 7.2f});
  const char* pieces[] = {"Blocks/NORMAL_RED", "Blocks/NORMAL_BLUE", "Blocks/NORMAL_GREEN", "Obstacles/BOX_1"};
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      // Centres the grid on the origin and turns y over: cell (0, 0) lands at (-3.2, 3.2) and cell
      // (8, 8) at (3.2, -3.2).
      Vector3 p{(x - 4) * 0.8f, (4 - y) * 0.8f, 0};
      GameObject& tile = CreateObject("Tile");
      tile.transform().SetPosition(p);
      auto& t = tile.AddComponent<SpriteRenderer>();
      t.SetSprite(Resources::LoadSprite("Board/Tile_0"));
      t.SetSortingOrder(100);
      GameObject& piece = CreateObject("Piece");
      piece.transform().SetPosition(p);
      auto& s = piece.AddComponent<SpriteRenderer>();
      s.SetSprite(Resources::LoadSprite(pieces[(x + y) % 4]));
      // Sprites repeat every four cells and orders every three, so one sprite appears under
      // several orders: x + y = 3 is a box at 400, x + y = 7 a box at 401. All stay above the
      // tiles' 100.
      s.SetSortingOrder(400 + (x + y) % 3);
      s.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    }
  GameObject& text = CreateObject("Score");
  text.transform().SetPosition({0, 5, 0});
  auto& w = text.AddComponent<WorldText>();
  w.SetText("12345");
  w.SetOutlineWidth(0.05f);
}
}  // namespace

static void BM_BuildBoardDrawList(benchmark::State& state) {
  BuildBoard();
  for (auto _ : state) {
    // The board does not change between iterations, yet the whole list is built anew each time,
    // and freeing the previous one is part of the time.
    DrawList list = RenderSystem::Build();
    benchmark::DoNotOptimize(list.items.data());
  }
  App::Reset();
}
BENCHMARK(BM_BuildBoardDrawList)->Unit(benchmark::kMicrosecond);

static void BM_PaintBoardInSoftware(benchmark::State& state) {
  BuildBoard();
  // Built once before the loop, so the timing covers painting alone.
  DrawList list = RenderSystem::Build();
  for (auto _ : state) benchmark::DoNotOptimize(SdlPainter::PaintOffscreen(list));
  App::Reset();
}
BENCHMARK(BM_PaintBoardInSoftware)->Unit(benchmark::kMillisecond);

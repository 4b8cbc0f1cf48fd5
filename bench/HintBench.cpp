// The move finder on a full 9x9 board, and two colour bombs combined from the swap to the last wave.
#include <benchmark/benchmark.h>

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "tests/support/BoardText.h"

namespace {
// (x + 2y) mod 4 has no move at all, so the finder visits every block in every direction and returns null;
// the six-colour variant is a typical board with a few moves.
std::string FullBoard(int colourCount, int shift, std::string at44 = "") {
  const char* colours = "rygbpo";
  std::string text;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x)
      text += "." + (x == 4 && y == 4 && !at44.empty() ? at44 : std::string(1, colours[(x + shift * y) % colourCount])) + " ";
    text += "\n";
  }
  return text;
}

void HintOn(benchmark::State& state, const std::string& text) {
  engine::Log::SetEcho(false);
  engine::App::Reset();
  BoardText board(text, {.loadSprites = false});
  bool found = false;
  for (auto _ : state) {
    auto hint = board.blocks().HintCheck();
    found = hint != nullptr;
    benchmark::DoNotOptimize(hint);
  }
  state.counters["found"] = found;
  engine::App::Reset();
}

void BM_HintCheckFull9x9NoMove(benchmark::State& state) { HintOn(state, FullBoard(4, 2)); }
void BM_HintCheckFull9x9WithMoves(benchmark::State& state) {
  // One yellow on (4,4) gives three plain moves onto (3,4).
  HintOn(state, FullBoard(4, 2, "y"));
}

void BM_TwoColourBombsSwapToSettled(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const std::string text = FullBoard(6, 1, "COLOR_BOMB");
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::App::Reset();
    BoardText board(text, {.loadSprites = false});
    GameBlock* second = board.Place(5, 4, "COLOR_BOMB");
    BlockManager& bm = board.blocks();
    bm.firstBlock = board.Block(4, 4);
    bm.secondBlock = second;
    state.ResumeTiming();
    if (!bm.IsCombineBlocks() || bm.combine != ECombine::RAINBOW_RAINBOW) state.SkipWithError("no double colour bomb");
    bm.ActiveCombine();
    int n = 0;
    while ((board.tiles().IsBombing() || AnimationManager::RainbowCount.value() > 0 ||
            AnimationManager::AnimCount.value() > 0) &&
           n < 2000) {
      engine::App::RunFrame();
      ++n;
    }
    board.tiles().ClearBombCondition();
    frames = n;
  }
  state.counters["frames"] = frames;
  engine::App::Reset();
}
}  // namespace

BENCHMARK(BM_HintCheckFull9x9NoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintCheckFull9x9WithMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoColourBombsSwapToSettled)->Unit(benchmark::kMicrosecond);

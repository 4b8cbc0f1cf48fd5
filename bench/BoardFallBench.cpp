// The fall: 81 pieces of a 9x9 board each fall nine cells and land, frame by frame (headless, 1/64 s).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "tests/support/BoardText.h"

namespace {
// Times a fall through frames, from the first Drop until no block reports drop movement. The text
// has nine rows of pieces above nine empty ones, so each piece has nine free cells below its block
// of rows.
std::string TallBoard() {
  std::string text;
  const char* colours = "rygbpo";
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 9; ++x) text += y < 9 ? std::string(".") + colours[(x + 2 * y) % 6] + " " : std::string(y == 17 ? "E " : ". ");
    text += "\n";
  }
  return text;
}

void BM_NineCellFallOf81Pieces(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const std::string text = TallBoard();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::App::Reset();
    BoardText board(text, {.loadSprites = false});
    state.ResumeTiming();
    for (int x = 0; x < 9; ++x) {
      // Bottom row first: the tile below has already given up its piece when the next one drops
      // through it. The piece at y = 8 passes 9 to 17.
      for (int y = 8; y >= 0; --y) {
        GameBlock* b = board.Block(x, y);
        board.Tile(x, y)->RemoveBlock(b);
        for (int d = 1; d <= 9; ++d) b->Drop(board.Tile(x, y + d));
      }
    }
    int n = 0;
    // The cap of 600 ends the loop even if a piece never settles.
    while (board.blocks().IsDropMoving() && n < 600) {
      engine::App::RunFrame();
      ++n;
    }
    frames = n;
  }
  state.counters["frames"] = frames;
  engine::App::Reset();
}
BENCHMARK(BM_NineCellFallOf81Pieces)->Unit(benchmark::kMicrosecond);
}  // namespace

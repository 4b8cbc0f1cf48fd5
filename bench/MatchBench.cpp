// Match detection over a 9x9 board, and one whole pop-drop-refill cascade on it (headless, 1/64 s frames).
#include <benchmark/benchmark.h>

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/PieceState.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"
#include "tests/support/BoardText.h"
#include "tests/support/TurnPhases.h"

namespace {
constexpr const char* kColours = "rygbp";

// No two neighbours share a colour, unless striped: then every row is one line of nine.
std::string Board(bool striped, bool withRoads) {
  std::string text;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      char kind = withRoads && y == 0 ? 'S' : withRoads && y == 8 ? 'E' : '.';
      int c = striped ? y % 5 : (x + 2 * y) % 5;
      if (withRoads && y == 4 && x < 3) c = 0;   // the one line that starts the cascade
      text += std::string(1, kind) + kColours[c] + " ";
    }
    text += "\n";
  }
  return text;
}

void PopCheck(benchmark::State& state, bool striped) {
  engine::Log::SetEcho(false);
  engine::App::Reset();
  BoardText board(Board(striped, false), {.loadSprites = false});
  BlockManager& bm = board.blocks();
  size_t groups = 0;
  for (auto _ : state) {
    // A search that found nothing is not run again on a board that has not changed: every one here must run.
    PieceState::Changed();
    bool found = bm.PopCheck(false);
    groups = bm.popList.size();
    bm.ClearPopCondition();
    benchmark::DoNotOptimize(found);
  }
  state.counters["groups"] = static_cast<double>(groups);
  engine::App::Reset();
}
void BM_PopCheckNoMatch(benchmark::State& state) { PopCheck(state, false); }
void BM_PopCheckNineLines(benchmark::State& state) { PopCheck(state, true); }
BENCHMARK(BM_PopCheckNoMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopCheckNineLines)->Unit(benchmark::kMicrosecond);

void BM_PopDropRefillCascade(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const std::string text = Board(false, true);
  int frames = 0, combos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::App::Reset();
    auto& stage = engine::CreateObject("StageManager").AddComponent<StageManager>();
    for (int c = 0; c < 5; ++c) stage.stageInfo.AddBasicBlock(BlockInfo(EID::NORMAL, static_cast<EColor>(c), 1, 0), 1);
    BoardText board(text, {.loadSprites = false});
    board.tiles().ConnectEndToStartTile();
    TurnPhases turn(board, stage);
    turn.recordBoards = false;
    state.ResumeTiming();
    turn.StartPop();
    int n = 0;
    while (n < 3000 && !(turn.state == "WAITUSERINPUT" && n > 0)) {
      turn.Frame();
      ++n;
    }
    frames = n;
    combos = stage.ComboCount;
  }
  state.counters["frames"] = frames;
  state.counters["pop_phases"] = combos;
  engine::App::Reset();
}
BENCHMARK(BM_PopDropRefillCascade)->Unit(benchmark::kMillisecond);
}  // namespace

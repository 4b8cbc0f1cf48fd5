// The move finder on a full 9x9 board, and two colour bombs combined from the swap to the last wave.
#include <benchmark/benchmark.h>

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "blocks/PieceState.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "board/GameTile.h"
#include "board/StageBoard.h"
#include "play/StageManager.h"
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
    // A board that has not changed is answered from the kept move: every look here must be a real one.
    PieceState::Changed();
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

// Stage 1 (a plain 9x9 board with refill), two colour bombs side by side in the middle: the player's swap,
// the combination, the flood, then falls, refills and cascades until the board rests.
void BM_TwoColourBombsSwapToSettled(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::App::Reset();
    StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false});
    if (!board.Build(1)) state.SkipWithError("stage 1 did not build");
    TileManager& tm = *board.scene.tileManager;
    BlockManager& bm = *board.scene.blockManager;
    for (int x : {4, 5}) {
      GameTile* t = tm.GetTileOrNull(x, 4);
      if (GameBlock* old = t->NormalBlock()) {
        t->RemoveBlock(old);
        old->Clear();
      }
      board.scene.AddPiece(*t, EID::COLOR_BOMB, EColor::NONE, 1);
    }
    bm.IsSwapAble = true;
    board.stage->PreMoveCount = 10;
    int n = 0;
    auto frame = [&] {
      engine::App::RunFrame();
      ++n;
    };
    state.ResumeTiming();
    tm.GetTileOrNull(4, 4)->Swap(EDirection::RIGHT);
    while (!bm.IsSwapEnd() && n < 600) frame();
    if (!bm.IsCombineBlocks() || bm.combine != ECombine::RAINBOW_RAINBOW) state.SkipWithError("no double colour bomb");
    bm.ActiveCombine();
    bm.ClearSwapBlock();
    for (int wave = 0; wave < 100 && n < 20000; ++wave) {
      while ((tm.IsBombing() || AnimationManager::RainbowCount.value() > 0 || AnimationManager::AnimCount.value() > 0 ||
              !bm.IsMovingEnd()) &&
             n < 20000) {
        bm.CreateSpecialBlock();
        frame();
      }
      tm.TileBombEnd();
      bm.BombEnd();
      bm.SetNotMasterBlock();
      tm.ClearBombCondition();
      for (bool more = true; more && n < 20000;) {
        more = tm.DropCheck() || tm.IsAbleToCreateBlock();
        if (more) tm.Drop();
        if (tm.IsAbleToCreateBlock()) tm.CreateBlock();
        frame();
        bm.EndDrop();
        more = more || bm.IsDropMoving() || !bm.IsMovingEnd();
      }
      bm.ClearPopCondition();
      if (!bm.PopCheck(false)) break;
      bm.Pop();
    }
    bm.ClearPopCondition();
    frames = n;
  }
  state.counters["frames"] = frames;
  engine::App::Reset();
}
}  // namespace

BENCHMARK(BM_HintCheckFull9x9NoMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintCheckFull9x9WithMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoColourBombsSwapToSettled)->Unit(benchmark::kMicrosecond);

// A seeded headless run of random legal swaps on a shipped stage. The turn states are not built yet, so
// the least glue below drives the board through them, named after the states: every pop phase must end,
// the effect counters must return to 0, and no piece may ever stand on two cells.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"

namespace {
constexpr int kSwaps = 1000;
constexpr int kPhaseFrames = 64 * 20;   // a phase that takes longer than 20 s of game time is frozen

class Soak : public ::testing::Test {
 protected:
  void TearDown() override {
    StageManager::StageNumber = 0;
    engine::App::Reset();
  }
};

struct Driver {
  TileManager& tm;
  BlockManager& bm;
  int combines = 0, pops = 0, shuffles = 0, bombPhases = 0;

  bool Busy() const {
    return tm.IsBombing() || AnimationManager::RainbowCount.value() > 0 || AnimationManager::AnimCount.value() > 0;
  }

  // Waits while `busy` holds; false when it never ends.
  template <class F>
  bool WaitWhile(F busy) {
    for (int i = 0; i < kPhaseFrames; ++i) {
      if (!busy()) return true;
      engine::App::RunFrame();
    }
    return !busy();
  }

  static void Exchange(GameBlock* a, GameBlock* b) {
    GameTile* ta = a->Tile();
    GameTile* tb = b->Tile();
    a->SetTile(tb);
    b->SetTile(ta);
  }

  // WAITUSERINPUT: the swaps the turn logic would take (a combination or a match), by scan order.
  std::vector<std::pair<GameBlock*, GameBlock*>> LegalSwaps() {
    std::vector<std::pair<GameBlock*, GameBlock*>> out;
    for (auto& [m, ref] : tm.tileDictionary) {
      GameTile* t = ref.get();
      GameBlock* a = t ? t->NormalBlock() : nullptr;
      if (!a || !tm.IsPreViewTile(t) || !t->IsSwapAble(EDirection::NONE)) continue;
      for (EDirection d : {EDirection::RIGHT, EDirection::DOWN}) {
        GameTile* n = t->GetConnectTileOrNull(d);
        GameBlock* b = n ? n->NormalBlock() : nullptr;
        if (!b || !tm.IsPreViewTile(n) || !n->IsSwapAble(EDirection::NONE) || !t->IsSwapAble(d) ||
            !n->IsSwapAble(ReverseOf(d)))
          continue;
        Exchange(a, b);
        bm.firstBlock = a;
        bm.secondBlock = b;
        bool legal = bm.IsCombineBlocks() || bm.PopCheck(false);
        bm.ClearPopCondition();
        Exchange(b, a);
        if (legal) out.emplace_back(a, b);
      }
    }
    bm.firstBlock.Reset();
    bm.secondBlock.Reset();
    return out;
  }

  // POP exit: the phase's marks go.
  void EndPopPhase() {
    tm.TileBombEnd();
    bm.BombEnd();
    bm.SetNotMasterBlock();
    bm.ClearPopCondition();
    tm.ClearBombCondition();
  }

  // DROP: fall and refill until nothing moves.
  bool Drop() {
    for (int i = 0; i < kPhaseFrames; ++i) {
      bool more = tm.DropCheck() || tm.IsAbleToCreateBlock();
      if (more) tm.Drop();
      if (tm.IsAbleToCreateBlock()) tm.CreateBlock();
      engine::App::RunFrame();
      bm.EndDrop();
      if (!more && !bm.IsDropMoving() && bm.IsMovingEnd()) return true;
    }
    return false;
  }

  // POP, then DROP, then POP again while matches stand.
  bool Cascade() {
    for (int wave = 0; wave < 200; ++wave) {
      // POP update: queued specials are made, and the phase waits for its bombs and moving pieces.
      if (!WaitWhile([&] {
            bm.CreateSpecialBlock();
            return Busy() || !bm.IsMovingEnd();
          }))
        return false;
      EndPopPhase();
      if (!Drop()) return false;
      if (!bm.PopCheck(false)) {
        bm.ClearPopCondition();
        return true;
      }
      ++pops;
      bm.Pop();
      if (Busy()) ++bombPhases;
    }
    return false;
  }

  ::testing::AssertionResult Consistent() const {
    std::set<GameBlock*> seen;
    for (auto& [m, ref] : tm.tileDictionary) {
      GameTile* t = ref.get();
      for (auto& r : t->blocks) {
        GameBlock* b = r.get();
        if (!b) continue;
        if (!seen.insert(b).second) return ::testing::AssertionFailure() << "a piece on two cells";
        if (b->IsInPool()) return ::testing::AssertionFailure() << "a pooled piece on a cell";
        if (b->Tile() != t) return ::testing::AssertionFailure() << "a piece that thinks it is elsewhere";
      }
      if (t->bomingCount != 0) return ::testing::AssertionFailure() << "a bomb counter left above 0";
    }
    if (AnimationManager::RainbowCount.value() != 0 || AnimationManager::AnimCount.value() != 0)
      return ::testing::AssertionFailure() << "an effect counter left above 0";
    return ::testing::AssertionSuccess();
  }
};
}  // namespace

TEST_F(Soak, ThousandRandomSwapsNeverFreezeOrDoubleAPiece) {
  engine::Log::SetEcho(false);
  StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false});
  ASSERT_TRUE(board.Build(1));
  engine::Random::Game() = engine::RandomStream(20261226);
  Driver drive{*board.scene.tileManager, *board.scene.blockManager};
  drive.bm.IsSwapAble = true;
  board.stage->PreMoveCount = kSwaps + 1;   // the moves never run out here
  int played = 0;
  for (; played < kSwaps; ++played) {
    SCOPED_TRACE("swap " + std::to_string(played));
    // Specials come from matches of four and more once special creation is in; until then, and on top of
    // it, the continue offer's conversion seeds them so bombs, combinations and colour bombs all run.
    if (played % 4 == 0) {
      const EID kinds[] = {EID::HORIZONTAL, EID::VERTICAL, EID::RHOMBUS, EID::X, EID::COLOR_BOMB};
      drive.bm.SetBlockToItem(kinds[engine::Random::Range(0, 5)]);
    }
    if (!drive.bm.HintCheck()) {
      ++drive.shuffles;
      drive.tm.SetShuffleTile();
      ASSERT_TRUE(drive.WaitWhile([&] { return drive.tm.ShuffleOn; })) << "the shuffle never ended";
      ASSERT_EQ(board.stage->gameOverCount, 0);
    }
    auto swaps = drive.LegalSwaps();
    ASSERT_FALSE(swaps.empty()) << "the finder offered a move the board does not take";
    auto [a, b] = swaps[engine::Random::Range(0, static_cast<int>(swaps.size()))];
    // The player's swap, with its move; then WAITUSERINPUT decides.
    GameTile* from = a->Tile();
    const EDirection d = from->GetConnectTileOrNull(EDirection::RIGHT) == b->Tile() ? EDirection::RIGHT : EDirection::DOWN;
    from->Swap(d);
    ASSERT_EQ(drive.bm.GetFirstBlock(), a) << "the board refused a swap the finder offered";
    ASSERT_TRUE(drive.WaitWhile([&] { return !drive.bm.IsSwapEnd(); }));
    if (drive.bm.IsCombineBlocks()) {   // COMBINE
      ++drive.combines;
      drive.bm.ActiveCombine();
    } else {   // POP
      drive.bm.ClearPopCondition();
      ASSERT_TRUE(drive.bm.PopCheck(false));
      drive.bm.Pop();
    }
    drive.bm.ClearSwapBlock();
    ASSERT_TRUE(drive.Cascade()) << "a pop or drop phase never ended";
    ASSERT_TRUE(drive.Consistent());
  }
  EXPECT_EQ(played, kSwaps);
  RecordProperty("combines", drive.combines);
  RecordProperty("shuffles", drive.shuffles);
  std::printf("soak: %d swaps, %d combinations, %d cascades, %d bomb phases, %d shuffles\n", played, drive.combines,
              drive.pops, drive.bombPhases, drive.shuffles);
}

// A seeded run of 1,000 moves through the real turn machine on a shipped stage, about one in five of them a
// booster of a random kind on a random piece: every turn comes back to rest with the effect counters at 0.
// Like a quick player, it swaps as soon as the board looks still, also in the frame where a booster's blast
// has settled but its drop has not begun.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/GameTile.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "play/LogicManager.h"
#include "play/StageManager.h"
#include "play/StagePlayBuilder.h"

namespace {
constexpr int kMoves = 1000;
constexpr int kRestFrames = 64 * 30;  // a turn longer than 30 s of game time is frozen

class BoosterSoak : public ::testing::Test {
 protected:
  void TearDown() override {
    StageManager::StageNumber = 0;
    AnimationManager::ResetCounters();
    engine::App::Reset();
  }
};
}  // namespace

TEST_F(BoosterSoak, RandomMovesAndBoostersAlwaysComeBackToRest) {
  engine::Log::SetEcho(false);
  StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false});
  auto& logic = engine::CreateObject("Logic").AddComponent<LogicManager>();
  StageManager::StageNumber = 2;
  logic.Init();
  StageManager& stage = *board.stage;
  TileManager& tm = *board.scene.tileManager;
  BlockManager& bm = *board.scene.blockManager;
  AnimationManager* am = AnimationManager::GetInstance();
  ASSERT_TRUE(am);
  BuildBoosterAnimations(*am, &board.scene.root->transform(), nullptr);
  engine::Random::Game() = engine::RandomStream(20261227);

  auto atRest = [&] {
    return logic.GetStateName() == "WAITUSERINPUT" && bm.IsSwapAble && bm.SwapOkay() && !tm.ShuffleOn &&
           bm.SwapCount() == 0 && !bm.IsSwapEnd() && AnimationManager::AnimCount == 0 &&
           AnimationManager::RainbowCount == 0 && !tm.IsBombing();
  };
  auto waitForRest = [&] {
    for (int f = 0; f < kRestFrames; ++f) {
      if (atRest()) return true;
      engine::App::RunFrame();
    }
    if (atRest()) return true;
    ADD_FAILURE() << "swapAble " << bm.IsSwapAble << " okay " << bm.SwapOkay() << " shuffle " << tm.ShuffleOn
                  << " swaps " << bm.SwapCount() << " swapEnd " << bm.IsSwapEnd() << " anim "
                  << int(AnimationManager::AnimCount) << " rainbow " << int(AnimationManager::RainbowCount)
                  << " bombing " << tm.IsBombing() << " moves " << stage.PreMoveCount;
    return false;
  };
  auto keepOpen = [&] {
    for (MissionKind& m : stage.GetMissions()) m.count = 1000000;
    stage.PreMoveCount = 1000000;
  };
  ASSERT_TRUE(waitForRest()) << "the opening never came to rest";
  keepOpen();
  int boosters = 0, fired = 0, swaps = 0;
  for (int i = 0; i < kMoves; ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    keepOpen();
    const int movesBefore = stage.PreMoveCount;
    if (engine::Random::Range(0, 5) == 0) {
      ++boosters;
      int n = static_cast<int>(tm.tileDictionary.size());
      auto it = tm.tileDictionary.begin();
      std::advance(it, engine::Random::Range(0, n));
      GameTile* tile = it->second.get();
      GameBlock* piece = tile ? tile->NormalBlock() : nullptr;
      stage.SelectItem = static_cast<EUseItem>(engine::Random::Range(1, 5));
      if (piece && tm.IsPreViewTile(tile)) tm.ClickBlock(piece);
      if (stage.SelectItem == EUseItem::NONE) ++fired;
      stage.CancelItem();  // a refused tap leaves the choice; the player would cancel it
      engine::App::RunFrame();
      ASSERT_TRUE(waitForRest()) << "frozen after a booster in " << logic.GetStateName().value_or("none");
      EXPECT_EQ(stage.PreMoveCount, movesBefore) << "a booster spends no move";
    } else {
      ++swaps;
      GameTile* from = nullptr;
      EDirection dir = EDirection::RIGHT;
      if (auto hint = bm.HintCheck(); hint && hint->moveBlock) {
        from = hint->moveBlock->Tile();
        dir = hint->moveBlockDirection;
      }
      if (!from) continue;
      from->Swap(dir);
      engine::App::RunFrame();
      ASSERT_TRUE(waitForRest()) << "frozen after a swap in " << logic.GetStateName().value_or("none");
      EXPECT_LE(movesBefore - stage.PreMoveCount, 1);
    }
    ASSERT_EQ(AnimationManager::AnimCount, 0);
    ASSERT_EQ(AnimationManager::RainbowCount, 0);
  }
  std::printf("booster soak: %d moves, %d swaps, %d booster taps (%d fired)\n", kMoves, swaps, boosters, fired);
  EXPECT_GT(fired, kMoves / 10);
}

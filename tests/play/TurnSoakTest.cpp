// A seeded run of random swaps through the real turn machine on a shipped stage: every turn must come back
// to rest, with the move count spent once per counted move.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

namespace {
// Enough turns for rare chains of effects to come up, while the run stays on a single stage.
constexpr int kSwaps = 300;
constexpr int kRestFrames = 64 * 30;   // a turn that takes longer than 30 s of game time is frozen

// Puts the static StageNumber back, so that later tests do not start on a stage chosen here.
class TurnSoak : public ::testing::Test {
 protected:
  void TearDown() override {
    StageManager::StageNumber = 0;
    engine::App::Reset();
  }
};
}  // namespace

TEST_F(TurnSoak, RandomSwapsOnAShippedStageAlwaysComeBackToRest) {
  engine::Log::SetEcho(false);
  StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false});
  auto& logic = engine::CreateObject("Logic").AddComponent<LogicManager>();
  // Must be set before Init, which enters MAPSETTING and builds the tiles of this stage at once;
  // the checks below rely on that.
  StageManager::StageNumber = 1;
  logic.stateMachine().keepHistory = true;
  logic.Init();
  ASSERT_EQ(logic.GetStateName(), "MAPSETTING");
  ASSERT_FALSE(board.scene.tileManager->tileDictionary.empty());
  StageManager& stage = *board.stage;
  // Keep the stage open for the whole run.
  for (MissionKind& m : stage.GetMissions()) m.count = 1000000;
  stage.PreMoveCount = 1000000;
  // Gives the game's random stream a fixed start before the first frame is run.
  engine::Random::Game() = engine::RandomStream(20261226);
  TileManager& tm = *board.scene.tileManager;
  BlockManager& bm = *board.scene.blockManager;

  // WAITUSERINPUT also holds while a swap is moving, being taken back, or while the board is
  // reshuffled. All of these must be over, or the next swap would start in the middle of the last
  // one.
  auto atRest = [&] {
    return logic.GetStateName() == "WAITUSERINPUT" && bm.IsSwapAble && bm.SwapOkay() && !tm.ShuffleOn &&
           bm.SwapCount() == 0 && !bm.IsSwapEnd();
  };
  // Checks before each frame, so a board already at rest costs none; the check after the loop
  // still counts the result of the last frame.
  auto waitForRest = [&] {
    for (int f = 0; f < kRestFrames; ++f) {
      if (atRest()) return true;
      engine::App::RunFrame();
    }
    return atRest();
  };
  ASSERT_TRUE(waitForRest()) << "the opening never came to rest: " << logic.GetStateName().value_or("none");
  int counted = 0, reversed = 0;
  for (int i = 0; i < kSwaps; ++i) {
    SCOPED_TRACE("swap " + std::to_string(i));
    const int movesBefore = stage.PreMoveCount;
    // Mostly the hinted move, sometimes any neighbour (which may be taken back).
    GameTile* from = nullptr;
    EDirection dir = EDirection::RIGHT;
    // Range leaves out its upper bound, so three draws in four take the hint. Without a hint or a
    // mover the draw is skipped and a random neighbour is tried.
    if (auto hint = bm.HintCheck(); hint && hint->moveBlock && engine::Random::Range(0, 4) != 0) {
      from = hint->moveBlock->Tile();
      dir = hint->moveBlockDirection;
    } else {
      int n = static_cast<int>(tm.tileDictionary.size());
      auto it = tm.tileDictionary.begin();
      // The bound n is left out too, which keeps the iterator before end(). The chosen direction
      // may lead off the board; such a swap simply has to cost nothing.
      std::advance(it, engine::Random::Range(0, n));
      from = it->second.get();
      const EDirection dirs[] = {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT};
      dir = dirs[engine::Random::Range(0, 4)];
    }
    ASSERT_NE(from, nullptr);
    // Growth of the history shows that a state was entered, even if the machine is back in
    // WAITUSERINPUT by the time it is looked at.
    const size_t entered = logic.stateMachine().history.size();
    from->Swap(dir);
    // The swap gets one frame to begin; otherwise waitForRest could take the board as still at
    // rest and return at once.
    engine::App::RunFrame();
    ASSERT_TRUE(waitForRest()) << "frozen in " << logic.GetStateName().value_or("none");
    const bool turned = logic.stateMachine().history.size() > entered;
    // A counted move costs one move and runs a turn; anything else stays at rest and costs nothing.
    const int spent = movesBefore - stage.PreMoveCount;
    // Reads as: 1 spent needs a turn, 0 spent needs none, and 2 or -1 fails either way.
    EXPECT_TRUE(spent == 1 ? turned : spent == 0 && !turned) << spent;
    if (stage.PreMoveCount != movesBefore) ++counted;
    else ++reversed;
  }
  std::printf("turn soak: %d swaps, %d counted, %d not counted\n", kSwaps, counted, reversed);
  // More than 150 swaps must count, or the run would mostly have tested swaps that are taken back.
  EXPECT_GT(counted, kSwaps / 2);
}

// Every shipped stage through the real turn machine: seeded random legal swaps, each turn back at rest with
// the effect counters at 0 and every piece on exactly one cell.
namespace {
// Far fewer than the 300 above, since this run is repeated for each stage found.
constexpr int kStageSwaps = 30;

// Keeps the numbers from 1 to TotalStage that have a map file, such as 0012.json for 12, so gaps
// in the numbering give no test. It runs while tests are registered, before any fixture exists,
// and so uses nothing from a scene.
std::vector<int> ShippedStageNumbers() {
  std::vector<int> out;
  for (int n = 1; n <= StageManager::TotalStage; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.json", n);
    if (std::filesystem::is_regular_file(std::filesystem::path(LUMORIA_RES_DIR) / "MapData" / name)) out.push_back(n);
  }
  return out;
}

::testing::AssertionResult Settled(TileManager& tm) {
  // Shared by all cells, so a piece listed twice is found wherever its second place is.
  std::set<GameBlock*> seen;
  for (auto& [m, ref] : tm.tileDictionary) {
    GameTile* t = ref.get();
    if (!t) continue;
    for (auto& r : t->blocks) {
      GameBlock* b = r.get();
      if (!b) continue;
      if (!seen.insert(b).second) return ::testing::AssertionFailure() << "a piece on two cells at " << m.x << "," << m.y;
      if (b->IsInPool()) return ::testing::AssertionFailure() << "a pooled piece on " << m.x << "," << m.y;
      // The link must hold both ways: the cell lists the piece and the piece names that cell.
      if (b->Tile() != t) return ::testing::AssertionFailure() << "a piece at " << m.x << "," << m.y << " thinks it is elsewhere";
    }
  }
  // At rest nothing is playing, so a count above 0 means an effect that never reported its end and
  // could hold up later turns.
  if (AnimationManager::RainbowCount.value() != 0 || AnimationManager::AnimCount.value() != 0 ||
      BlockManager::FireworkCount != 0)
    return ::testing::AssertionFailure() << "an effect counter left above 0";
  return ::testing::AssertionSuccess();
}

class EveryStageSoak : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    StageManager::StageNumber = 0;
    engine::App::Reset();
  }
};
}  // namespace

TEST_P(EveryStageSoak, RandomLegalSwapsEndEveryTurnCleanly) {
  const int n = GetParam();
  engine::Log::SetEcho(false);
  // Seeded before the board is built, so the opening is covered too and each stage has its own
  // sequence: stage 3 uses 23757.
  engine::Random::SeedAll(static_cast<uint64_t>(n) * 7919u);
  StageBoard board = StageBoard::Create({.loadSprites = false, .withSound = false});
  auto& logic = engine::CreateObject("Logic").AddComponent<LogicManager>();
  StageManager::StageNumber = n;
  logic.Init();
  ASSERT_FALSE(board.scene.tileManager->tileDictionary.empty());
  StageManager& stage = *board.stage;
  // Goals and moves are far out of reach for 30 swaps, so neither victory nor the continue offer
  // can end the run.
  for (MissionKind& m : stage.GetMissions()) m.count = 1000000;
  stage.PreMoveCount = 1000000;
  TileManager& tm = *board.scene.tileManager;
  BlockManager& bm = *board.scene.blockManager;
  auto atRest = [&] {
    return logic.GetStateName() == "WAITUSERINPUT" && bm.IsSwapAble && bm.SwapOkay() && !tm.ShuffleOn &&
           bm.SwapCount() == 0 && !bm.IsSwapEnd();
  };
  auto waitForRest = [&] {
    for (int f = 0; f < kRestFrames; ++f) {
      if (atRest()) return true;
      engine::App::RunFrame();
    }
    return atRest();
  };
  ASSERT_TRUE(waitForRest()) << "the opening never came to rest: " << logic.GetStateName().value_or("none");
  for (int i = 0; i < kStageSwaps; ++i) {
    SCOPED_TRACE("swap " + std::to_string(i));
    // Mostly the hinted move, sometimes any neighbour (which the board may take back).
    GameTile* from = nullptr;
    EDirection dir = EDirection::RIGHT;
    if (auto hint = bm.HintCheck(); hint && hint->moveBlock && engine::Random::Range(0, 4) != 0) {
      from = hint->moveBlock->Tile();
      dir = hint->moveBlockDirection;
    } else {
      auto it = tm.tileDictionary.begin();
      std::advance(it, engine::Random::Range(0, static_cast<int>(tm.tileDictionary.size())));
      from = it->second.get();
      const EDirection dirs[] = {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT};
      dir = dirs[engine::Random::Range(0, 4)];
    }
    ASSERT_NE(from, nullptr);
    from->Swap(dir);
    engine::App::RunFrame();
    ASSERT_TRUE(waitForRest()) << "frozen in " << logic.GetStateName().value_or("none");
    // Stops at the first unsettled board, as later swaps would only build on the damage; the trace
    // names the swap.
    ASSERT_TRUE(Settled(tm));
  }
}

// Names each case after its stage, such as Stage12, so that a single stage can be picked with a
// test filter.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryStageSoak, ::testing::ValuesIn(ShippedStageNumbers()),
                         [](const ::testing::TestParamInfo<int>& i) { return "Stage" + std::to_string(i.param); });

// The turn keeps some board answers between scans (counts, marks, a search's per-cell answers) instead of
// scanning the board each time. Seeded play of stages with many kinds of pieces: after every frame the kept
// answers must agree with a full scan, and each stage must still end.
#include <gtest/gtest.h>

#include <string>

#include "blocks/BlockManager.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "engine/render/Screen.h"
#include "play/GameScene.h"
#include "play/StageManager.h"
#include "support/AutoPlay.h"

namespace {
class KeptAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(540, 960);
    RegisterGameScene();
  }
  void TearDown() override {
    engine::App::Reset();
    StageManager::StageNumber = 0;
  }
};

// Relics, jam and jail, lava, gift boxes, the bomb creator, big objects, tablets, relics of the other kinds.
TEST_F(KeptAnswers, AgreeWithAFullScanAfterEveryFrame) {
  // Every match search skipped on an unchanged board runs anyway; one that would have found otherwise is logged.
  // So is every move the finder kept: a new search that finds another move is logged too.
  engine::Log::Capture log;
  BlockManager::provePopSkip = true;
  for (int stage : {13, 22, 28, 31, 40, 42, 44, 54}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    std::string first;
    int frame = 0, bad = 0;
    autoplay::Options o;
    o.maxMoves = 12;
    o.afterFrame = [&] {
      ++frame;
      BlockManager* bm = BlockManager::GetInstance();
      const std::string diff = bm ? bm->AuditKeptAnswers() : std::string();
      if (diff.empty()) return;
      if (bad++ == 0) first = "frame " + std::to_string(frame) + ":\n" + diff;
    };
    autoplay::Result r = autoplay::Play(stage, 5, o);
    EXPECT_EQ(bad, 0) << first;
    EXPECT_GT(r.moves, 0);
    EXPECT_FALSE(r.stuck);
  }
  BlockManager::provePopSkip = false;
  EXPECT_EQ(log.Count("match search skipped"), 0);
  EXPECT_EQ(log.Count("move kept"), 0);
}
}  // namespace

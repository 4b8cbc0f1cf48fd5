// The rewarded start item: lands on the block chosen, or on another when the board changed meanwhile.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "effects/RewardAdsGetItem.h"
#include "support/BoardText.h"

namespace {

// The flying icon the stage scene keeps for the registry.
void AddFlyer(BoardText& board) {
  auto& go = engine::CreateObject("RewardAdsGetItem");
  go.AddComponent<engine::SpriteRenderer>();
  auto& flyer = go.AddComponent<RewardAdsGetItem>();
  flyer.spriteRenderer = go.GetComponent<engine::SpriteRenderer>();
  // Wired by hand because no stage scene is loaded here: AddStartItem takes its flyer from the
  // block registry, which the tests read back through the same field.
  board.blocks().rewardChangeItem = &flyer;
  go.SetActive(false);
}

int Count(BoardText& board, EID id) {
  // Walks the whole grid and skips cells that hold no block, so boards with gaps count correctly.
  int n = 0;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (GameBlock* b = board.Block(x, y); b && b->ID() == id) ++n;
  return n;
}

class StartItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::App::Reset();
  }
  void TearDown() override { engine::App::Reset(); }
};

TEST_F(StartItemTest, LandsOnItsBlockOrAFreshOneWhenThatChanged) {
  for (bool disturbed : {false, true}) {
    engine::App::Reset();
    BoardText board(R"(
      .r  .g  .b
      .y  .p  .o
      .r  .g  .b
    )");
    AddFlyer(board);
    engine::App::RunFrame();
    board.blocks().AddStartItem(3);
    RewardAdsGetItem* flyer = board.blocks().rewardChangeItem.get();
    ASSERT_NE(flyer, nullptr);
    ASSERT_TRUE(flyer->IsFlying());
    // Kept as a plain pointer so the same block can be checked after the flight, whatever the
    // flyer itself refers to by then.
    GameBlock* target = flyer->targetBlock.get();
    ASSERT_NE(target, nullptr);
    if (disturbed) target->Setting(target->Color(), EID::HORIZONTAL, 1, 0);  // it became something else meanwhile
    engine::App::RunFrames(200);
    // Exactly one bomb in either pass: on the target when it was left alone, on another plain
    // block when the target had turned into HORIZONTAL, which then has to keep its ID.
    EXPECT_EQ(Count(board, EID::COLOR_BOMB), 1) << "disturbed " << disturbed;
    EXPECT_EQ(target->ID(), disturbed ? EID::HORIZONTAL : EID::COLOR_BOMB);
    EXPECT_FALSE(flyer->gameObject().activeSelf());
  }
}

TEST_F(StartItemTest, NoPlainBlockLeftAtLandingDropsTheItem) {
  BoardText board(R"(
    .r  .BOX*2
  )");
  AddFlyer(board);
  engine::App::RunFrame();
  board.blocks().AddStartItem(0);
  RewardAdsGetItem* flyer = board.blocks().rewardChangeItem.get();
  ASSERT_TRUE(flyer && flyer->IsFlying());
  // The only other cell holds a box, so changing this block in flight takes away the last place
  // the item could land.
  flyer->targetBlock->Setting(EColor::RED, EID::HORIZONTAL, 1, 0);
  engine::App::RunFrames(200);
  EXPECT_EQ(board.Block(0, 0)->ID(), EID::HORIZONTAL) << "not laid over the special piece";
  EXPECT_FALSE(flyer->IsFlying());
}

}  // namespace

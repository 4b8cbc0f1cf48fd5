// The rewarded start item: lands on the block chosen, or on another when the board changed meanwhile.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "play/RewardAdsGetItem.h"
#include "support/BoardText.h"

namespace {

int Count(BoardText& board, EID id) {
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
    engine::App::RunFrame();
    ASSERT_TRUE(RewardAdsGetItem::AddStartItem(3));
    auto* flyer = engine::FindObjectOfType<RewardAdsGetItem>();
    ASSERT_NE(flyer, nullptr);
    GameBlock* target = flyer->targetBlock.get();
    ASSERT_NE(target, nullptr);
    if (disturbed) target->Setting(target->Color(), EID::HORIZONTAL, 1, 0);  // it became something else meanwhile
    engine::App::RunFrames(200);
    EXPECT_EQ(Count(board, EID::COLOR_BOMB), 1) << "disturbed " << disturbed;
    EXPECT_EQ(target->ID(), disturbed ? EID::HORIZONTAL : EID::COLOR_BOMB);
    EXPECT_FALSE(flyer->gameObject().activeSelf());
  }
}

TEST_F(StartItemTest, NoPlainBlockDropsTheItem) {
  BoardText board(R"(
    .HORIZONTAL/r  .BOX*2
  )");
  engine::App::RunFrame();
  EXPECT_FALSE(RewardAdsGetItem::AddStartItem(0));
  EXPECT_EQ(RewardAdsGetItem::StartItemId(2), EID::RHOMBUS);
  EXPECT_EQ(RewardAdsGetItem::StartItemId(4), EID::NONE);
}

}  // namespace

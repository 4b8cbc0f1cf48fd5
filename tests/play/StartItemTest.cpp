// Start items won during play: the icon flies from the top of the board onto a plain block, which becomes
// the item when it lands.
#include <gtest/gtest.h>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "effects/RewardAdsGetItem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "play/GameScene.h"
#include "play/LogicManager.h"
#include "play/StageManager.h"

namespace {
// Loads the game scene at stage 1 and runs it until the turn rests, so that a test starts on a
// settled board with plain blocks for the icon to land on.
class StartItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Screen::SetSize(540, 960);
    RegisterGameScene();
    StageManager::StageNumber = 1;
    engine::SceneManager::LoadSceneImmediate(kGameScene);
    LogicManager* lm = LogicManager::GetInstance();
    for (int f = 0; f < 64 * 20; ++f) {
      engine::App::RunFrame();
      // The state name alone is not enough: WAITUSERINPUT also holds during a reshuffle, when
      // IsSwapAble is false.
      if (lm && lm->GetStateName() == "WAITUSERINPUT" && BlockManager::GetInstance()->IsSwapAble) break;
    }
  }
  void TearDown() override {
    engine::App::Reset();
    // StageNumber is static, so it is put back by hand and the next test starts from 0.
    StageManager::StageNumber = 0;
  }
  static int Count(EID id) { return static_cast<int>(BlockManager::GetInstance()->GetBlocksToUseID(id).size()); }
};
}  // namespace

TEST_F(StartItemTest, TheIconFliesOntoAPlainBlockThatBecomesTheItem) {
  struct Case {
    int ranNum;
    EID item;
  };
  for (Case c : {Case{0, EID::VERTICAL}, Case{1, EID::HORIZONTAL}, Case{2, EID::RHOMBUS}, Case{3, EID::COLOR_BOMB}}) {
    BlockManager* bm = BlockManager::GetInstance();
    ASSERT_TRUE(bm && bm->rewardChangeItem);
    RewardAdsGetItem& icon = *bm->rewardChangeItem;
    // The four cases share one board, where items from earlier cases may still stand, so only the
    // difference is checked.
    const int before = Count(c.item);
    bm->AddStartItem(c.ranNum);
    ASSERT_TRUE(icon.gameObject().activeSelf()) << c.ranNum;
    GameBlock* target = icon.targetBlock.get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->ID(), EID::NORMAL);   // changed only when the icon lands
    // 24 frames are 0.375 s, early enough in the flight to catch the icon above its normal scale
    // of 1.
    engine::App::RunFrames(24);
    EXPECT_GT(icon.transform().localScale().x, 1.0f);   // swelling at the start
    // Stops once the flight is over or after 192 frames (3 s); an icon still flying then fails the
    // next checks.
    for (int f = 0; f < 64 * 3 && icon.IsFlying(); ++f) engine::App::RunFrame();
    EXPECT_FALSE(icon.gameObject().activeSelf());
    EXPECT_EQ(target->ID(), c.item) << c.ranNum;
    EXPECT_EQ(Count(c.item), before + 1);
    // The plain target had a colour, which it must lose on becoming a colour bomb.
    if (c.item == EID::COLOR_BOMB) {
      EXPECT_EQ(target->Color(), EColor::NONE);
    }
  }
}

TEST_F(StartItemTest, AnUnknownItemNumberSendsNothing) {
  BlockManager* bm = BlockManager::GetInstance();
  // 7 lies outside the numbers 0 to 3 used above.
  bm->AddStartItem(7);
  EXPECT_FALSE(bm->rewardChangeItem->gameObject().activeSelf());
  EXPECT_EQ(BlockManager::StartItemFor(-1), EID::NONE);
}

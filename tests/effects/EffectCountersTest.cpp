// The two effect counters the board waits on.
#include <gtest/gtest.h>

#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"

namespace {
// Checks the two static counters that AnimationManager keeps: lowering stops at 0 with a log line,
// a new manager clears them, and effects that cannot be shown give back what was raised for them.
// The counters outlive the scene, so they are reset both before and after each test.
class EffectCounters : public ::testing::Test {
 protected:
  void SetUp() override { AnimationManager::ResetCounters(); }
  void TearDown() override {
    engine::App::Reset();
    AnimationManager::ResetCounters();
  }
};
}  // namespace

TEST_F(EffectCounters, NeverBelowZero) {
  engine::Log::Capture log;
  --AnimationManager::AnimCount;
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  AnimationManager::RainbowCount += 2;
  // 2 - 3 would give -1; the counter stays at 0 and the log names it.
  AnimationManager::RainbowCount -= 3;
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  AnimationManager::AnimCount = -4;
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  // One line for each lowering above: the decrement, the subtraction and the assignment of -4.
  EXPECT_EQ(log.Count("kept at 0"), 3);
  EXPECT_TRUE(log.Contains("RainbowCount lowered below 0"));
}

TEST_F(EffectCounters, ANewGameSceneStartsQuiet) {
  ++AnimationManager::AnimCount;
  ++AnimationManager::RainbowCount;   // left running by the last scene
  engine::CreateObject("Effects").AddComponent<AnimationManager>();
  // No frame has run yet, so adding the component is enough to clear both.
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
}

TEST_F(EffectCounters, WithoutEffectObjectsNothingIsHeld) {
  auto& am = engine::CreateObject("Effects").AddComponent<AnimationManager>();
  engine::Log::Capture log;
  ++AnimationManager::AnimCount;   // the booster raises it just before the call; no booster object to end it
  am.ShowHammer(nullptr);
  // ShowHammer undoes the raise itself when there is nothing to animate; otherwise the count would
  // stay at 1.
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  am.ShowBomb(ECombine::BIG_RHOMBUS, EColor::NONE, nullptr);
  am.ShowBomb(EID::HORIZONTAL, EColor::RED, nullptr);
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_EQ(am.shownEffects, (std::vector<std::string>{"ShowHammer", "ShowBomb BIG_RHOMBUS NONE", "ShowBomb HORIZONTAL RED"}));
  EXPECT_EQ(am.dropStartSpeed, 5.f);
  EXPECT_EQ(am.dropAcc, 11.f);
  EXPECT_EQ(am.dropMaxSpeed, 8.f);
}

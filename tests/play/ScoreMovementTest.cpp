/*
 * Checks the floating score numbers: the colour picked for each block colour, and the life of one
 * number taken from an object pool. The second test sends a score through the stage manager, finds
 * the resulting component in the scene and steps frames by hand to watch it rise, fade and vanish.
 */
#include <gtest/gtest.h>

#include "core/DynamicObjectPool.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/WorldText.h"
#include "play/ScoreMovement.h"
#include "play/StageManager.h"

namespace {
class ScoreMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    // Setup runs before each test, so an earlier one may already have registered this name.
    if (!engine::Templates::Has("ScoreText"))
      engine::Templates::Register("ScoreText", [](engine::GameObject& root) {
        root.AddComponent<engine::WorldText>();
        root.AddComponent<ScoreMovement>();
      });
  }
  void TearDown() override { engine::App::Reset(); }
};
}  // namespace

TEST_F(ScoreMovementTest, ColoursByBlockColour) {
  struct Case {
    EColor color;
    int r, g, b;
  };
  // The cast 42 must give the same colour as NONE, the fallback.
  for (Case c : {Case{EColor::RED, 241, 162, 159}, Case{EColor::YELLOW, 255, 254, 140}, Case{EColor::GREEN, 234, 254, 143},
                 Case{EColor::BLUE, 96, 204, 231}, Case{EColor::PURPLE, 189, 70, 246}, Case{EColor::ORANGE, 232, 109, 46},
                 Case{EColor::NONE, 254, 238, 192}, Case{static_cast<EColor>(42), 254, 238, 192}}) {
    engine::Color got = ScoreMovement::ScoreColor(c.color);
    // Channels run from 0 to 1, so 241 is expected as about 0.945.
    EXPECT_NEAR(got.r * 255, c.r, 0.01) << static_cast<int>(c.color);
    EXPECT_NEAR(got.g * 255, c.g, 0.01) << static_cast<int>(c.color);
    EXPECT_NEAR(got.b * 255, c.b, 0.01) << static_cast<int>(c.color);
    EXPECT_EQ(got.a, 1);
  }
}

TEST_F(ScoreMovementTest, ANumberFromThePoolRisesFadesAndGoesAfterHalfASecond) {
  auto& managers = engine::CreateObject("Managers");
  auto& pool = managers.AddComponent<DynamicObjectPool>();
  // Index 0 of these three lists together describes one pool entry, filled in before Init.
  pool._objectPrefabs.push_back("ScoreText");
  pool._objectParents.emplace_back(&managers.transform());
  pool._amountToBuffer.push_back(1);
  pool.Init();
  auto& stage = managers.AddComponent<StageManager>();
  stage.ShowScoreText(50, {2, 3}, EColor::BLUE);
  ScoreMovement* number = engine::FindObjectOfType<ScoreMovement>();
  ASSERT_TRUE(number);
  ASSERT_TRUE(number->isMoving());
  // The raw pointer dangles once the object is destroyed; this reference then reads null, so it is
  // checked before each later use.
  engine::Ref<engine::GameObject> ref(&number->gameObject());
  EXPECT_EQ(number->text()->text(), "50");
  const float y0 = number->transform().position().y;
  engine::App::RunFrames(24);  // 0.375 s
  ASSERT_TRUE(ref.get());
  EXPECT_GT(number->transform().position().y, y0 + 0.3f);
  EXPECT_LT(number->text()->color().a, 0.5f);
  engine::App::RunFrames(12);  // 0.56 s
  EXPECT_FALSE(ref.get()) << "handed back without keeping: destroyed";
}

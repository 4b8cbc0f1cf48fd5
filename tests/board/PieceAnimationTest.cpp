// The pieces' animators: the hint's nudge and its end on "Move", a hit's wobble, and kinds whose own
// animation ends in the event the board waits for.
#include <gtest/gtest.h>

#include "blocks/Fizz.h"
#include "blocks/GameBlock.h"
#include "blocks/PieceAnimation.h"
#include "effects/AnimationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
class PieceAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::CreateObject("StageManager").AddComponent<StageManager>(); }
  void TearDown() override { engine::App::Reset(); }
  static engine::Transform& Picture(GameBlock& b) { return *b.transform().Find(PieceAnimation::kPicture); }
  static std::string State(GameBlock& b) {
    auto* a = b.gameObject().GetComponent<engine::Animator>();
    return a ? a->GetCurrentStateInfo().name : "";
  }
};
}  // namespace

TEST_F(PieceAnimationTest, TheHintNudgesAPieceUntilThePlayerMoves) {
  BoardText b(".r .g");
  GameBlock* piece = b.Block(0, 0);
  ASSERT_NE(piece, nullptr);
  ASSERT_TRUE(piece->animator) << "every piece template carries its animator";
  const float rest = PieceAnimation::kRestScale;
  piece->SetAnimTrigger("Hint");
  b.Step(16);   // a quarter second: leaning out
  EXPECT_EQ(State(*piece), "Hint");
  EXPECT_GT(Picture(*piece).localScale().x, rest * 1.05f);
  piece->SetAnimTrigger("Move");
  b.Step(6);
  EXPECT_EQ(State(*piece), "Idle");
  EXPECT_FLOAT_EQ(Picture(*piece).localScale().x, rest) << "cut off half way, the picture is put back at rest";
  // A hit wobbles the picture and ends upright.
  piece->SetAnimTrigger("Around");
  b.Step(5);
  EXPECT_NE(Picture(*piece).localEulerAngles().z, 0.f);
  b.Step(30);
  EXPECT_EQ(State(*piece), "Idle");
  EXPECT_FLOAT_EQ(Picture(*piece).localEulerAngles().z, 0.f);
  EXPECT_EQ(piece->transform().localPosition(), b.Tile(0, 0)->GetPosition()) << "the piece itself stays on its cell";
}

TEST_F(PieceAnimationTest, AFizzsBlastIsNotCutOffByLaterTriggers) {
  BoardText b(".r .FIZZ .g");
  auto* fizz = dynamic_cast<Fizz*>(b.Block(1, 0));
  ASSERT_NE(fizz, nullptr);
  fizz->SidePop(EColor::RED, EDirection::UP);
  ASSERT_EQ(AnimationManager::AnimCount, 1);
  b.Step(2);
  EXPECT_EQ(State(*fizz), "Destroy");
  fizz->SetAnimTrigger("Around");
  fizz->SetAnimTrigger("Hint");
  for (int f = 0; f < 64 && AnimationManager::AnimCount > 0; ++f) b.Step(1);
  EXPECT_EQ(AnimationManager::AnimCount, 0) << "the blast's end event came";
  EXPECT_EQ(b.Block(1, 0), nullptr);
}

// Fresh lava oozes in from the side it came from, under its neighbours, and lands on its own cell.
TEST_F(PieceAnimationTest, FreshLavaSlidesInFromTheLavaItCameFrom) {
  struct Case {
    const char* side;
    engine::Vector3 start;   // where the picture starts, from the cell (y grows up)
  };
  for (Case c : {Case{"UP", {0, -0.8f, 0}}, Case{"DOWN", {0, 0.8f, 0}}, Case{"RIGHT", {-0.8f, 0, 0}},
                 Case{"LEFT", {0.8f, 0, 0}}}) {
    SCOPED_TRACE(c.side);
    BoardText b(". .LAVA .\n. . .\n. . .");
    GameBlock* lava = b.blocks().GetBlocksToUseID(EID::LAVA).front();
    const engine::Vector3 cell = lava->transform().position();
    const int order = lava->Renderer()->sortingOrder();
    lava->SetAnimTrigger("Scale");
    lava->SetAnimBool(c.side, true);
    b.Step(1);
    ASSERT_EQ(State(*lava), std::string("Slide") + c.side);
    engine::Vector3 at = Picture(*lava).position() - cell;
    EXPECT_NEAR(at.x, c.start.x, 0.05f);
    EXPECT_NEAR(at.y, c.start.y, 0.05f);
    EXPECT_EQ(lava->Renderer()->sortingOrder(), order - 1);
    b.Step(32);   // half way
    at = Picture(*lava).position() - cell;
    EXPECT_NEAR(at.x, c.start.x / 2, 0.1f);
    EXPECT_NEAR(at.y, c.start.y / 2, 0.1f);
    b.Step(40);
    EXPECT_EQ(Picture(*lava).localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(lava->Renderer()->sortingOrder(), order);
    for (const char* side : {"UP", "DOWN", "LEFT", "RIGHT"})
      EXPECT_FALSE(lava->gameObject().GetComponent<engine::Animator>()->GetBool(side));
    engine::App::Reset();
    engine::CreateObject("StageManager").AddComponent<StageManager>();
  }
}

// Lava popped while it slides goes back to the pool with its picture half way; the piece's next use is home.
TEST_F(PieceAnimationTest, APieceClearedMidSlideIsDrawnOnItsCellWhenUsedAgain) {
  BoardText b(".LAVA . .");
  GameBlock* lava = b.Block(0, 0);
  lava->SetAnimTrigger("Scale");
  lava->SetAnimBool("LEFT", true);
  b.Step(20);
  ASSERT_NE(Picture(*lava).localPosition(), engine::Vector3(0, 0, 0));
  Picture(*lava).SetLocalEulerAngles({0, 0, 9});   // as a shake cut off would leave it
  lava->Tile()->RemoveBlock(lava);
  lava->Clear();
  b.Step(1);
  // Made again as the factory makes every piece it hands out.
  lava->Init();
  lava->Setting(EColor::NONE, EID::BOX, 1, 0);
  lava->ApplySprite();
  EXPECT_EQ(Picture(*lava).localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(Picture(*lava).localEulerAngles().z, 0.f);
  EXPECT_EQ(lava->Renderer()->sortingOrder(), static_cast<int>(lava->Property().depth));
}

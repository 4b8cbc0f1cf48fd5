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

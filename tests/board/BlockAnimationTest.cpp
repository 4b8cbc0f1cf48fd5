// The pieces' animator behaviour drops a pending "Move" trigger whenever a state is entered or left.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

using namespace engine;

TEST(BlockAnimation, MoveTriggerIsResetOnStateChanges) {
  AnimationClip idle("Idle", 1, true), hit("Hit", 0.25f, false);
  auto c = std::make_shared<AnimatorController>("Piece");
  c->AddParameter("Move", AnimatorParamType::Trigger)
      .AddParameter("Hit", AnimatorParamType::Trigger)
      .AddState("Idle", idle, 1, {"BlockAnimationControll"})
      .AddState("Hit", hit, 1, {"BlockAnimationControll"})
      .AddTransition("Idle", "Hit", {{"Hit"}})
      .AddTransition("Hit", "Idle", {}, 1);
  Animator& anim = CreateObject("Piece").AddComponent<Animator>();
  anim.SetController(c);
  anim.SetTrigger("Move");   // set before the entry state starts: entering drops it
  App::RunFrame();
  EXPECT_FALSE(anim.GetTrigger("Move"));
  anim.SetTrigger("Hit");
  App::RunFrame();
  EXPECT_EQ(anim.GetCurrentStateInfo().name, "Hit");
  anim.SetTrigger("Move");
  App::RunFrames(20);        // the clip ends and the state is left
  EXPECT_EQ(anim.GetCurrentStateInfo().name, "Idle");
  EXPECT_FALSE(anim.GetTrigger("Move"));
  App::Reset();
}

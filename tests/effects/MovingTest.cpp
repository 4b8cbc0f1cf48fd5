// The end-of-stage missile flight and the bomb overlays.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/AnimEventListener.h"
#include "effects/CameraShake.h"
#include "effects/DummyObject.h"
#include "effects/NormalRainbowControll.h"
#include "effects/ParticleManager.h"
#include "engine/anim/Animator.h"
#include "effects/Moving.h"
#include "EffectsFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// Follows a missile from start to target and checks where it is, when its sound plays and when its
// callback runs. The path is fixed at launch; a target that has moved is reached by a jump after
// the last step, and the callback follows one frame later. The other tests take the highlight of a
// dummy object and the animator state of a firing colour bomb, whose enter and exit calls are made
// by hand.
class Flight : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    start = &engine::CreateObject("Start");
    end = &engine::CreateObject("End");
    end->transform().SetPosition(Vector3(1, 2, 0));
    missile = &engine::CreateObject("Missile").AddComponent<Moving>();
  }
  GameObject *start = nullptr, *end = nullptr;
  Moving* missile = nullptr;
};
}  // namespace

TEST_F(Flight, EasesToTheTargetThenCallsBackOnce) {
  Sounds();
  int calls = 0;
  missile->StartAnim(&start->transform(), &end->transform(), [&] { ++calls; }, 0.5f);   // 32 steps
  // No frame has run, so the launch itself plays the sound. The clips must therefore be set up
  // before StartAnim.
  EXPECT_EQ(Played(), std::vector<std::string>{"RemainMoveFireworkShoot"});
  engine::App::RunFrames(16);   // half way in time: half way in space (smoothstep)
  EXPECT_NEAR(missile->transform().position().x, 0.5f, 1e-4);
  end->transform().SetPosition(Vector3(3, 2, 0));   // the target moves: reached by a final jump
  engine::App::RunFrames(16);
  EXPECT_NEAR(missile->transform().position().x, 1, 1e-5);   // the path ends where the target was
  // Frame 33 makes the jump to x 3 and frame 34 calls back, so the receiver finds the missile
  // already on the target.
  engine::App::RunFrame();
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(missile->transform().position().x, 3, 1e-5);
  engine::App::RunFrame();
  EXPECT_EQ(calls, 1);
  // Extra frames that would show a repeated callback.
  engine::App::RunFrames(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(Flight, TargetGoneInFlightStillCallsBackAndSkipIsSilent) {
  Sounds();
  auto& stage = engine::CreateObject("Stage").AddComponent<StageManager>();
  // With skip on, the launch makes no sound although the clips are there.
  stage.IsSkipOn = true;
  int calls = 0;
  missile->StartAnim(&start->transform(), &end->transform(), [&] { ++calls; }, 0.25f);
  EXPECT_TRUE(Played().empty());
  engine::App::RunFrames(4);
  // The flight takes 16 frames and the target goes after 4. With nothing left to jump to, the
  // missile keeps to its path, and the callback must still come or its receiver would wait in
  // vain.
  engine::Destroy(*end);
  engine::App::RunFrames(20);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(missile->transform().position().x, 1, 1e-5);   // stays at the end of its path
}

TEST_F(EffectsTest, DummyHighlight) {
  GameObject& go = engine::CreateObject("Dummy");
  go.transform().SetLocalScale(Vector3(2, 2, 2));
  auto& dummy = go.AddComponent<DummyObject>();
  dummy.SetHighlight(true);   // no renderer: nothing
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  // The renderer has to be assigned; adding it to the same object is not enough for the highlight
  // to find it.
  dummy.dummyRenderer = engine::Ref<engine::SpriteRenderer>(&r);
  dummy.SetHighlight(true);
  // Highlighting lifts the order from 400 to 1400 and drops the mask; switching it off restores
  // both.
  EXPECT_EQ(r.sortingOrder(), 1400);
  EXPECT_EQ(r.maskInteraction(), engine::SpriteMaskInteraction::None);
  dummy.SetHighlight(false);
  EXPECT_EQ(r.sortingOrder(), 400);
  EXPECT_EQ(r.maskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
  engine::App::RunFrame();
  // The scale of 2 set before the component was added is back to 1 once a frame has run.
  EXPECT_EQ(go.transform().localScale(), Vector3(1, 1, 1));
  engine::Ref<GameObject> ref(&go);
  dummy.Clear();
  engine::App::RunFrame();
  EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, ColourBombFiringStateShakesThenBurstsAndGoes) {
  GameObject& board = engine::CreateObject("Board");
  auto& shake = engine::CreateObject("Shake").AddComponent<CameraShake>();
  shake.ShakingObj = engine::Ref<GameObject>(&board);
  auto& pm = engine::CreateObject("Particles").AddComponent<ParticleManager>();
  GameObject& anim = engine::CreateObject("RainbowAnim");
  anim.transform().SetPosition(Vector3(1, 1, 0));
  auto& animator = anim.AddComponent<engine::Animator>();
  anim.AddComponent<AnimEventListener>();
  NormalRainbowControll state;
  // The shake is reached through the listener on the animator's own object, which is why the bare
  // object at the end only logs.
  state.OnStateEnter(animator, {});
  engine::App::RunFrame();
  EXPECT_NE(board.transform().position(), Vector3(0, 0, 0));   // a light shake runs
  state.OnStateExit(animator, {});
  // The burst is requested during the exit call itself, at the place of the animated object, which
  // is then marked for removal. No frame runs in between, so the object can still be asked for its
  // state.
  ASSERT_EQ(pm.shown.size(), 1u);
  EXPECT_EQ(pm.shown[0].id, EID::COLOR_BOMB);
  EXPECT_EQ(pm.shown[0].color, EColor::NONE);
  EXPECT_EQ(pm.shown[0].position, Vector3(1, 1, 0));
  EXPECT_TRUE(anim.isPendingDestroy());

  engine::Log::Capture log;   // an animated object without a listener: logged, nothing else
  GameObject& bare = engine::CreateObject("Bare");
  NormalRainbowControll().OnStateEnter(bare.AddComponent<engine::Animator>(), {});
  EXPECT_TRUE(log.Contains("no AnimEventListener"));
}

// The help pictures' demonstration bolt: head, burst at the end, then the tail.
#include <gtest/gtest.h>

#include "effects/AnimationLightning.h"
#include "EffectsFixture.h"
#include "engine/render/LineRenderer.h"

using engine::GameObject;
using engine::Vector3;

namespace {
class TutorialBolt : public EffectsTest {
 protected:
  AnimationLightning& Make(float speed, float particleEndTime) {
    GameObject& go = engine::CreateObject("Bolt");
    line = &go.AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    auto& bolt = go.AddComponent<AnimationLightning>();
    burst = &engine::CreateObject("Burst", &go.transform());
    burst->SetActive(false);
    bolt.Particle = engine::Ref<GameObject>(burst);
    bolt.mStartPosition = Vector3(0, 0, 0);
    bolt.mEndPosition = Vector3(1, 0, 0);
    bolt.Speed = speed;
    bolt.ParticleEndTime = particleEndTime;
    return bolt;
  }
  engine::LineRenderer* line = nullptr;
  GameObject* burst = nullptr;
};
}  // namespace

TEST_F(TutorialBolt, HeadWaitsAtTheEndUntilTheBurstTimeIsOver) {
  AnimationLightning& bolt = Make(4, 0.5f);   // the head needs 16 frames, the head phase lasts 32
  bolt.StartLightningAnimation();
  engine::App::RunFrames(15);   // one step at the end of each frame
  EXPECT_FLOAT_EQ(line->GetPosition(1).x, 15 / 16.f);
  EXPECT_FALSE(burst->activeSelf());
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(line->GetPosition(1).x, 1);
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_EQ(burst->transform().localPosition(), Vector3(1, 0, 0));
  engine::App::RunFrames(16);
  EXPECT_FLOAT_EQ(line->GetPosition(0).x, 0);   // the tail has not moved yet
  engine::App::RunFrames(16);
  EXPECT_FLOAT_EQ(line->GetPosition(0).x, 1);
  EXPECT_TRUE(bolt.gameObject().activeSelf());
  engine::App::RunFrame();
  EXPECT_FALSE(bolt.gameObject().activeSelf());
  EXPECT_FALSE(burst->activeSelf());
}

TEST_F(TutorialBolt, AnEarlyTailRunsToTheEndAndTheBoltVanishesThere) {
  AnimationLightning& bolt = Make(2, 0.25f);   // head phase 16 frames, travel 32
  bolt.StartLightningAnimation();
  engine::App::RunFrames(17);
  EXPECT_FLOAT_EQ(line->GetPosition(1).x, 0.5f);
  EXPECT_FALSE(burst->activeSelf());   // the head never arrived
  engine::App::RunFrames(40);
  EXPECT_FALSE(bolt.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(line->GetPosition(0).x, 1);
}

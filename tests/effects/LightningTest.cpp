// Colour-bomb bolts: conversion half way, exactly one end report, the bomb's own glow object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/EffectTemplates.h"
#include "effects/LightningLine.h"
#include "effects/LineRendererManager.h"
#include "EffectsFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "support/BoardText.h"

using engine::GameObject;

namespace {
// Fires bolts from a colour bomb at blocks on a one-row board and counts frames until the target
// converts and the bomb's count of running bolts is back at 0. Fire plays the bomb's part: it
// raises the count and sets up the bolt, which lowers it again when it ends, whatever became of
// its target. The last test covers the glow object instead, which comes from the pool and scrolls
// a material shared by name.
class Bolts : public EffectsTest {
 protected:
  void SetUp() override {
    // The base set-up clears the world, so it has to run before the board is built.
    EffectsTest::SetUp();
    board = std::make_unique<BoardText>(".COLOR_BOMB .r .b .g");
    EffectTemplates::Register();
    engine::App::RunFrame();   // bolts start inside a frame, from the bomb's run
    boss = board->Block(0, 0);
  }
  LightningLine& Fire(GameBlock* target) {
    GameObject* go = engine::Instantiate("Rainbow_LineRenderer_LM", &boss->transform());
    auto* bolt = go->GetComponent<LightningLine>();
    // The bolt only ever lowers this count, so the raise belongs to whoever fires it.
    ++boss->RainbowLightningCount;
    bolt->SetBossBlock(boss, target, EID::X);
    bolt->RendererSetting(&boss->transform(), &target->transform(), 0.4f);
    return *bolt;
  }
  std::unique_ptr<BoardText> board;
  // Borrowed from the board, which has to outlive it.
  GameBlock* boss = nullptr;
};
}  // namespace

TEST_F(Bolts, ConvertsHalfWayAndReportsItsEndOnce) {
  GameBlock* target = board->Block(2, 0);
  LightningLine& bolt = Fire(target);
  engine::LineRenderer* white = bolt.mLineRenderer_Child_WhiteLine.get();
  EXPECT_EQ(white->GetPosition(0).x, boss->transform().position().x);
  EXPECT_EQ(white->GetPosition(4).x, target->transform().position().x);
  int converted = 0, ended = 0;
  // Goes 28 frames past the expected end at frame 52, so a second report would drive the count to
  // -1 and fail below.
  for (int f = 1; f <= 80; ++f) {
    engine::App::RunFrame();
    if (!converted && target->ID() == EID::X) converted = f;
    if (!ended && boss->RainbowLightningCount == 0) ended = f;
  }
  // The first step ran at spawn time: t reaches 0.4 s with the 25th frame's step, the midpoint comes
  // at the next; the fade-out's width reaches 0 after 25.6 steps more.
  EXPECT_EQ(converted, 26);
  EXPECT_EQ(ended, 26 + 26);
  EXPECT_EQ(boss->RainbowLightningCount, 0);   // never reported twice
  EXPECT_TRUE(bolt.ended());
  EXPECT_FLOAT_EQ(white->startWidth(), 0);
}

TEST_F(Bolts, TargetGoneInEitherPhaseStillReportsOnce) {
  // Conversion comes at frame 26 and the end at 52, so frame 10 falls in the first phase and frame
  // 35 in the fade-out. Each round uses its own target, as the first one is left switched off.
  for (int phaseFrame : {10, 35}) {
    SCOPED_TRACE(phaseFrame);
    GameBlock* target = board->Block(phaseFrame == 10 ? 1 : 3, 0);
    EID before = target->ID();
    Fire(target);
    engine::App::RunFrames(phaseFrame);
    // Switched off, not destroyed, so its ID can still be read afterwards.
    target->gameObject().SetActive(false);
    engine::App::RunFrames(2);
    EXPECT_EQ(boss->RainbowLightningCount, 0);
    if (phaseFrame == 10) EXPECT_EQ(target->ID(), before);   // skipped the conversion
    engine::App::RunFrames(60);
    EXPECT_EQ(boss->RainbowLightningCount, 0);
  }
}

TEST_F(Bolts, EndAnimationWithoutABurstDoesNothing) {
  LightningLine& bolt = Fire(board->Block(1, 0));
  // Past the conversion but still fading, so the bolt has yet to report when EndAnimation is
  // called.
  engine::App::RunFrames(30);
  EXPECT_FALSE(bolt.ParticleObject);
  bolt.EndAnimation();
  engine::App::RunFrames(40);
  EXPECT_EQ(boss->RainbowLightningCount, 0);
}

TEST_F(Bolts, GlowScrollsSharedMaterialsAndCleansUp) {
  Sounds();
  auto mat = engine::Material::Shared("Lightning");
  auto& pool = *DynamicObjectPool::GetInstance();
  pool._objectPrefabs.push_back("RainbowAnim");
  pool._objectParents.emplace_back(nullptr);
  pool._amountToBuffer.push_back(3);
  pool.Init();   // three idle copies made ahead: they are not "used", so no sound
  engine::App::RunFrame();
  EXPECT_TRUE(Played().empty());
  // The x offset is set apart from 0 to show that scrolling changes y alone.
  mat->SetTextureOffset("_MainTex", {0.5f, 0});
  GameObject* glow = pool.GetObjectForType("RainbowAnim", true);
  auto* manager = glow->GetComponent<LineRendererManager>();
  manager->SetParentsTransform(&boss->transform());
  EXPECT_EQ(glow->transform().position(), boss->transform().position());
  std::vector<float> steps = {0};
  for (int f = 0; f < 60; ++f) {
    engine::App::RunFrame();
    float y = mat->mainTextureOffset().y;
    // Notes a value only when it changes, so the check does not depend on how many frames a step
    // lasts.
    if (std::fabs(y - steps.back()) > 1e-4f) steps.push_back(y);
  }
  EXPECT_EQ(Played(), std::vector<std::string>{"BombRainbow"});
  ASSERT_GE(steps.size(), 8u);
  // Steps of 0.167 reach 0.835; the next would be 1.002, so the scroll starts again at 0.
  const float expect[8] = {0, 0.167f, 0.334f, 0.501f, 0.668f, 0.835f, 0, 0.167f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(steps[static_cast<size_t>(i)], expect[i], 1e-4) << i;
  EXPECT_FLOAT_EQ(mat->mainTextureOffset().x, 0.5f);

  std::vector<engine::Ref<GameObject>> kids;
  for (int i = 0; i < 3; ++i) kids.emplace_back(&engine::CreateObject("Kid" + std::to_string(i), &glow->transform()));
  manager->DestroyChild();
  EXPECT_EQ(mat->mainTextureOffset(), engine::Vector2(0, 0));   // shared: left clean for the next bomb
  engine::App::RunFrame();
  // The first child is kept and the later ones are destroyed.
  EXPECT_TRUE(kids[0]);
  EXPECT_FALSE(kids[1]);
  EXPECT_FALSE(kids[2]);
}

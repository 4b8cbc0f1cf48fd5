// Board shake: offsets within a falling strength, at rest at the end, a new shake replacing the old.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/AnimationManager.h"
#include "effects/CameraShake.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "EffectsFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// Shakes a board that starts at the origin and measures after each frame how far it strays, so
// strength, length and the return to rest can be checked without knowing the offsets themselves.
// Make builds the board and the shaker and links them. It has to come first, because Offset reads
// the board through a pointer that is null until then. A frame lasts 1/64 s, and the frame after
// the last step puts the board back.
class Shake : public EffectsTest {
 protected:
  CameraShake& Make() {
    board = &engine::CreateObject("Board");
    auto& shake = engine::CreateObject("Shake").AddComponent<CameraShake>();
    shake.ShakingObj = engine::Ref<GameObject>(board);
    return shake;
  }
  // Takes the larger of the two axes, so a limit of 0.2 describes a square: an offset of (0.2,
  // 0.2) still counts as 0.2.
  float Offset() const {
    Vector3 p = board->transform().position();
    return std::max(std::fabs(p.x), std::fabs(p.y));
  }
  GameObject* board = nullptr;
};
}  // namespace

TEST_F(Shake, StrengthFallsAndTheBoardEndsAtRest) {
  CameraShake& shake = Make();
  shake.Shaking(0.5f, 0.2f);   // 32 frames of 1/64 s
  bool moved = false;
  for (int k = 1; k <= 32; ++k) {
    engine::App::RunFrame();
    // Frame 1 may use the full 0.2, frame 32 only 0.2 * 1/32 = 0.00625.
    float limit = 0.2f * (1 - (k - 1) / 32.f);
    EXPECT_LE(Offset(), limit + 1e-6f) << "frame " << k;
    moved = moved || Offset() > 0;
  }
  EXPECT_TRUE(moved);
  engine::App::RunFrame();
  EXPECT_EQ(board->transform().position(), Vector3(0, 0, 0));
}

TEST_F(Shake, AShortShakeCutsALongOneShort) {
  CameraShake& shake = Make();
  shake.Shaking(1.5f, 0.3f);
  engine::App::RunFrames(10);
  shake.Shaking(0.15f, 0.1f);   // ten steps of 1/64 s
  for (int k = 0; k < 10; ++k) {
    engine::App::RunFrame();
    EXPECT_LE(Offset(), 0.1f + 1e-6f);
  }
  engine::App::RunFrame();
  EXPECT_EQ(board->transform().position(), Vector3(0, 0, 0));
  // The first shake was due to last 96 frames and only 41 have passed after these, so a leftover
  // of it would still move the board.
  engine::App::RunFrames(20);
  EXPECT_EQ(board->transform().position(), Vector3(0, 0, 0));
}

TEST_F(Shake, ZeroTimeOnlyPutsAtRestAndNoObjectIsHarmless) {
  CameraShake& shake = Make();
  board->transform().SetPosition(Vector3(0.3f, 0.3f, 0));
  shake.Shaking(0, 1);
  // The call itself moves nothing; the reset comes with the next frame.
  EXPECT_EQ(board->transform().position(), Vector3(0.3f, 0.3f, 0));
  engine::App::RunFrame();
  EXPECT_EQ(board->transform().position(), Vector3(0, 0, 0));

  engine::Log::Capture log;
  shake.ShakingObj.reset();
  shake.Shaking(0.5f, 0.2f);
  engine::App::RunFrames(3);
  EXPECT_TRUE(log.Contains("no object to shake"));
}

TEST_F(Shake, KeyAShakesTheBoard) {
  CameraShake& shake = Make();
  (void)shake;
  engine::InputSystem::Install();
  engine::CreateObject("Effects").AddComponent<AnimationManager>();
  engine::App::RunFrame();
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::KeyDown;
  down.key = engine::Key::A;
  engine::Input::Queue(down);
  engine::App::RunFrames(2);
  EXPECT_GT(Offset(), 0);
  engine::App::RunFrames(30);   // 0.4 s later it is over
  EXPECT_EQ(board->transform().position(), Vector3(0, 0, 0));
  engine::Input::Reset();
}

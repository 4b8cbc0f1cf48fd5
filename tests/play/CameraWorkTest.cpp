/*
 * Checks how the board camera picks its size for a screen and how its timed moves end. Moves
 * advance as frames run, then call onMoveEnd and clear IsMoving. Both are static and outlive the
 * scene, so TearDown resets them for the next test.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "play/CameraWork.h"

namespace {
class CameraWorkTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::App::Reset(); }
  void TearDown() override {
    engine::App::Reset();
    engine::Screen::SetSize(540, 960);
    CameraWork::onMoveEnd = nullptr;
    CameraWork::IsMoving = false;
  }
  CameraWork& MakeCamera() {
    engine::GameObject& go = engine::CreateObject("Main Camera");
    go.SetTag("MainCamera");
    go.AddComponent<engine::Camera>();
    return go.AddComponent<CameraWork>();
  }
};
}  // namespace

TEST_F(CameraWorkTest, SizeFitsTheBoardWidthOnNarrowScreens) {
  struct Case {
    int w, h;
    float size;
  };
  // Below an aspect of 0.5622189 the size grows so that size times aspect stays 3.75: at 1080x2400
  // the aspect is 0.45 and the size about 8.33. The other screens are wider than that and keep
  // 6.67.
  for (Case c : {Case{1080, 1920, 6.67f}, Case{1080, 2400, 6.67f * 0.5622189f / 0.45f}, Case{540, 960, 6.67f},
                 Case{1536, 2048, 6.67f}}) {
    // The size is read without running a frame, so the screen must be set before the camera is
    // made.
    engine::Screen::SetSize(c.w, c.h);
    CameraWork& work = MakeCamera();
    EXPECT_NEAR(work.GetComponent<engine::Camera>()->orthographicSize(), c.size, 1e-3) << c.w << "x" << c.h;
  }
}

TEST_F(CameraWorkTest, EveryMoveEndsInItsOwnRestart) {
  CameraWork& work = MakeCamera();
  int restarts = 0;
  CameraWork::onMoveEnd = [&] { ++restarts; };
  work.Move({1, -2}, 1.0f);
  work.Move({1, -2}, 1.0f);
  EXPECT_TRUE(CameraWork::IsMoving);
  engine::App::RunFrames(32);
  EXPECT_TRUE(CameraWork::IsMoving);
  EXPECT_EQ(restarts, 0);
  // 72 frames in all, past the 64 that a 1 s move takes.
  engine::App::RunFrames(40);
  EXPECT_FALSE(CameraWork::IsMoving);
  EXPECT_EQ(restarts, 2);
  engine::Vector3 p = work.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, -2, 1e-4);
  EXPECT_NEAR(p.z, -10, 1e-4);

  work.SetPosition({3, 4});
  p = work.transform().position();
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(restarts, 2) << "a set position changes no state";
}

TEST_F(CameraWorkTest, ACameraGoneMidMoveLeavesNoMoveRunning) {
  CameraWork& work = MakeCamera();
  int restarts = 0;
  CameraWork::onMoveEnd = [&] { ++restarts; };
  work.Move({0, 5}, 1.0f);
  engine::App::RunFrames(10);
  engine::Destroy(work.gameObject());
  // The move had 54 frames left, so one that survived the camera would have ended and been counted
  // by now.
  engine::App::RunFrames(80);
  EXPECT_FALSE(CameraWork::IsMoving) << "the next stage's input wait would hang on it";
  EXPECT_EQ(restarts, 0);
}

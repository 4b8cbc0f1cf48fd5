// The "Board" viewing scene run by the game binary: a plain stage and a three-SubMap stage, drawn as built.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/backend/sdl/ImageCodec.h"
#include "support/ImageColours.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class BoardScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lumoria_board_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The window backend runs on the wall clock; timed checks take the headless one, whose frames are 1/64 s.
  std::shared_ptr<Image> Shot(int stage, int frames, bool headless = false) {
    std::string png = (dir_ / ("board" + std::to_string(stage) + "_" + std::to_string(frames) + ".png")).string();
    std::string cmd = "SDL_VIDEODRIVER=dummy " + std::string(LUMORIA_BINARY_DIR) + "/lumoria " + (headless ? "--headless " : "") + "--data-dir " +
                      (dir_ / "data").string() + " --scene Board --stage " + std::to_string(stage) + " --frames " +
                      std::to_string(frames) + " --screenshot " + png + " >" + (dir_ / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return ImageCodec::Load(png);
  }
  fs::path dir_;
};

}  // namespace

// The window is 9 cells of 60 px wide; with the camera on its target it spans y 245 to 785.
TEST_F(BoardScreenshot, PlainStageFillsTheWindowAndNothingElse) {
  auto img = Shot(3, 120);
  ASSERT_TRUE(img);
  EXPECT_GE(Colours(*img, 0, 250, 540, 780), 40u);
  EXPECT_EQ(Colours(*img, 0, 0, 540, 230), 1u);
  EXPECT_EQ(Colours(*img, 0, 800, 540, 960), 1u);
}

TEST_F(BoardScreenshot, SubMapStageEndsItsSweepOnTheFirstSubMap) {
  // Stage 20 stacks three SubMaps; the sweep starts on the last and comes up to the first by 3 s.
  auto during = Shot(20, 100, true);
  auto after = Shot(20, 230, true);
  ASSERT_TRUE(during && after);
  EXPECT_GT(Colours(*during, 0, 0, 540, 230), 1u) << "mid-sweep, cells of another SubMap show above the window";
  EXPECT_EQ(Colours(*after, 0, 0, 540, 230), 1u) << "nothing lies above the first SubMap";
  EXPECT_GE(Colours(*after, 0, 250, 540, 780), 40u);
  // Below the window the next SubMap's cells show, their pieces masked away.
  size_t below = Colours(*after, 0, 800, 540, 960);
  EXPECT_GT(below, 1u);
  EXPECT_LT(below, Colours(*after, 0, 250, 540, 410));
}

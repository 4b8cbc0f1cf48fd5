// Runs the built game binary the way a player or CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <set>
#include <string>

#include "engine/backend/sdl/ImageCodec.h"
#include "support/ImageColours.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lumoria_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Exit code of `lumoria args` with its own data folder; output goes to files in the test folder.
  int Run(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + std::string(LUMORIA_BINARY_DIR) + "/lumoria --data-dir " + (dir_ / "data").string() +
                      " " + args + " >" + (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const char* name) {
    std::ifstream in(dir_ / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

}  // namespace

TEST_F(Binary, HeadlessRunExitsCleanly) {
  EXPECT_EQ(Run("--headless --frames 120 --seed 3"), 0) << Read("err.txt");
  EXPECT_TRUE(fs::exists(dir_ / "data" / "lumoria.log"));
  // A data folder that cannot be made is said, and the run still goes on.
  std::ofstream(dir_ / "file") << "x";
  EXPECT_EQ(Run("--headless --frames 2 --data-dir " + (dir_ / "file" / "sub").string()), 0);
  EXPECT_NE(Read("err.txt").find("cannot make the data folder"), std::string::npos) << Read("err.txt");
}

// A data folder the game cannot write in is said once, on stderr, and the run plays on.
TEST_F(Binary, UnwritableDataFolderIsSaidOnceAndPlayGoesOn) {
  fs::create_directories(dir_ / "data" / "lumoria.log");  // the log file cannot be opened
  if (::geteuid() != 0) fs::permissions(dir_ / "data", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Run("--headless --frames 30"), 0) << Read("err.txt");
  fs::permissions(dir_ / "data", fs::perms::owner_all);
  std::string err = Read("err.txt");
  const std::string said = "the profile and the log cannot be written";
  size_t at = err.find(said);
  ASSERT_NE(at, std::string::npos) << err;
  EXPECT_EQ(err.find(said, at + 1), std::string::npos) << err;
}

// Without its content the game cannot play: exit 1, naming the folder and what it lacks.
TEST_F(Binary, MissingOrEmptyContentFolderExitsOne) {
  fs::create_directories(dir_ / "empty");
  fs::create_directories(dir_ / "half/MapData");
  std::ofstream(dir_ / "half/BlockData.json") << "[]";
  const std::pair<fs::path, const char*> cases[] = {
      {dir_ / "none", "does not exist"},
      {dir_ / "empty", "lacks BlockData.json, MapData/Base_Mapdata.json"},
      {dir_ / "half", "lacks MapData/Base_Mapdata.json"},
  };
  for (const auto& [res, said] : cases) {
    EXPECT_EQ(Run("--headless --frames 5 --res " + res.string()), 1) << res;
    EXPECT_NE(Read("err.txt").find(res.string() + " " + said), std::string::npos) << Read("err.txt");
  }
}

TEST_F(Binary, UnknownSwitchOrBadValueGivesUsageAndExitTwo) {
  for (const char* args : {"--bogus", "--frames", "--frames many", "--seed -x", "--headless --scene NoSuchScene"}) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_NE(Read("err.txt").find("usage: lumoria"), std::string::npos) << args;
  }
  EXPECT_EQ(Run("--help"), 0);
  for (const char* sw : {"--input-script", "--ads", "--offline", "--system-language", "--now", "click NAME"})
    EXPECT_NE(Read("out.txt").find(sw), std::string::npos) << sw;
}

TEST_F(Binary, PlatformSwitchesReachTheEngine) {
  ASSERT_EQ(Run("--headless --frames 2 --offline --system-language de_DE.UTF-8 --now 2026-03-01T09:30 "
                "--ads 'rv=2.5s:closed,never'"),
            0)
      << Read("err.txt");
  std::ifstream in(dir_ / "data" / "lumoria.log");
  std::string log{std::istreambuf_iterator<char>(in), {}};
  for (const char* line : {"network: offline", "system language German", "clock starts at 2026-03-01 09:30:00"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

  for (const char* args : {"--now 2026-02-30", "--now 2026-03-01T24:00", "--now 2026-3-1", "--now tomorrow",
                           "--now 2026-03-01T09:30:00Z", "--ads soon", "--ads rv=", "--system-language"}) {
    EXPECT_EQ(Run(std::string("--headless --frames 1 ") + args), 2) << args;
    EXPECT_NE(Read("err.txt").find("usage: lumoria"), std::string::npos) << args;
  }
}

TEST_F(Binary, ScreenshotOnTheDummyDriverShowsTheTitle) {
  std::string png = (dir_ / "out.png").string();
  ASSERT_EQ(Run("--scene Title --frames 30 --screenshot " + png, "SDL_VIDEODRIVER=dummy"), 0) << Read("err.txt");
  auto img = ImageCodec::Load(png);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 540);
  EXPECT_EQ(img->height(), 960);
  // The title sits above the middle: gold glyphs with a dark outline on the background.
  EXPECT_GE(Colours(*img, 60, 300, 480, 460), 3u);
  EXPECT_EQ(Colours(*img, 0, 900, 540, 960), 1u);  // the bottom is plain background
}

TEST_F(Binary, HeadlessScreenshotMatchesTheWindowedOne) {
  std::string a = (dir_ / "headless.png").string(), b = (dir_ / "dummy.png").string();
  ASSERT_EQ(Run("--headless --scene Title --frames 5 --screenshot " + a), 0) << Read("err.txt");
  ASSERT_EQ(Run("--scene Title --frames 5 --screenshot " + b, "SDL_VIDEODRIVER=dummy"), 0) << Read("err.txt");
  auto ia = ImageCodec::Load(a), ib = ImageCodec::Load(b);
  ASSERT_TRUE(ia && ib);
  ASSERT_EQ(ia->width(), ib->width());
  int differ = 0;
  for (int y = 0; y < ia->height(); ++y)
    for (int x = 0; x < ia->width(); ++x)
      differ += std::memcmp(ia->pixel(x, y), ib->pixel(x, y), 3) != 0;
  EXPECT_EQ(differ, 0);  // one painter, one software rasteriser
}

TEST_F(Binary, SameSeedAndScriptGiveTheSameFrame) {
  // A click on the top-left piece: sparks from the effects stream, tweens and the animated piece all in flight.
  std::ofstream(dir_ / "click.txt") << "50 down 30 690\n52 up\n";
  std::string script = " --input-script " + (dir_ / "click.txt").string();
  std::string a = (dir_ / "a.png").string(), b = (dir_ / "b.png").string();
  ASSERT_EQ(Run("--headless --scene Demo --seed 9 --frames 58 --screenshot " + a + script), 0) << Read("err.txt");
  ASSERT_EQ(Run("--headless --scene Demo --seed 9 --frames 58 --screenshot " + b + script), 0) << Read("err.txt");
  auto ia = ImageCodec::Load(a), ib = ImageCodec::Load(b);
  ASSERT_TRUE(ia && ib);
  EXPECT_EQ(std::memcmp(ia->data(), ib->data(), size_t(ia->width()) * ia->height() * 4), 0);
  // The click shows: the board around the clicked cell differs from a run without it.
  std::string c = (dir_ / "c.png").string();
  ASSERT_EQ(Run("--headless --scene Demo --seed 9 --frames 58 --screenshot " + c), 0);
  auto ic = ImageCodec::Load(c);
  int changed = 0;
  for (int y = 240; y < 340; ++y)
    for (int x = 0; x < 100; ++x) changed += std::memcmp(ia->pixel(x, y), ic->pixel(x, y), 3) != 0;
  EXPECT_GT(changed, 50);
}

TEST_F(Binary, DemoScreenshotShowsDistinctPiecesOnTheBoard) {
  std::string png = (dir_ / "demo.png").string();
  ASSERT_EQ(Run("--scene Demo --frames 120 --screenshot " + png, "SDL_VIDEODRIVER=dummy"), 0) << Read("err.txt");
  auto img = ImageCodec::Load(png);
  ASSERT_TRUE(img);
  auto bucket = [&](int x, int y) {
    const uint8_t* p = img->pixel(x, y);
    return (p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5);
  };
  // Cells are 60 px; the top row's centres sit at y 270, the first six hold the six plain colours.
  std::set<int> centres;
  for (int c = 0; c < 6; ++c) {
    int x = 30 + 60 * c, y = 270;
    centres.insert(bucket(x, y));
    EXPECT_NE(bucket(x, y), bucket(x - 27, y - 27)) << "cell " << c << " shows only its tile";
  }
  EXPECT_EQ(centres.size(), 6u);
  // The whole board is busy with art; above and below it only the background and the title.
  EXPECT_GE(Colours(*img, 0, 240, 540, 780), 40u);
  // The strip above the board holds the animated piece, the sliding ring and the glow.
  EXPECT_GE(Colours(*img, 0, 150, 540, 235), 8u);
  EXPECT_EQ(Colours(*img, 0, 800, 540, 960), 1u);
}

// The editor driven through the game binary by an input script, then the edited stage played.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/StageMapData.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/io/Json.h"
#include "support/ImageColours.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
int RunLumoria(const std::string& args, const std::string& out) {
  std::string cmd = "SDL_VIDEODRIVER=dummy " + std::string(LUMORIA_BINARY_DIR) + "/lumoria " + args + " >" + out + " 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(EditorScript, EditAndSaveAStageThenPlayIt) {
  testsupport::TempDir dir;
  fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
  const std::string stage5 = std::string(LUMORIA_TEST_FIXTURES) + "/editor/0005.json";  // the stage as the script knows it
  fs::copy_file(stage5, dir / "res/MapData/0005.json", fs::copy_options::overwrite_existing);
  const std::string script = std::string(LUMORIA_TEST_FIXTURES) + "/editor/stage5-edit.txt";
  ASSERT_EQ(RunLumoria("--headless --scene PC_EditorScene --stage 5 --res " + (dir / "res") + " --data-dir " + (dir / "data") +
                    " --input-script " + script + " --frames 140 --screenshot " + (dir / "editor.png"),
                dir / "editor.txt"),
            0);
  const std::string log = testsupport::ReadFile(dir / "editor.txt");
  EXPECT_NE(log.find("scene PC_EditorScene"), std::string::npos);
  EXPECT_NE(log.find("Saved 0005.json"), std::string::npos) << log;
  EXPECT_EQ(log.find("skipped"), std::string::npos) << "every scripted click found its object\n" << log;

  auto before = engine::ParseRecord<StageMapData>(testsupport::ReadFile(stage5), "old");
  auto after = engine::ParseRecord<StageMapData>(testsupport::ReadFile(dir / "res/MapData/0005.json"), "new");
  ASSERT_TRUE(before && after);
  // Exactly the scripted changes.
  StageMapData want = *before;
  want.moveCount = 30;
  want.tiles[4 * 9 + 0] = 31;  // VOID, falling down
  want.tiles[4 * 9 + 1] = 34;  // LADDER
  want.missions = {220002, 10166, 10003};  // as before, the big object's count, NORMAL BLUE 1
  want.object_XY = {204, 601, 505, 303, 406, 506};
  want.object_EtcID = {9, 16, 303035, 505034, 10037, 10037};    // OAK; BIG_SIDE; exit, entrance; rails order 1
  want.object_ColorHp = {602, 601, 601, 1, 102, 102};           // OAK HP 2; rails power 1 kind 2
  EXPECT_EQ(engine::WriteRecord(*after), engine::WriteRecord(want));

  // The game reads the saved stage from the same content folder. The stage's mission guide and the help
  // popup it opens are tapped away first.
  const std::string dismiss = (dir / "dismiss.txt");
  std::ofstream(dismiss) << "200 click Popup_MissionGuid\n250 click CloseTutorial\n";
  ASSERT_EQ(RunLumoria("--headless --stage 5 --res " + (dir / "res") + " --data-dir " + (dir / "data2") +
                    " --input-script " + dismiss + " --frames 300 --screenshot " + (dir / "play.png"),
                dir / "play.txt"),
            0);
  const std::string play = testsupport::ReadFile(dir / "play.txt");
  EXPECT_NE(play.find("scene GameScene"), std::string::npos) << play;
  EXPECT_EQ(play.find("base map"), std::string::npos) << play;
  auto img = engine::ImageCodec::Load(dir / "play.png");
  ASSERT_TRUE(img);
  // Cell (0, 4) is now a hole: hardly a colour, where the cell above it holds a piece.
  size_t hole = Colours(*img, 20, 487, 58, 525), above = Colours(*img, 20, 430, 58, 468);
  EXPECT_LE(hole, 3u);
  EXPECT_GE(above, 6u);
}

TEST(EditorScript, SecondSubMapWithTheRailPanelOpen) {
  testsupport::TempDir dir;
  const std::string script = std::string(LUMORIA_TEST_FIXTURES) + "/editor/stage18-rails.txt";
  fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
  fs::copy_file(std::string(LUMORIA_TEST_FIXTURES) + "/editor/0018.json", dir / "res/MapData/0018.json",
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(RunLumoria("--headless --scene PC_EditorScene --stage 18 --res " + (dir / "res") + " --data-dir " +
                           (dir / "data") + " --input-script " + script + " --frames 50 --screenshot " + (dir / "rails.png"),
                       dir / "out.txt"),
            0);
  const std::string log = testsupport::ReadFile(dir / "out.txt");
  EXPECT_EQ(log.find("skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("Order: 2"), std::string::npos) << log;
  auto img = engine::ImageCodec::Load(dir / "rails.png");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 1600);
  EXPECT_EQ(img->height(), 960);
  EXPECT_GE(Colours(*img, 800, 370, 1560, 470), 12u) << "the rail panel's kinds and order buttons";
  EXPECT_GE(Colours(*img, 1200, 720, 1560, 780), 4u) << "the mission list";
  EXPECT_GE(Colours(*img, 220, 300, 370, 380), 6u) << "the two rails on the grid";
}

TEST(EditorScript, ADragPaintsEachCellItCrossesUntilTheRelease) {
  testsupport::TempDir dir;
  fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
  fs::copy_file(std::string(LUMORIA_TEST_FIXTURES) + "/editor/0005.json", dir / "res/MapData/0005.json",
                fs::copy_options::overwrite_existing);
  const std::string script = std::string(LUMORIA_TEST_FIXTURES) + "/editor/stage5-drag.txt";
  ASSERT_EQ(RunLumoria("--headless --scene PC_EditorScene --stage 5 --res " + (dir / "res") + " --data-dir " +
                           (dir / "data") + " --input-script " + script + " --frames 45",
                       dir / "out.txt"),
            0);
  auto after = engine::ParseRecord<StageMapData>(testsupport::ReadFile(dir / "res/MapData/0005.json"), "new");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->object_XY, (std::vector<int>{4, 104, 204}));  // cells (0..2, 4); not the ones after the release
  EXPECT_EQ(after->object_EtcID, (std::vector<int>{9, 9, 9}));
}

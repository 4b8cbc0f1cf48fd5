// The editor driven through the game binary by an input script, then the edited stage played.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/StageMapData.h"
#include "core/WorldMapDecoData.h"
#include "core/WorldMapStageData.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/io/Json.h"
#include "support/ImageColours.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// In `cwd` when one is given: the layout editor saves into its working folder.
int RunLumoria(const std::string& args, const std::string& out, const std::string& cwd = "") {
  std::string cmd = (cwd.empty() ? "" : "cd " + cwd + " && ") + "SDL_VIDEODRIVER=dummy " +
                    std::string(LUMORIA_BINARY_DIR) + "/lumoria " + args + " >" + out + " 2>&1";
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

// The layout editor runs in the content folder, where it saves; the lobby reads the page from there on its next
// start. Its map differs from the shipped one's exactly where the edits are.
TEST(EditorScript, AWorldMapPageEditedAndSavedShowsOnTheMap) {
  testsupport::TempDir dir;
  fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
  const std::string script = std::string(LUMORIA_TEST_FIXTURES) + "/editor/worldmap-edit.txt";
  ASSERT_EQ(RunLumoria("--headless --scene WorldMapEditorScene --res . --data-dir " + (dir / "data") +
                           " --input-script " + script + " --frames 60",
                       dir / "editor.txt", dir / "res"),
            0);
  const std::string log = testsupport::ReadFile(dir / "editor.txt");
  EXPECT_NE(log.find("scene WorldMapEditorScene"), std::string::npos) << log;
  EXPECT_NE(log.find("Saved WorldMapDecoData/00_00.json and WorldMapStageData/00_00.json"), std::string::npos) << log;
  EXPECT_EQ(log.find("skipped"), std::string::npos) << "every scripted object was found\n" << log;

  const std::string shipped = LUMORIA_RES_DIR;
  auto decoBefore = engine::ParseRecord<WorldMapDecoData>(testsupport::ReadFile(shipped + "/WorldMapDecoData/00_00.json"), "old");
  auto decoAfter = engine::ParseRecord<WorldMapDecoData>(testsupport::ReadFile(dir / "res/WorldMapDecoData/00_00.json"), "new");
  auto stagesBefore = engine::ParseRecord<WorldMapStageData>(testsupport::ReadFile(shipped + "/WorldMapStageData/00_00.json"), "old");
  auto stagesAfter = engine::ParseRecord<WorldMapStageData>(testsupport::ReadFile(dir / "res/WorldMapStageData/00_00.json"), "new");
  ASSERT_TRUE(decoBefore && decoAfter && stagesBefore && stagesAfter);
  // 60 and 40 window px at 0.46 px a page unit: 136 + 130.4 and 516 - 86.96, truncated.
  WorldMapDecoData wantDeco = *decoBefore;
  ASSERT_EQ(wantDeco.Deco_XPositions[2], 136);
  ASSERT_EQ(wantDeco.Deco_YPositions[2], 516);
  wantDeco.Deco_XPositions[2] = 266;
  wantDeco.Deco_YPositions[2] = 429;
  EXPECT_EQ(engine::WriteRecord(*decoAfter), engine::WriteRecord(wantDeco));
  // The new button starts at the view's centre, the page's middle (0, 960), and is moved by (-100, 150) px.
  WorldMapStageData wantStages = *stagesBefore;
  wantStages.Stage_SortNumber.push_back(21);
  wantStages.Stage_XPositions.push_back(-217);
  wantStages.Stage_YPositions.push_back(1286);
  wantStages.Stage_XSizeDeltas.push_back(120);
  wantStages.Stage_YSizeDeltas.push_back(120);
  EXPECT_EQ(engine::WriteRecord(*stagesAfter), engine::WriteRecord(wantStages));

  // The lobby on a fresh profile, once on the shipped content and once on the edited copy, with one seed.
  const std::string play = dir / "lobby.txt";
  std::ofstream(play) << "60 click Play\n160 click Button_Take\n";
  for (const char* which : {"shipped", "edited"}) {
    const std::string res = std::string(which) == "shipped" ? shipped : dir / "res";
    ASSERT_EQ(RunLumoria("--headless --res " + res + " --data-dir " + (dir / which) + " --input-script " + play +
                             " --frames 500 --screenshot " + (dir / (std::string(which) + ".png")),
                         dir / (std::string(which) + ".txt")),
              0);
    EXPECT_NE(testsupport::ReadFile(dir / (std::string(which) + ".txt")).find("world map: next stage 1"), std::string::npos);
  }
  auto a = engine::ImageCodec::Load(dir / "shipped.png"), b = engine::ImageCodec::Load(dir / "edited.png");
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width(), b->width());
  ASSERT_EQ(a->height(), b->height());
  // Page units to screenshot pixels: the first page fills the 540 x 960 screen from its bottom, half size.
  auto box = [](int x, int y, int half) {
    return std::array<int, 4>{270 + x / 2 - half, 960 - y / 2 - half, 270 + x / 2 + half, 960 - y / 2 + half};
  };
  const std::array<int, 4> edits[] = {box(136, 516, 32), box(266, 430, 32), box(-217, 1286, 34)};
  auto differs = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(a->height(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(a->width(), x1); ++x)
        n += std::memcmp(a->pixel(x, y), b->pixel(x, y), 3) != 0;
    return n;
  };
  for (const auto& e : edits) EXPECT_GT(differs(e[0], e[1], e[2], e[3]), 200) << e[0] << "," << e[1];
  int elsewhere = differs(0, 0, a->width(), a->height());
  for (const auto& e : edits) elsewhere -= differs(e[0], e[1], e[2], e[3]);
  EXPECT_EQ(elsewhere, 0) << "the rest of the map is as shipped";
}

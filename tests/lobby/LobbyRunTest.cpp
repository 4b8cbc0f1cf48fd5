// The lobby in the game binary: from the intro over the map into a stage that is won, and back onto the map.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/core/App.h"
#include "engine/io/Json.h"
#include "support/StageText.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Script pixels (from the bottom left) of a cell's centre on a plain 9x9 stage: 60 px cells, the window's top at 245.
std::string Drag(int frame, int x, int y) {
  const int px = 30 + 60 * x, py = 960 - (245 + 30 + 60 * y);
  std::ostringstream s;
  s << frame << " down " << px << " " << py << "\n"
    << frame + 2 << " move " << px << " " << py + 15 << "\n"
    << frame + 4 << " move " << px << " " << py + 30 << "\n"
    << frame + 6 << " up\n";
  return s.str();
}

class LobbyRun : public testsupport::GameRunTest {
 protected:
  void SetUp() override {
    // The shipped content, with a first stage that one swap wins: three reds to collect, one move.
    fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
    StageMapData stage = StageText(PlainRows());
    stage.stageNum = 1;
    stage.moveCount = 1;
    stage.missions = {MissionCode::Encode(3, EID::NORMAL, EColor::RED)};
    AddObject(stage, {4, 4, EID::NORMAL, 0, EColor::RED, 1});
    AddObject(stage, {5, 3, EID::NORMAL, 0, EColor::RED, 1});
    AddObject(stage, {6, 3, EID::NORMAL, 0, EColor::RED, 1});
    testsupport::WriteFile(dir / "res/MapData/0001.json", engine::WriteRecord(stage));
    // This first stage is not the shipped one, so its guided tutorial goes too.
    fs::remove(dir / "res/PracticeTutorialData.json");
  }
  // A profile written as the game keeps it, on the test's data folder: progress, a few stars, today's bonus taken.
  void WriteProfile(int present) {
    PlayerData& profile = Profile();
    profile.SetPresentLevel(present);
    for (int s = 1; s <= present; ++s) profile.SetLevelStartCount(s, 1 + s % 3);
    profile.SetDailyYear(2026);
    profile.SetDailyMonth(3);
    profile.SetDailyDay(2);
    profile.SetNumLanguage(1);
    engine::App::Reset();
  }
  // A run on the fixture content, playing `script`.
  int Run(const std::string& args, const std::string& script) {
    return GameRunTest::Run("--res " + (dir / "res") + Script(script) + " " + args);
  }
};

TEST_F(LobbyRun, AWonFirstStageShowsItsStarsAndTheNextStageOnTheMap) {
  // The stage's mission guide is tapped away, then the help popup it opens is closed.
  std::string script = "60 click Play\n160 click Button_Take\n400 click StageButton_1\n620 click Popup_MissionGuid\n"
                       "680 click CloseTutorial\n" + Drag(700, 4, 4) +
                       "1200 click Home\n";
  const std::string shot = dir / "map-after-clear.png";
  ASSERT_EQ(Run("--frames 1500 --screenshot " + shot, script), 0) << Output();
  const std::string log = Log();
  EXPECT_EQ(Lines("scene "), (std::vector<std::string>{"scene StartScene", "scene LoadScene", "scene MainScene",
                                                       "scene GameScene", "scene MainScene"}))
      << log;
  EXPECT_EQ(Lines("world map: next stage "),
            (std::vector<std::string>{"world map: next stage 1", "world map: next stage 2"}));
  EXPECT_EQ(Lines("world map: the marker travels from stage "),
            std::vector<std::string>{"world map: the marker travels from stage 1"});
  for (const char* popup : {"WeeklyBonusPop", "GetCoinPopup", "PopupLoadingTutorial", "MissionClearPopup"})
    EXPECT_FALSE(Lines(std::string("popup open ") + popup).empty()) << popup;
  EXPECT_EQ(log.find("no active object of that name"), std::string::npos) << log;
  if (getenv("LUMORIA_KEEP_SHOTS")) fs::copy_file(shot, std::string(getenv("LUMORIA_KEEP_SHOTS")) + "/map-after-clear.png",
                                                  fs::copy_options::overwrite_existing);

  // The profile the game saved: stage 1 cleared with its stars.
  PlayerData& profile = Profile();
  EXPECT_EQ(profile.PresentLevel(), 1);
  EXPECT_GE(profile.GetLevelStartCount(1), 1);
  engine::App::Reset();

  // A second start on the same folder comes to the same map.
  fs::remove(dir / "data/lumoria.log");
  ASSERT_EQ(Run("--frames 200", "60 click Play\n"), 0);
  EXPECT_EQ(Lines("world map: next stage "), std::vector<std::string>{"world map: next stage 2"});
  EXPECT_TRUE(Lines("world map: the marker travels").empty()) << "the marker moves once, after the clear";
}

// Placeholder pictures are magenta; no map picture, button or entry may show one.
int Magenta(const engine::Image& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (const uint8_t* p = img.pixel(x, y); p[0] > 240 && p[1] < 20 && p[2] > 240) ++n;
  return n;
}

TEST_F(LobbyRun, MapAndThemeListShotsAtTheStartAndAtAThemeBoundary) {
  struct Shot {
    const char* name;
    int present;
    bool navigator;
  } shots[] = {{"map-stage1", 0, false}, {"map-present199", 199, false}, {"map-present200", 200, false},
               {"navigator-open", 200, true}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    fs::remove_all(dir / "data");
    WriteProfile(s.present);
    const std::string png = dir / (std::string(s.name) + ".png");
    std::string script = "60 click Play\n";
    if (s.navigator) script += "120 click WorldMapNavigatorButton\n";
    ASSERT_EQ(Run("--now 2026-03-02T10:00 --frames 200 --screenshot " + png, script), 0)
        << Output();
    EXPECT_EQ(Lines("world map: next stage "),
              std::vector<std::string>{"world map: next stage " + std::to_string(s.present + 1)});
    EXPECT_EQ(Log().find("missing sprite"), std::string::npos) << Log();
    auto img = engine::ImageCodec::Load(png);
    ASSERT_TRUE(img);
    EXPECT_EQ(Magenta(*img), 0);
    if (const char* keep = getenv("LUMORIA_KEEP_SHOTS"))
      fs::copy_file(png, std::string(keep) + "/" + s.name + ".png", fs::copy_options::overwrite_existing);
  }
}

}  // namespace

namespace {
// The two stage lists from the map: each opens over the map with the next stage in view, its thumb scrolls it to
// the last stage, its back button returns to the map, and a press on one of its stages starts that stage.
TEST_F(LobbyRun, TheStageListsOpenFromTheMapScrollAndStartTheirStages) {
  struct List {
    const char* button;
    const char* screen;
    const char* stagePrefix;
  } lists[] = {{"Button_StageGrid", "StageGridScreen", "GridStage_"}, {"Button_StageShelves", "StageShelfScreen", "ShelfStage_"}};
  for (const List& l : lists) {
    SCOPED_TRACE(l.screen);
    for (const char* shot : {"next", "end"}) {
      fs::remove_all(dir / "data");
      WriteProfile(37);
      const std::string png = dir / (std::string(l.screen) + "-" + shot + ".png");
      std::string script = "60 click Play\n120 click " + std::string(l.button) + "\n";
      // The foot of the thumb's bar, at the right edge of the screen, is the end of the list.
      if (std::string(shot) == "end") script += "160 down 521 44\n161 up\n";
      ASSERT_EQ(Run("--now 2026-03-02T10:00 --frames 200 --screenshot " + png, script), 0) << Output();
      EXPECT_EQ(Lines("lobby screen "), std::vector<std::string>{std::string("lobby screen ") + l.screen});
      EXPECT_EQ(Log().find("missing sprite"), std::string::npos) << Log();
      auto img = engine::ImageCodec::Load(png);
      ASSERT_TRUE(img);
      EXPECT_EQ(Magenta(*img), 0);
      if (const char* keep = getenv("LUMORIA_KEEP_SHOTS"))
        fs::copy_file(png, std::string(keep) + "/" + fs::path(png).filename().string(), fs::copy_options::overwrite_existing);
    }
    // Into stage 38 from the list, and back to the map from a second opening of the list.
    fs::remove_all(dir / "data");
    WriteProfile(37);
    ASSERT_EQ(Run("--now 2026-03-02T10:00 --frames 260",
                  "60 click Play\n120 click " + std::string(l.button) + "\n140 click Button_BackToMap\n160 click " +
                      l.button + "\n180 click " + l.stagePrefix + "38\n"),
              0)
        << Output();
    EXPECT_EQ(Lines("lobby screen "), (std::vector<std::string>{std::string("lobby screen ") + l.screen,
                                                                "lobby screen WorldMap",
                                                                std::string("lobby screen ") + l.screen}));
    EXPECT_EQ(Lines("lobby: stage "), std::vector<std::string>{"lobby: stage 38"});
    EXPECT_EQ(Lines("scene ").back(), "scene GameScene");
    EXPECT_EQ(Log().find("no active object of that name"), std::string::npos) << Log();
  }
}
}  // namespace

// The game binary from its first scene on, run as a player or CI would: headless, its own data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/ImageCodec.h"
#include "support/ImageColours.h"
#include "support/GameRun.h"

namespace {

using StartupRun = testsupport::GameRunTest;

TEST_F(StartupRun, NoSwitchesStartsInTheFirstSceneAndEndsOnTheIntro) {
  std::string png = dir / "intro.png";
  ASSERT_EQ(Run("--frames 150 --screenshot " + png), 0) << Output();
  EXPECT_EQ(Lines("scene "), (std::vector<std::string>{"scene StartScene", "scene LoadScene", "scene MainScene"}));
  EXPECT_EQ(Lines("intro Open").size(), 1u);
  // The start-up made the profile: the data folder holds it now.
  EXPECT_TRUE(std::filesystem::exists(dir / "data/prefs.json"));

  auto img = engine::ImageCodec::Load(png);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->height(), 960);
  // The green Play button across the lower middle, its light icon in the centre.
  const uint8_t* button = img->pixel(160, 625);
  EXPECT_GT(button[1], button[0] + 40) << "green";
  EXPECT_GT(button[1], button[2] + 40) << "green";
  EXPECT_GE(Colours(*img, 120, 560, 420, 700), 6u) << "the button with its icon";
  // The gold title near the top, on the intro's plain backdrop.
  EXPECT_GE(Colours(*img, 100, 100, 440, 190), 3u);
  EXPECT_EQ(Colours(*img, 0, 0, 540, 60), 1u);
}

TEST_F(StartupRun, StageSwitchRunsTheStartUpAndThenOpensTheStage) {
  ASSERT_EQ(Run("--stage 3 --frames 220"), 0) << Output();
  EXPECT_EQ(Lines("scene "), (std::vector<std::string>{"scene StartScene", "scene LoadScene", "scene MainScene",
                                                       "scene GameScene"}));
  EXPECT_EQ(Lines("lobby: stage "), std::vector<std::string>{"lobby: stage 3"});
  // Through the loading screen: it fades in over the lobby and out again over the stage.
  EXPECT_EQ(Lines("popup open PopupLoadingTutorial").size(), 2u);
}

TEST_F(StartupRun, ClicksByNameTakeThePlayerFromTheIntroOverTheMapIntoTheNextStage) {
  ASSERT_EQ(Run("--frames 520" + Script("60 click Play\n160 click Button_Take\n400 click StageButton_1\n")), 0)
      << Output();
  const std::string log = Log();
  auto at = [&](const std::string& what) { return log.find(what); };
  ASSERT_NE(at("info intro Close"), std::string::npos) << log;
  ASSERT_NE(at("info popup open WeeklyBonusPop"), std::string::npos) << "the first day of the weekly bonus";
  ASSERT_NE(at("info popup close WeeklyBonusPop"), std::string::npos);
  ASSERT_NE(at("info lobby: stage 1"), std::string::npos);
  EXPECT_LT(at("info popup close WeeklyBonusPop"), at("info lobby: stage 1")) << "the map's button, once the bonus is gone";
  EXPECT_LT(at("info lobby: stage 1"), at("info scene GameScene"));
  EXPECT_EQ(log.find("no active object of that name"), std::string::npos);
}

}  // namespace

namespace {
TEST_F(StartupRun, BackKeyOnTheLobbyAsksToQuitAndClosesTheQuestionAgain) {
  // The lobby is up by frame 40; its host reads the key from half a second on.
  ASSERT_EQ(Run("--frames 200" + Script("100 key Escape\n140 key Escape\n170 pause\n171 resume\n")), 0)
      << Output();
  EXPECT_EQ(Lines("popup "), (std::vector<std::string>{"popup open GameExitPopup", "popup close GameExitPopup"}))
      << "leaving the app in the lobby opens nothing";
}
}  // namespace

namespace {
// A first start (no language chosen yet) shows the logo of the device's language where there is one, on the
// loading screen and again on the intro; every other language keeps the usual logo.
TEST_F(StartupRun, TheLogoFollowsTheDevicesLanguageOnAFirstStart) {
  const struct {
    const char* language;
    std::vector<std::string> logos;
  } cases[] = {
      {"Japanese", {"logo for language 10", "logo for language 10"}},
      {"ChineseSimplified", {"logo for language 11", "logo for language 11"}},
      {"ChineseTraditional", {"logo for language 12", "logo for language 12"}},
      {"English", {}},
      {"Korean", {}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir / "data");
    ASSERT_EQ(Run(std::string("--frames 60 --system-language ") + c.language), 0) << Output();
    EXPECT_EQ(Lines("logo for language"), c.logos) << c.language;
  }
}
}  // namespace

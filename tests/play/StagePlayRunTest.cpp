// Scripted runs of the game binary: boosters chosen from the display and used on the board, a cancelled
// choice, a booster bought with gold, the guided tutorials, and a help popup closed with Escape.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/EDirection.h"
#include "core/PlayerData.h"
#include "core/ProfileTestSupport.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/core/App.h"
#include "engine/io/Prefs.h"
#include "support/ImageColours.h"

namespace fs = std::filesystem;

namespace {
class StagePlayRun : public profile_test::ProfileTest {
 protected:
  // Runs the game headless on `args` with `script`; returns its log.
  std::string Run(const std::string& args, const std::string& script, const std::string& screenshot = "") {
    const std::string scriptPath = dir.path + "/script.txt", out = dir.path + "/out.txt";
    std::ofstream(scriptPath) << script;
    std::string cmd = std::string(LUMORIA_BINARY_DIR) + "/lumoria --headless --data-dir " + data + " " + args +
                      " --input-script " + scriptPath + (screenshot.empty() ? "" : " --screenshot " + screenshot) +
                      " >" + out + " 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The profile as the game left it.
  PlayerData& Profile() { return Restart(); }
  // Writes profile values before a run.
  void Prepare(const std::function<void(PlayerData&)>& set) {
    PlayerData& p = Restart();
    set(p);
    engine::Prefs::Save();
  }
  // The position of `line` in the log; npos when missing.
  static size_t At(const std::string& log, const std::string& line) { return log.find(line); }

  std::string data = dir.Sub("device");  // the folder the fixture reads the profile from
};

// Opened straight (not as from the lobby) a stage has no guide, tutorial or help: the board takes taps at
// once. The tap lands on cell (4,5) of a 9x9 window.
constexpr const char* kTap = "down 270 397\n";
}  // namespace

TEST_F(StagePlayRun, EachBoosterIsChosenUsedOnACellAndSpent) {
  std::string script;
  int f = 100;
  for (const char* b : {"HAMMER", "CROSS", "BOMB", "COLOR"}) {
    script += std::to_string(f) + " click Booster_" + b + "\n";
    script += std::to_string(f + 30) + " " + kTap + std::to_string(f + 31) + " up\n";
    f += 300;
  }
  const std::string log = Run("--scene GameScene --stage 22 --frames " + std::to_string(f), script);
  for (const char* b : {"HAMMER", "CROSS", "BOMB", "COLOR"}) {
    EXPECT_NE(At(log, std::string("booster ") + b + " used on "), std::string::npos) << b << "\n" << log;
    EXPECT_NE(At(log, std::string("booster ") + b + " fired at "), std::string::npos) << b;
  }
  EXPECT_NE(At(log, "popup open UseItemPopup"), std::string::npos);
  EXPECT_NE(At(log, "popup close UseItemPopup"), std::string::npos);
  PlayerData& p = Profile();
  EXPECT_EQ(p.ItemHammer(), 2);
  EXPECT_EQ(p.ItemCross(), 2);
  EXPECT_EQ(p.ItemBomb(), 2);
  EXPECT_EQ(p.ItemColor(), 2);
}

TEST_F(StagePlayRun, AChoiceCancelledOnItsButtonSpendsNothing) {
  const std::string log =
      Run("--scene GameScene --stage 8 --frames 260", std::string("100 click Booster_CROSS\n140 click Booster_CROSS\n180 ") + kTap + "181 up\n");
  EXPECT_NE(At(log, "popup open UseItemPopup"), std::string::npos) << log;
  EXPECT_NE(At(log, "popup close UseItemPopup"), std::string::npos);
  EXPECT_EQ(At(log, "booster CROSS used"), std::string::npos);
  EXPECT_EQ(Profile().ItemCross(), 3);
}

TEST_F(StagePlayRun, ABoosterNotHeldIsBoughtWithGold) {
  Prepare([](PlayerData& p) {
    p.SetGold(1000);
    p.SetItemHammer(0);
  });
  const std::string log = Run("--scene GameScene --stage 8 --frames 260", "100 click Booster_HAMMER\n160 click BuyItemButton\n");
  ASSERT_NE(At(log, "popup open BuyItemPopup"), std::string::npos) << log;
  EXPECT_NE(At(log, "bought 4 of booster 0 for 100 gold"), std::string::npos);
  EXPECT_NE(At(log, "popup close BuyItemPopup"), std::string::npos);
  EXPECT_EQ(At(log, "popup open UseItemPopup"), std::string::npos) << "nothing was held, so nothing was chosen";
  PlayerData& p = Profile();
  EXPECT_EQ(p.ItemHammer(), 4);
  EXPECT_EQ(p.Gold(), 900);
}

TEST_F(StagePlayRun, TheFirstStageGuidesOneSwapAndEnds) {
  // The guide, the help it opens, a swap away from the shown one, the shown swap, then the closing touch.
  const std::string script =
      "150 click Popup_MissionGuid\n300 click CloseTutorial\n"
      "360 down 97 628\n361 move 97 650\n362 move 97 690\n363 up\n"
      "420 down 270 397\n421 move 270 420\n422 move 270 460\n423 up\n"
      "600 click TutorialController\n";
  const std::string log = Run("--scene GameScene --stage 1 --enter-stage --frames 700", script);
  const size_t first = At(log, "tutorial chapter 1 of 2"), refused = At(log, "tutorial: swap at 1,1 refused"),
               second = At(log, "tutorial chapter 2 of 2"), ended = At(log, "tutorial of stage 1 ended");
  ASSERT_NE(first, std::string::npos) << log;
  ASSERT_NE(refused, std::string::npos) << log;
  ASSERT_NE(second, std::string::npos) << log;
  ASSERT_NE(ended, std::string::npos) << log;
  EXPECT_LT(first, refused);
  EXPECT_LT(refused, second);
  EXPECT_LT(second, ended);
}

TEST_F(StagePlayRun, AHelpPopupOpensFromTheGuideAndEscapeClosesIt) {
  // Stage 7 introduces stone tiles and has no guided tutorial, so the back key reaches the help popup.
  const std::string log = Run("--scene GameScene --stage 7 --enter-stage --frames 400",
                              "150 click Popup_MissionGuid\n300 key Escape\n");
  const size_t open = At(log, "popup open MiniTutorialPopup"), close = At(log, "popup close MiniTutorialPopup");
  ASSERT_NE(open, std::string::npos) << log;
  ASSERT_NE(close, std::string::npos) << log;
  EXPECT_LT(open, close);
  EXPECT_NE(log.find(" info popup close MiniTutorialPopup"), std::string::npos);
  EXPECT_EQ(At(log, "400 info popup close MiniTutorialPopup"), std::string::npos) << "closed by the key, not by the end";
}

TEST_F(StagePlayRun, ScreenshotsOfTheHammerTheTutorialAndAHelpPopup) {
  const std::string hammer = dir.path + "/hammer.png", tutorial = dir.path + "/tutorial.png", help = dir.path + "/help.png";
  Run("--scene GameScene --stage 8 --frames 146", std::string("100 click Booster_HAMMER\n130 ") + kTap + "131 up\n", hammer);
  Run("--scene GameScene --stage 1 --enter-stage --frames 340", "150 click Popup_MissionGuid\n300 click CloseTutorial\n", tutorial);
  Run("--scene GameScene --stage 7 --enter-stage --frames 260", "150 click Popup_MissionGuid\n", help);
  auto h = engine::ImageCodec::Load(hammer), t = engine::ImageCodec::Load(tutorial), p = engine::ImageCodec::Load(help);
  ASSERT_TRUE(h && t && p);
  // The hammer's grey head over the tapped cell.
  EXPECT_GE(Colours(*h, 200, 500, 330, 620), 8u);
  // Dimmed board: a dimmed cell is darker than a lifted one of the guided row.
  auto brightness = [](const engine::Image& img, int x0, int y0, int x1, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* px = img.pixel(x, y);
        sum += px[0] + px[1] + px[2];
      }
    return sum / ((x1 - x0) * (y1 - y0));
  };
  EXPECT_GT(brightness(*t, 190, 480, 235, 525), brightness(*t, 20, 700, 65, 745) + 40) << "lifted (3,4) over dimmed (0,8)";
  // The help panel with its picture, text and buttons.
  EXPECT_GE(Colours(*p, 60, 270, 480, 690), 20u);
}

namespace {
// A drag of one cell from cell (x, y) of a full 9x9 window, in the script's pixels (y up).
std::string Drag(int frame, int x, int y, EDirection d) {
  const int px = 39 + x * 577 / 10, py = 686 - y * 577 / 10;
  const int dx = d == EDirection::RIGHT ? 1 : d == EDirection::LEFT ? -1 : 0;
  const int dy = d == EDirection::UP ? 1 : d == EDirection::DOWN ? -1 : 0;
  auto at = [&](int step) { return std::to_string(px + dx * step) + " " + std::to_string(py + dy * step); };
  return std::to_string(frame) + " down " + at(0) + "\n" + std::to_string(frame + 1) + " move " + at(23) + "\n" +
         std::to_string(frame + 2) + " move " + at(63) + "\n" + std::to_string(frame + 3) + " up\n";
}
}  // namespace

// One stage of each kind of lesson, entered as from the lobby: the guide, the help where there is one, then the
// chapters as a player would take them.
TEST_F(StagePlayRun, EachKindOfLessonIsGuidedToItsEnd) {
  struct Case {
    const char* kind;
    int stage;
    bool help;
    std::string moves;                   // after the guide (and the help)
    std::vector<std::string> lines;      // in this order in the log
  };
  const Case cases[] = {
      {"special", 2, true, Drag(360, 4, 3, EDirection::DOWN) + Drag(620, 4, 4, EDirection::DOWN),
       {"tutorial chapter 1 of 2", "tutorial chapter 2 of 2", "tutorial: red column rocket lifted at 4,", "tutorial of stage 2 ended"}},
      {"combination", 6, true, Drag(360, 3, 6, EDirection::RIGHT), {"tutorial chapter 1 of 1", "tutorial of stage 6 ended"}},
      {"booster", 12, false, "360 click TutorialController\n420 click Booster_HAMMER\n460 down 97 282\n461 up\n",
       {"tutorial chapter 1 of 1", "tutorial of stage 12 ended", "booster HAMMER used on 1,7"}},
      {"obstacle", 23, false, Drag(360, 3, 4, EDirection::RIGHT),
       {"tutorial chapter 1 of 1", "tutorial of stage 23 ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string script = std::string("150 click Popup_MissionGuid\n") + (c.help ? "300 click CloseTutorial\n" : "") + c.moves;
    const std::string log = Run("--scene GameScene --stage " + std::to_string(c.stage) + " --enter-stage --frames 1000", script);
    size_t from = 0;
    for (const std::string& line : c.lines) {
      const size_t at = log.find(line, from);
      ASSERT_NE(at, std::string::npos) << line << "\n" << log;
      from = at;
    }
    EXPECT_EQ(At(log, "refused"), std::string::npos) << "every guided move was the one shown";
    EXPECT_NE(At(log, "notch dimmed"), std::string::npos) << "the notch strip darkens with the guide and the tutorial";
  }
}

// The combination's help page demonstrates the colour bomb's bolts: they lie over the popup's panel, not under it.
TEST_F(StagePlayRun, TheHelpPagesBoltsAreDrawnOverItsPanel) {
  const std::string shot = dir.path + "/bolts.png", early = dir.path + "/before.png";
  Run("--scene GameScene --stage 6 --enter-stage --frames 210", "150 click Popup_MissionGuid\n", shot);
  Run("--scene GameScene --stage 6 --enter-stage --frames 186", "150 click Popup_MissionGuid\n", early);
  auto img = engine::ImageCodec::Load(shot), before = engine::ImageCodec::Load(early);
  ASSERT_TRUE(img && before);
  // Along the left bolt, beside the picture, where the panel is blue.
  auto bright = [](const engine::Image& im) {
    int n = 0;
    for (int y = 362; y < 384; ++y)
      for (int x = 176; x < 194; ++x) {
        const uint8_t* p = im.pixel(x, y);
        if (p[0] > 150 && p[1] > 200) ++n;
      }
    return n;
  };
  EXPECT_EQ(bright(*before), 0) << "the panel alone, before the bolts start";
  EXPECT_GE(bright(*img), 20);
}

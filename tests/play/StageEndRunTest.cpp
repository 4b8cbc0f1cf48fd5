// The end of a stage, run by the game binary from its start-up on small fixture stages (tests/fixtures/stage-end)
// laid over the shipped content, and checked from its log, its profile and a screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/PlayerData.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "play/GameScene.h"
#include "play/StageManager.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Each stage opens with its mission guide and then the help popup the stage introduces: tapped away first.
constexpr const char* kDismiss = "200 click Popup_MissionGuid\n260 click CloseTutorial\n";

class StageEndRun : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    oldDataDir = engine::Paths::dataDir();
    fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
    for (const auto& f : fs::directory_iterator(std::string(LUMORIA_TEST_FIXTURES) + "/stage-end/MapData"))
      fs::copy_file(f.path(), dir / ("res/MapData/" + f.path().filename().string()), fs::copy_options::overwrite_existing);
    // These stages are not the shipped ones, so the shipped first stage's guided tutorial goes.
    fs::remove(dir / "res/PracticeTutorialData.json");
  }
  void TearDown() override {
    engine::App::Reset();
    engine::Paths::SetDataDir(oldDataDir);
    engine::Prefs::Reload();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    StageManager::StageNumber = 0;
  }

  // Runs the game headless from its start-up on `stage`; returns the log of the run.
  std::string Run(int stage, int frames, const std::string& script, const std::string& extra = "") {
    const std::string scriptFile = dir / ("script" + std::to_string(runs) + ".txt");
    std::ofstream(scriptFile) << script;
    const std::string data = dir / "data";
    fs::remove(fs::path(data) / "lumoria.log");
    const std::string cmd = std::string(LUMORIA_BINARY_DIR) + "/lumoria --headless --res " + (dir / "res") +
                            " --data-dir " + data + " --stage " + std::to_string(stage) + " --frames " +
                            std::to_string(frames) + " --input-script " + scriptFile + " " + extra + " >" +
                            (dir / ("out" + std::to_string(runs++) + ".txt")) + " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(fs::path(data) / "lumoria.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The profile the run left in the data folder, as the next start reads it.
  PlayerData& Profile() {
    engine::App::Reset();
    engine::Paths::SetDataDir(dir / "data");
    engine::Prefs::Reload();
    PlayerData& pd = engine::CreateObject("PlayerData").AddComponent<PlayerData>();
    pd.LoadData();
    return pd;
  }
  // Where stage 2's matching swap is on the screen: the green piece at (5, 4) dragged onto the red at (6, 4).
  std::string SwapScript(int frame) {
    engine::App::Reset();
    engine::Screen::SetSize(540, 960);
    engine::Paths::SetResDir(dir / "res");
    RegisterGameScene();
    StageManager::StageNumber = 2;
    engine::SceneManager::LoadSceneImmediate(kGameScene);
    engine::App::RunFrame();
    TileManager* tm = TileManager::GetInstance();
    engine::Camera* camera = engine::Camera::main();
    if (!tm || !camera || !tm->GetTileOrNull(5, 4) || !tm->GetTileOrNull(6, 4)) return {};
    const engine::Vector3 from = camera->WorldToScreenPoint(tm->GetTileOrNull(5, 4)->transform().position());
    const engine::Vector3 to = camera->WorldToScreenPoint(tm->GetTileOrNull(6, 4)->transform().position());
    engine::App::Reset();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    char text[160];
    std::snprintf(text, sizeof text, "%d down %.0f %.0f\n%d move %.0f %.0f\n%d up %.0f %.0f\n", frame, from.x, from.y,
                  frame + 2, to.x, to.y, frame + 4, to.x, to.y);
    return text;
  }
  static size_t Find(const std::string& log, const std::string& line, size_t from = 0) { return log.find(line, from); }
  static void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& l : lines) {
      size_t found = log.find(l, at);
      ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << l << "\n" << log;
      at = found + l.size();
    }
  }

  testsupport::TempDir dir;
  std::string oldDataDir;
  int runs = 0;
};
}  // namespace

TEST_F(StageEndRun, AWonStageShowsTheBonusAndTheResultAndTheNextStartReadsTheProgress) {
  std::string log = Run(1, 2200, kDismiss);
  ExpectInOrder(log, {"scene LoadScene", "scene GameScene", "stage 1 starts with 6 moves",
                      "popup open CongratulationClearPopup", "bonus: 6 moves left become missiles",
                      "stage 1 clear", "clear reward +20 gold", "popup open MissionClearPopup"});
  EXPECT_EQ(Find(log, "popup open BuyToRemainMovePopup"), std::string::npos);
  std::ifstream prefs(dir / "data/prefs.json");
  std::stringstream text;
  text << prefs.rdbuf();
  EXPECT_NE(text.str().find("\"PresentLevel\""), std::string::npos);
  EXPECT_NE(text.str().find("\"Star_Level1\""), std::string::npos);
  {
    PlayerData& pd = Profile();
    EXPECT_EQ(pd.PresentLevel(), 1);
    EXPECT_GE(pd.GetLevelStartCount(1), 1);
    EXPECT_EQ(pd.Gold(), 20);
  }
  // A second start on the same data folder: the stage had stars, so the clear gives 1 gold; Next opens stage 2.
  log = Run(1, 2600, std::string(kDismiss) + "2200 click Next\n");
  ExpectInOrder(log, {"clear reward +1 gold", "popup open MissionClearPopup", "scene GameScene",
                      "stage 2 starts with 1 moves"});
  EXPECT_EQ(Profile().Gold(), 21);
}

TEST_F(StageEndRun, OutOfMovesTheOfferDeclinedLeadsToTheFailResult) {
  const std::string swap = SwapScript(400);
  ASSERT_FALSE(swap.empty());
  const std::string log = Run(2, 1000, kDismiss + swap + "800 click Close\n");
  // Declining opens the fail result at once, while the offer plays its closing clip.
  ExpectInOrder(log, {"stage 2 starts with 1 moves", "popup open BuyToRemainMovePopup", "stage 2 failed",
                      "popup open MissionFailPopup", "popup close BuyToRemainMovePopup"});
  EXPECT_EQ(Find(log, "continue for"), std::string::npos);
}

TEST_F(StageEndRun, OutOfMovesTheOfferPaidWithGoldAddsMovesAndPlayGoesOn) {
  const std::string swap = SwapScript(400);
  ASSERT_FALSE(swap.empty());
  Profile().SetGold(600);
  const std::string log = Run(2, 1100, kDismiss + swap + "800 click BuyMoves\n");
  ExpectInOrder(log, {"popup open BuyToRemainMovePopup", "continue for 500 gold", "popup close BuyToRemainMovePopup",
                      "extra move: 1 moves left", "extra move: 5 moves left"});
  EXPECT_EQ(Find(log, "popup open MissionFailPopup"), std::string::npos);
  EXPECT_EQ(Profile().Gold(), 100);
}

TEST_F(StageEndRun, EscapeOnABareStageOpensAndClosesThePauseMenuAndLeavingTheAppOpensIt) {
  const std::string log = Run(2, 700, std::string(kDismiss) + "400 key Escape\n500 key Escape\n600 pause\n640 resume\n");
  // Two presses of Escape: open, close; then the pause opens it again, and the return opens nothing more.
  ExpectInOrder(log, {"stage 2 starts", "popup open GamePausePopup", "popup close GamePausePopup",
                      "popup open GamePausePopup", "ran 700 frames"});
  size_t opens = 0;
  for (size_t at = log.find("popup open GamePausePopup"); at != std::string::npos;
       at = log.find("popup open GamePausePopup", at + 1))
    ++opens;
  EXPECT_EQ(opens, 2u);
}

TEST_F(StageEndRun, ScreenshotOfTheResultShowsStarsScoreAndButtons) {
  const std::string png = dir / "result.png";
  const std::string log = Run(1, 2200, kDismiss, "--screenshot " + png);
  ASSERT_NE(log.find("popup open MissionClearPopup"), std::string::npos);
  auto img = engine::ImageCodec::Load(png);
  ASSERT_TRUE(img);
  // Pixels of a colour family inside a rectangle of the 540x960 screenshot (y down).
  auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = img->pixel(x, y);
        n += pred(int(p[0]), int(p[1]), int(p[2]));
      }
    return n;
  };
  auto yellow = [](int r, int g, int b) { return r > 200 && g > 160 && b < 90; };
  auto green = [](int r, int g, int b) { return g > 140 && r < 140 && b < 120; };
  auto blue = [](int r, int g, int b) { return b > 170 && r < 120; };
  // Three lit stars across the panel's star row (left, middle, right).
  for (int x0 : {90, 220, 345}) EXPECT_GT(count(x0, 270, x0 + 100, 390, yellow), 800) << "star at " << x0;
  EXPECT_GT(count(60, 640, 190, 715, blue), 2000) << "Home";
  EXPECT_GT(count(350, 640, 480, 715, green), 2000) << "Next";
}

// The result popup's ribbon shines with its stars and the Next button when the row comes to rest; the boosters
// shine on the display now and then; with few moves the warning pulses the move counter.
TEST_F(StageEndRun, TheResultAndTheDisplayShineAndFewMovesPulseTheCounter) {
  std::string won = Run(1, 1400, kDismiss);
  ExpectInOrder(won, {"shine on BoosterIcon", "popup open MissionClearPopup", "shine on Ribbon", "shine on Next"});
  std::string few = Run(2, 330, kDismiss);
  ExpectInOrder(few, {"stage 2 starts with 1 moves", "popup open MoveWarringPopup", "move counter warns"});
}

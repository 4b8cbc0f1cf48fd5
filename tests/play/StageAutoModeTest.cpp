// The stage scene's automatic mode: switched on with its "Auto" button in the running game, the stage plays
// itself, its popups close at once and every clear or fail loads the next attempt; and the stepping from one
// attempt to the next.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/sdk/Analytics.h"
#include "play/EditorAutoMode.h"
#include "play/MissionFailPopup.h"
#include "play/StageManager.h"
#include "play/TemporaryScript.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// The guide and the help popup of the first attempt are tapped away by hand, then "Auto" is pressed.
constexpr const char* kAutoOn = "120 click Popup_MissionGuid\n200 click CloseTutorial\n300 click Auto\n";

struct GameRun {
  int rc = -1;
  std::string log, analytics;
};

// The game binary in the stage scene, entered as from the lobby, on `stage` for `frames` frames.
GameRun PlayStage(const testsupport::TempDir& dir, int stage, int frames, const std::string& script,
              const std::string& res = LUMORIA_RES_DIR) {
  testsupport::WriteFile(dir / "script.txt", script);
  const std::string cmd = "cd '" + dir.path() + "' && SDL_VIDEODRIVER=dummy " + std::string(LUMORIA_BINARY_DIR) +
                          "/lumoria --headless --scene GameScene --enter-stage --stage " + std::to_string(stage) +
                          " --frames " + std::to_string(frames) + " --res '" + res +
                          "' --data-dir data --input-script script.txt >out.txt 2>&1";
  const int status = std::system(cmd.c_str());
  GameRun r;
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.log = testsupport::ReadFile(dir / "data/lumoria.log");
  r.analytics = testsupport::ReadFile(dir / "data/analytics.jsonl");
  return r;
}

// The analytics events in order, as "name StageNumber[ MoveCount]".
std::vector<std::string> Events(const std::string& jsonl) {
  static const std::regex line(
      "\"name\":\"([A-Za-z_]+)\",\"params\":\\{\"StageNumber\":\"([0-9]+)\"(,\"MoveCount\":\"[0-9]+\")?\\}");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(jsonl.begin(), jsonl.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    out.push_back(m[1].str() + " " + m[2].str() + (m[3].matched ? " moves" : ""));
  }
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Frame of the first log line holding `what` at or after `from`; -1 when there is none.
int FrameOf(const std::string& log, const std::string& what, size_t from = 0) {
  const size_t at = log.find(what, from);
  if (at == std::string::npos) return -1;
  const size_t start = log.rfind('\n', at);
  return std::atoi(log.c_str() + (start == std::string::npos ? 0 : start + 1));
}
}  // namespace

// Stage 1 runs a guided tutorial that accepts only its own swap or a touch: in the automatic mode it gives way
// to the played move, on the first attempt (switched on mid-tutorial) and on every reload.
TEST(StageAutoMode, AGuidedTutorialGivesWayToTheAutomaticMove) {
  testsupport::TempDir dir;
  const GameRun r = PlayStage(dir, 1, 4200, kAutoOn);
  ASSERT_EQ(r.rc, 0) << r.log;
  const size_t on = r.log.find("auto mode on");
  ASSERT_NE(on, std::string::npos) << r.log;
  EXPECT_NE(r.log.find("auto mode: the tutorial ends", on), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("refused", on), std::string::npos) << "no automatic move is turned down\n" << r.log;
  EXPECT_GE(Count(r.log, "stage 1 clear:"), 2) << r.log;
  EXPECT_NE(r.log.find("auto mode: next attempt on stage 1 (NowCount 2)"), std::string::npos) << r.log;
}

// Stage 7 opens a help popup: by hand on the first attempt, closed at once by the automatic mode on the next.
TEST(StageAutoMode, TheAutoButtonPlaysTheStageAndEachClearLoadsTheNextAttempt) {
  testsupport::TempDir dir;
  const GameRun r = PlayStage(dir, 7, 5600, kAutoOn);
  ASSERT_EQ(r.rc, 0) << r.log;
  EXPECT_NE(r.log.find("auto mode on"), std::string::npos) << r.log;
  ASSERT_GE(Count(r.log, "stage 7 clear:"), 2) << r.log;
  EXPECT_NE(r.log.find("auto mode: next attempt on stage 7 (NowCount 1)"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("auto mode: next attempt on stage 7 (NowCount 2)"), std::string::npos) << r.log;
  EXPECT_EQ(Count(r.log, "scene GameScene"), 1 + Count(r.log, "auto mode: next attempt")) << r.log;
  EXPECT_EQ(r.log.find("popup open MissionFailPopup"), std::string::npos) << r.log;

  // The second attempt's guide and help popup go without a tap, and its board plays on.
  const size_t second = r.log.find("scene GameScene", r.log.find("NowCount 1"));
  ASSERT_NE(second, std::string::npos);
  const int reload = FrameOf(r.log, "scene GameScene", second);
  const int guideClosed = FrameOf(r.log, "popup close PopupMissionGuid", second);
  const int helpClosed = FrameOf(r.log, "popup close MiniTutorialPopup", second);
  ASSERT_GT(guideClosed, 0) << r.log;
  ASSERT_GT(helpClosed, 0) << r.log;
  EXPECT_LT(helpClosed - reload, 150) << "no tap needed, only the loading screen and the closing clips\n" << r.log;

  const std::vector<std::string> events = Events(r.analytics);
  ASSERT_GE(events.size(), 4u) << r.analytics;
  EXPECT_EQ(events[0], "Stage_Start 7") << "the mode was switched on after the first guide";
  EXPECT_EQ(events[1], "Auto_Stage_Clear 7 moves");
  EXPECT_EQ(events[2], "Auto_Stage_Start 7");
  EXPECT_EQ(events[3], "Auto_Stage_Clear 7 moves");
  EXPECT_EQ(std::count(events.begin(), events.end(), "Stage_Clear 7 moves"), 0) << r.analytics;
}

// A stage that cannot be won: every continue offer counts as a fail and loads the next attempt at once (no fail
// popup); the tenth end starts the count again on the same stage. Pressing "Auto" again stops the mode.
TEST(StageAutoMode, FailsLoadTheNextAttemptAndTheTenthEndStartsTheCountAgain) {
  testsupport::TempDir dir;
  fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
  const std::string stage = dir / "res/MapData/0008.json";
  std::string text = testsupport::ReadFile(stage);
  text = std::regex_replace(text, std::regex("\"moveCount\": *[0-9]+"), "\"moveCount\":1");
  text = std::regex_replace(text, std::regex("\"missions\": *\\[[0-9]+"), "\"missions\":[990000");
  testsupport::WriteFile(stage, text);

  const GameRun r = PlayStage(dir, 8, 3400, kAutoOn, dir / "res");
  ASSERT_EQ(r.rc, 0) << r.log;
  for (int n = 1; n <= 9; ++n)
    EXPECT_NE(r.log.find("auto mode: next attempt on stage 8 (NowCount " + std::to_string(n) + ")"), std::string::npos)
        << n << "\n" << r.log;
  EXPECT_NE(r.log.find("auto mode: next attempt on stage 8 (NowCount 0)"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("popup open MissionFailPopup"), std::string::npos) << r.log;
  const std::vector<std::string> events = Events(r.analytics);
  ASSERT_GE(events.size(), 21u) << r.analytics;
  EXPECT_EQ(events[0], "Stage_Start 8");
  for (size_t i = 1; i + 1 < 21; i += 2) {
    EXPECT_EQ(events[i], "Auto_Stage_Fail 8") << i;
    EXPECT_EQ(events[i + 1], "Auto_Stage_Start 8") << i;
  }
  EXPECT_EQ(std::count(events.begin(), events.end(), "Stage_Fail 8"), 0) << r.analytics;

  // On and off again before the board's first automatic move has ended: the stage waits for the player.
  testsupport::TempDir off;
  const GameRun o = PlayStage(off, 8, 1200, std::string(kAutoOn) + "301 click Auto\n", dir / "res");
  ASSERT_EQ(o.rc, 0) << o.log;
  EXPECT_NE(o.log.find("auto mode off"), std::string::npos) << o.log;
  EXPECT_EQ(o.log.find("auto mode: next attempt"), std::string::npos) << o.log;
  EXPECT_EQ(Events(o.analytics), std::vector<std::string>{"Stage_Start 8"}) << o.analytics;
}

TEST(StageAutoMode, EachEndStepsTheCountThenTheStageList) {
  struct Case {
    const char* what;
    int nowCount;
    std::vector<int> list;
    int stage;
    bool stays;  // in the stage scene, not off to the lobby
    int nowAfter, stageAfter;
    std::vector<int> listAfter;
  } cases[] = {
      {"counting up, no list", 0, {}, 5, true, 1, 5, {}},
      {"counting up within a list", 3, {3, 5}, 3, true, 4, 3, {3, 5}},
      {"tenth end, no list: same stage", 9, {}, 5, true, 0, 5, {}},
      {"one entry: the next number", 9, {12}, 5, true, 0, 6, {12}},
      {"the entry after the stage", 9, {3, 5, 8}, 5, true, 0, 8, {3, 5, 8}},
      {"the first match decides", 9, {5, 7, 5, 9}, 5, true, 0, 7, {5, 7, 5, 9}},
      {"a stage not in the list is played again", 9, {3, 5, 8}, 4, true, 0, 4, {3, 5, 8}},
      {"the last entry: list emptied, lobby", 9, {3, 5, 8}, 8, false, 0, 8, {}},
  };
  for (const Case& c : cases) {
    EditorAutoModeControll::Reset();
    EditorAutoModeControll::NowCount = c.nowCount;
    EditorAutoModeControll::TestStageList = c.list;
    int stage = c.stage;
    EXPECT_EQ(EditorAutoModeControll::StepStageScene(stage), c.stays) << c.what;
    EXPECT_EQ(EditorAutoModeControll::NowCount, c.nowAfter) << c.what;
    EXPECT_EQ(stage, c.stageAfter) << c.what;
    EXPECT_EQ(EditorAutoModeControll::TestStageList, c.listAfter) << c.what;
  }
  EditorAutoModeControll::Reset();
}

// The label beside the button: hidden at the start, shown while the mode is on, and listing the stages
// whenever the list's length changes.
TEST(StageAutoMode, TheLabelShowsTheModeAndTheStageList) {
  engine::App::Reset();
  EditorAutoModeControll::Reset();
  EditorAutoModeControll::TestStageList = {4, 4};
  engine::GameObject& display = engine::CreateUiObject("Display");
  TemporaryScript& script = BuildTemporaryScript(display);
  engine::ui::Text* label = script.text.get();
  ASSERT_NE(label, nullptr);
  engine::App::RunFrame();
  EXPECT_TRUE(EditorAutoModeControll::TestStageList.empty()) << "emptied when the scene starts";
  EXPECT_FALSE(label->gameObject().activeSelf());
  script.OnClickAuto();
  EXPECT_TRUE(EditorAutoModeControll::_isAutoMode);
  EXPECT_TRUE(label->gameObject().activeSelf());
  EditorAutoModeControll::TestStageList = {3, 5};
  engine::App::RunFrame();
  EXPECT_EQ(label->text(), "Auto 3, 5");
  EditorAutoModeControll::TestStageList = {7, 9};  // same length: not shown again
  engine::App::RunFrame();
  EXPECT_EQ(label->text(), "Auto 3, 5");
  script.OnClickAuto();
  EXPECT_FALSE(EditorAutoModeControll::_isAutoMode);
  EXPECT_FALSE(label->gameObject().activeSelf());
  engine::App::Reset();
  EditorAutoModeControll::Reset();
}

// Which end moves the automatic mode on: a clear in the stage scene and the fail result of a board that cannot
// be reshuffled do; a clear in the editor's test play leaves the chaining to the editor.
TEST(StageAutoMode, TheEndsThatLoadTheNextAttempt) {
  struct Case {
    const char* what;
    bool editorMode, fail;
    const char* event;
    int nowCountAfter;
  } cases[] = {
      {"clear in the stage scene", false, false, "Auto_Stage_Clear", 1},
      {"clear in the editor's test play", true, false, "Auto_Stage_Clear", 0},
      {"fail result in the stage scene", false, true, "Auto_Stage_Fail", 1},
  };
  for (const Case& c : cases) {
    engine::App::Reset();
    EditorAutoModeControll::Reset();
    EditorAutoModeControll::_isAutoMode = true;
    engine::sdk::Analytics::ClearEvents();
    auto& stage = engine::CreateObject("Stage").AddComponent<StageManager>();
    stage.SetEditorMode(c.editorMode);
    if (c.fail) {
      engine::CreateObject("Fail").AddComponent<MissionFailPopup>().OnPopupSetting();
    } else {
      stage.ShowClearPopup();
    }
    const auto events = engine::sdk::Analytics::events();
    ASSERT_EQ(events.size(), 1u) << c.what;
    EXPECT_EQ(events[0].name, c.event) << c.what;
    EXPECT_EQ(EditorAutoModeControll::NowCount, c.nowCountAfter) << c.what;
  }
  engine::App::Reset();
  EditorAutoModeControll::Reset();
}

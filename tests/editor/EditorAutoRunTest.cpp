// The editor's test play and its unattended run, driven through the game binary, and the run's report text.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "play/EditorAutoMode.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Runs each command line in `dir`, all at once; the exit codes in order.
std::vector<int> RunInParallel(const std::vector<std::pair<std::string, std::string>>& dirAndArgs) {
  // Each run becomes a background subshell, and the closing wait keeps system() from returning
  // before all have ended, so the files read below are complete. Every entry needs its own
  // directory, since out.txt and rc.txt have fixed names.
  std::string cmd;
  for (size_t i = 0; i < dirAndArgs.size(); ++i) {
    const auto& [dir, args] = dirAndArgs[i];
    // The arguments are left unquoted so that the shell splits them into options. The dummy video
    // driver lets SDL start without a display.
    cmd += "(cd '" + dir + "' && SDL_VIDEODRIVER=dummy " + std::string(LUMORIA_BINARY_DIR) + "/lumoria " + args +
           " >out.txt 2>&1; echo $? >rc.txt) & ";
  }
  cmd += "wait";
  std::system(cmd.c_str());
  std::vector<int> rcs;
  for (const auto& [dir, args] : dirAndArgs) {
    std::ifstream in(dir + "/rc.txt");
    // Stays -1 if rc.txt is not there, because reading from a stream that failed to open leaves
    // the variable alone. A run that left no exit code therefore cannot pass for a 0.
    int rc = -1;
    in >> rc;
    rcs.push_back(rc);
  }
  return rcs;
}

// Checks every block of a report against the written format; the blocks' stage numbers in order.
std::vector<int> CheckReport(const std::string& text) {
  // Numbers may not have leading zeros, and a stage number starts at 1. Every move count is
  // followed by a comma and a space, the last one too, so both "[3, 5, ]" and "[]" match. The key
  // spelled "Ramain" is part of the format.
  static const std::regex block(
      "Stage : ([1-9][0-9]*)\nStageChallengeCount : ([1-9][0-9]*|0)\nStageClearCount : ([1-9][0-9]*|0)\n"
      "RamainMoveCount : \\[((?:(?:[1-9][0-9]*|0), )*)\\]\nStageFailCount : ([1-9][0-9]*|0)\n\n");
  std::vector<int> stages;
  auto it = text.cbegin();
  std::smatch m;
  while (it != text.cend()) {
    // match_continuous ties the match to the current position; without it, stray text between two
    // blocks would be skipped unnoticed.
    if (!std::regex_search(it, text.cend(), m, block, std::regex_constants::match_continuous)) {
      ADD_FAILURE() << "not a report block at: " << std::string(it, text.cend());
      // The position cannot advance without a match, so going on would loop forever.
      break;
    }
    const int attempts = std::stoi(m[2]), clears = std::stoi(m[3]), fails = std::stoi(m[5]);
    const std::string moves = m[4];
    EXPECT_EQ(attempts, 9);
    EXPECT_EQ(clears + fails, attempts);
    // Each cleared attempt adds one move count with its own comma, so the commas number the
    // clears.
    EXPECT_EQ(static_cast<int>(std::count(moves.begin(), moves.end(), ',')), clears) << moves;
    stages.push_back(std::stoi(m[1]));
    it = m[0].second;
  }
  return stages;
}

// A copy of the shipped content where `stages` cannot be won: one move for a mission of 99 pieces.
void UnwinnableStages(const std::string& res, std::initializer_list<const char*> stages) {
  // The edits below go to this copy, so the shipped stages stay as they are.
  fs::copy(LUMORIA_RES_DIR, res, fs::copy_options::recursive);
  for (const char* n : stages) {
    std::string path = res + "/MapData/" + n + ".json";
    std::string text = testsupport::ReadFile(path);
    text = std::regex_replace(text, std::regex("\"moveCount\": *[0-9]+"), "\"moveCount\":1");
    // Only the first number of the list is replaced; the rest of the missions stay as authored.
    text = std::regex_replace(text, std::regex("\"missions\": *\\[[0-9]+"), "\"missions\":[990000");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // a game is started on it.
    std::ofstream(path, std::ios::trunc) << text;
  }
}
}  // namespace

TEST(EditorAutoRun, ThreeStagesWriteAReportEachAndTheSameSeedWritesTheSameReports) {
  testsupport::TempDir a, b;
  // The data directory is relative, so each run gets its own below the directory it starts in, and
  // the two cannot influence each other.
  const std::string args = "--headless --scene PC_EditorScene --stage 1 --auto-test 3 --seed 11 --data-dir data";
  std::vector<int> rcs = RunInParallel({{a.path(), args}, {b.path(), args}});
  ASSERT_EQ(rcs, (std::vector<int>{0, 0})) << testsupport::ReadFile(a / "out.txt");
  const std::string log = testsupport::ReadFile(a / "out.txt");
  EXPECT_NE(log.find("auto test: done"), std::string::npos) << log;
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const std::string name = "TestStage " + std::to_string(stage) + ".json";
    ASSERT_TRUE(fs::exists(a / name)) << log;
    const std::string report = testsupport::ReadFile(a / name);
    EXPECT_EQ(CheckReport(report), std::vector<int>{stage}) << report;
    EXPECT_EQ(report, testsupport::ReadFile(b / name)) << "same seed, same report";
  }
  // The count given to --auto-test is a limit: starting at stage 1 with 3 stages, the run must
  // stop before stage 4.
  EXPECT_FALSE(fs::exists(a / "TestStage 4.json"));
}

// Lost attempts chain the next one like won ones; a report that cannot be written is logged with its text,
// fails the run, and the run still goes on to the next stage.
TEST(EditorAutoRun, FailsAreRecordedAndAnUnwritableReportDoesNotStopTheRun) {
  testsupport::TempDir dir;
  UnwinnableStages(dir / "res", {"0001", "0002"});
  // A directory of that name cannot be opened as a file for writing, whatever rights the test runs
  // with.
  fs::create_directory(dir / "TestStage 1.json");  // in the way of the first report
  std::vector<int> rcs = RunInParallel(
      {{dir.path(), "--headless --scene PC_EditorScene --stage 1 --auto-test 2 --res res --data-dir data"}});
  const std::string log = testsupport::ReadFile(dir / "out.txt");
  // One lost report is enough for exit code 1, even though the second stage's report is written.
  EXPECT_EQ(rcs, std::vector<int>{1}) << log;
  EXPECT_NE(log.find("cannot write the report \"TestStage 1.json\""), std::string::npos) << log;
  EXPECT_NE(log.find("Stage : 1\nStageChallengeCount : 9\nStageClearCount : 0\nRamainMoveCount : []\nStageFailCount : 9"),
            std::string::npos)
      << "the lost report's text is in the log\n" << log;
  ASSERT_TRUE(fs::is_regular_file(dir / "TestStage 2.json")) << log;
  EXPECT_EQ(testsupport::ReadFile(dir / "TestStage 2.json"),
            "Stage : 2\nStageChallengeCount : 9\nStageClearCount : 0\nRamainMoveCount : []\nStageFailCount : 9\n\n");
}

TEST(EditorAutoRun, TestPlayAndBackLeavesTheStageAsItWas) {
  testsupport::TempDir plain, tested;
  // Both runs save stage 3, so each needs its own content folder.
  for (auto* d : {&plain, &tested}) fs::copy(LUMORIA_RES_DIR, *d / "res", fs::copy_options::recursive);
  const std::string common = "--headless --scene PC_EditorScene --stage 3 --res res --data-dir data --frames 440 --input-script ";
  const std::string fixtures = std::string(LUMORIA_TEST_FIXTURES) + "/editor/";
  std::vector<int> rcs = RunInParallel({{plain.path(), common + fixtures + "stage3-save.txt"},
                                        {tested.path(), common + fixtures + "stage3-testplay.txt"}});
  const std::string log = testsupport::ReadFile(tested / "out.txt");
  ASSERT_EQ(rcs, (std::vector<int>{0, 0})) << log;
  EXPECT_EQ(log.find("skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("editor: test play of stage 3"), std::string::npos) << log;
  EXPECT_NE(log.find("editor: test play stopped"), std::string::npos) << log;
  // The board was built and played on: the test saw the turn loop.
  EXPECT_EQ(log.find("could not be played"), std::string::npos) << log;
  // Without this check the comparison below would also pass if neither run had saved anything.
  EXPECT_NE(log.find("Saved 0003.json"), std::string::npos) << log;
  // Compared with the other run's saved file rather than the shipped one, so any respelling by the
  // writer affects both sides alike.
  EXPECT_EQ(testsupport::ReadFile(tested / "res/MapData/0003.json"), testsupport::ReadFile(plain / "res/MapData/0003.json"));
}

TEST(EditorAutoReport, BlocksFollowTheRecordsInOrder) {
  // Fails are not stored in the record but derived from it: 9 attempts less 2 clears gives 7.
  std::vector<StageChallengeInfo> records = {{12, 9, 2, {3, 5}}, {13, 9, 0, {}}};
  EXPECT_EQ(EditorAutoLog::ReportText(records),
            "Stage : 12\nStageChallengeCount : 9\nStageClearCount : 2\nRamainMoveCount : [3, 5, ]\nStageFailCount : 7\n\n"
            "Stage : 13\nStageChallengeCount : 9\nStageClearCount : 0\nRamainMoveCount : []\nStageFailCount : 9\n\n");
  EXPECT_EQ(EditorAutoLog::ReportText({}), "");
}

TEST(EditorAutoReport, RecordsCountPerStageAndTheFirstNamesTheReport) {
  // The records are static and outlive a test, so they are cleared before and after.
  EditorAutoModeControll::Reset();
  EditorAutoModeControll::RecordFail(4);
  EditorAutoModeControll::RecordClear(4, 7);
  EditorAutoModeControll::RecordClear(5, 2);
  ASSERT_EQ(EditorAutoModeControll::_isChallengeInfo.size(), 2u);
  // Refers into the static list, so it must not be used after the Reset at the end.
  const StageChallengeInfo& four = EditorAutoModeControll::_isChallengeInfo[0];
  // The fail and the clear of stage 4 share one record: two attempts, one clear, and a move count
  // only from the clear. Stage 5 opens the second record.
  EXPECT_EQ(four._isChallenge_Count, 2);
  EXPECT_EQ(four._isClearCount, 1);
  EXPECT_EQ(four.RemainMoveCount, std::vector<int>{7});
  EXPECT_EQ(EditorAutoModeControll::_isStartStage, 4);
  EXPECT_EQ(EditorAutoLog::ReportFileName(4), "TestStage 4.json");
  EditorAutoModeControll::Reset();
}

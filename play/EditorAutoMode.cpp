/*
 * Keeps the score of unattended play and decides what is played next. RecordClear and RecordFail
 * add attempts to one record per stage, which EditorAutoLog turns into a text report. Separately,
 * NextStageSceneAttempt steps the stage number through repeats and the test list, then asks the
 * popup host for the next scene. All of it works on static state that stays until Reset.
 */
#include "play/EditorAutoMode.h"

#include <fstream>

#include "engine/io/Log.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"

namespace {
// Finds the stage's record or appends a fresh one. The first record of a run also fixes
// _isStartStage, which names the report file. The reference is good only until the next append,
// which may move the vector's contents.
StageChallengeInfo& RecordOf(int stage) {
  auto& list = EditorAutoModeControll::_isChallengeInfo;
  if (list.empty()) EditorAutoModeControll::_isStartStage = stage;
  for (StageChallengeInfo& r : list)
    if (r._isStage == stage) return r;
  list.push_back({stage, 0, 0, {}});
  return list.back();
}
}  // namespace

void EditorAutoModeControll::RecordClear(int stage, int movesLeft) {
  StageChallengeInfo& r = RecordOf(stage);
  // A clear counts as an attempt too; the report relies on this to work out the fails.
  ++r._isChallenge_Count;
  ++r._isClearCount;
  r.RemainMoveCount.push_back(movesLeft);
  engine::Log::Info("auto test: stage " + std::to_string(stage) + " attempt " + std::to_string(r._isChallenge_Count) +
                    " clear, " + std::to_string(movesLeft) + " moves left");
}

void EditorAutoModeControll::RecordFail(int stage) {
  StageChallengeInfo& r = RecordOf(stage);
  ++r._isChallenge_Count;
  engine::Log::Info("auto test: stage " + std::to_string(stage) + " attempt " + std::to_string(r._isChallenge_Count) +
                    " fail");
}

void EditorAutoModeControll::Reset() {
  _isAutoFull = _isAutoMode = false;
  TestCount = 9;
  NowCount = 0;
  _isChallengeInfo.clear();
  _isStartStage = 0;
  TestStageList.clear();
  runLastStage = 0;
  runFailed = false;
  onAttemptRecorded = nullptr;
}

bool EditorAutoModeControll::StepStageScene(int& stage) {
  // With TestCount 2, the first two ends raise NowCount to 1 and 2 and repeat the stage; the third
  // resets it to 0 and moves on.
  if (NowCount < TestCount) {
    ++NowCount;
    return true;
  }
  NowCount = 0;
  // The single entry is not compared with the stage and stays in the list, so the stage number
  // keeps counting up.
  if (TestStageList.size() == 1) {
    ++stage;
    return true;
  }
  // The first entry equal to the stage decides; a stage not in the list is played again.
  for (size_t i = 0; i < TestStageList.size(); ++i) {
    if (TestStageList[i] != stage) continue;
    if (i + 1 < TestStageList.size()) {
      stage = TestStageList[i + 1];
      return true;
    }
    // Once the list is empty, later calls find no match and keep replaying the current stage.
    TestStageList.clear();
    return false;
  }
  return true;
}

void EditorAutoModeControll::NextStageSceneAttempt() {
  const int before = StageManager::StageNumber;
  const bool again = StepStageScene(StageManager::StageNumber);
  engine::Log::Info(again ? "auto mode: next attempt on stage " + std::to_string(StageManager::StageNumber) +
                                " (NowCount " + std::to_string(NowCount) + ")"
                          : "auto mode: stage " + std::to_string(before) + " was the list's last; back to the lobby");
  // StageNumber has already been advanced here, so the scene loaded next opens the new stage.
  // Without a host the number still changes but nothing is loaded.
  PopupManager* host = PopupManager::Find();
  if (!host) return;
  if (again) host->CallLoadingTutorialPop("GameScene", 0);
  else host->CallLoadingTutorialPop("MainScene", 100);
}

std::string EditorAutoLog::ReportText(const std::vector<StageChallengeInfo>& records) {
  std::string out;
  for (const StageChallengeInfo& r : records) {
    out += "Stage : " + std::to_string(r._isStage) + "\nStageChallengeCount : " + std::to_string(r._isChallenge_Count) +
           "\nStageClearCount : " + std::to_string(r._isClearCount) + "\nRamainMoveCount : [";
    for (int m : r.RemainMoveCount) out += std::to_string(m) + ", ";
    // Fails are derived, not stored: 10 attempts with 7 clears give 3.
    out += "]\nStageFailCount : " + std::to_string(r._isChallenge_Count - r._isClearCount) + "\n\n";
  }
  return out;
}

bool EditorAutoLog::TestJson() {
  const std::string name = ReportFileName(EditorAutoModeControll::_isStartStage);
  const std::string text = ReportText(EditorAutoModeControll::_isChallengeInfo);
  // An earlier report with the same first stage is overwritten.
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  // Closing flushes the buffered text, so a write that fails only now still shows in the check
  // below.
  if (out) out.close();
  if (!out) {
    engine::Log::Error("auto test: cannot write the report \"" + name + "\"; it reads:\n" + text);
    return false;
  }
  engine::Log::Info("auto test: wrote \"" + name + "\"");
  return true;
}

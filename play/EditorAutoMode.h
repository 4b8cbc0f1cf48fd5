#pragma once
// The automatic mode shared by the editor's test play and the stage scene: the turn loop plays the hint move by
// itself, and the editor's unattended run records every attempt per stage and writes a report of them.
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"

struct StageChallengeInfo {
  int _isStage = 0;
  int _isChallenge_Count = 0;
  int _isClearCount = 0;
  std::vector<int> RemainMoveCount;  // moves left at each clear, in order
};

// Program-wide: survives the scene loads an unattended run goes through.
struct EditorAutoModeControll {
  static inline bool _isAutoFull = false;
  static inline int TestCount = 9;
  static inline int NowCount = 0;
  static inline bool _isAutoMode = false;
  static inline std::vector<StageChallengeInfo> _isChallengeInfo;
  static inline int _isStartStage = 0;
  static inline std::vector<int> TestStageList;

  // The unattended run started from the command line: its last stage (0: no end), and whether a stage or a
  // report failed on the way (the run's exit status).
  static inline int runLastStage = 0;
  static inline bool runFailed = false;

  // Called after an attempt was recorded, when an editor is there to chain the next one.
  static inline std::function<void()> onAttemptRecorded;

  static bool Recording() { return _isAutoMode && _isAutoFull; }
  // One attempt of `stage`: a clear with the moves left, or a fail.
  static void RecordClear(int stage, int movesLeft);
  static void RecordFail(int stage);
  static void Reset();

  // The stage scene's automatic mode after a clear or a fail: the same stage again until it has ended
  // TestCount + 1 times, then the stage after `stage` in TestStageList (with one entry: the next number).
  // False when `stage` was the list's last entry: the list is emptied and the lobby follows.
  static bool StepStageScene(int& stage);
  // That step, then the loading screen to the next attempt (or to the lobby).
  static void NextStageSceneAttempt();
};

// Writes the report of the records to "TestStage <first stage>.json" in the working directory.
class EditorAutoLog : public Singleton<EditorAutoLog> {
 public:
  static std::string ReportText(const std::vector<StageChallengeInfo>& records);
  static std::string ReportFileName(int startStage) { return "TestStage " + std::to_string(startStage) + ".json"; }
  // False when the file could not be written; the failure and the report text go to the log.
  static bool TestJson();
};

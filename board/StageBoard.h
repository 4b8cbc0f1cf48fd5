#pragma once
// A board built from a stage record the way the stage set-up builds it: the board scene, the build's marker
// and big-object templates, the stage progress and the special spawn lists. Tests, the "Board" viewing scene
// and the benchmarks use it until the game scene exists.
#include "board/BoardScene.h"

class CameraWork;
class DataContainer;
class StageManager;
class StageMapData;

struct StageBoard {
  BoardScene scene;
  StageManager* stage = nullptr;
  DataContainer* data = nullptr;

  // The marker, wall, tunnel, rail, dummy and big-object templates; safe to call more than once.
  static void RegisterTemplates();
  // With `loadStages` every shipped stage record is read.
  static StageBoard Create(const BoardScene::Options& options = {}, bool loadStages = true);

  // Stage start as far as the board goes: stage progress, board reset, build, relic targets.
  // False when no cell was laid.
  bool Build(int stageNumber);
  // The same for a record given here, served under `stageNumber`; the record is not checked first.
  bool Build(const StageMapData& record, int stageNumber = 9000);

  // The main camera with its mover, handed to the board.
  CameraWork* AddCamera();
};

#pragma once
// One row of "BlockData" as written in the file; DataContainer turns it into a BlockProperty.
#include <string>
#include <vector>

#include "engine/io/Json.h"

struct ObstacleData {
  std::string id;     // an EID name
  std::string depth;  // an EDepth name
  bool swap = false;
  bool drop = false;
  bool colorPop = false;
  bool bombPop = false;
  bool sidePop = false;
  bool sideColorPop = false;
  bool sideBombPop = false;
  bool isBreak = false;
  bool AnotherDrop = false;
  bool AnotherPop = false;
  bool AnotherSwap = false;
  bool AntiBomb = false;
};
ENGINE_RECORD(ObstacleData, id, depth, swap, drop, colorPop, bombPop, sidePop, sideColorPop, sideBombPop, isBreak,
              AnotherDrop, AnotherPop, AnotherSwap, AntiBomb)

struct ObstacleDataList {
  std::vector<ObstacleData> obstacleDatas;
};
ENGINE_RECORD(ObstacleDataList, obstacleDatas)

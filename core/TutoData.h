#pragma once
// The tutorial index "PracticeTutorialData": which tutorial a stage runs.
#include <vector>

#include "engine/io/Json.h"

struct TutoData {
  int id = 0;     // tutorial id
  int stage = 0;  // the stage that runs it
};
ENGINE_RECORD(TutoData, id, stage)

struct TutoDataList {
  std::vector<TutoData> tutoDatas;
};
ENGINE_RECORD(TutoDataList, tutoDatas)

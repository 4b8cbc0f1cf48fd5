#pragma once
// Stage buttons of one world-map page: five parallel lists, one entry per button.
#include <vector>

#include "engine/io/Json.h"

struct WorldMapStageData {
  int WorldMapTheme = 0;
  int WorldMapNumber = 0;
  std::vector<int> Stage_SortNumber;
  std::vector<int> Stage_XPositions;
  std::vector<int> Stage_YPositions;
  std::vector<int> Stage_XSizeDeltas;
  std::vector<int> Stage_YSizeDeltas;
};
ENGINE_RECORD(WorldMapStageData, WorldMapTheme, WorldMapNumber, Stage_SortNumber, Stage_XPositions,
              Stage_YPositions, Stage_XSizeDeltas, Stage_YSizeDeltas)

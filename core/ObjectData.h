#pragma once
// "ObjectData" rows; kept for the editor's tables, the game reads none of them.
#include <vector>

#include "engine/io/Json.h"

struct ObjectData {
  int id = 0;
  int depth = 0;
  int color = 0;
  int itemKind = 0;
};
ENGINE_RECORD(ObjectData, id, depth, color, itemKind)

struct ObjectDataList {
  std::vector<ObjectData> objectDatas;
};
ENGINE_RECORD(ObjectDataList, objectDatas)

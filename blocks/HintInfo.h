#pragma once
// The move finder's answer: which swap to make and the blocks it would match.
#include <vector>

#include "core/ECombine.h"
#include "core/EDirection.h"
#include "core/EItem.h"
#include "engine/core/Ref.h"

class GameBlock;

struct HintInfo {
  EItem eItem = static_cast<EItem>(0);
  ECombine combine = ECombine::NONE;
  engine::Ref<GameBlock> centerBlock;
  EDirection centerBlockDirection = EDirection::UP;
  engine::Ref<GameBlock> moveBlock;
  EDirection moveBlockDirection = EDirection::UP;
  std::vector<engine::Ref<GameBlock>> blocks;
};

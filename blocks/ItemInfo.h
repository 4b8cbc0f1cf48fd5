#pragma once
// A special waiting to be created: taken from its master block when the master is chosen.
#include "blocks/BlockHandle.h"
#include "core/EColor.h"
#include "core/EID.h"
#include "engine/Math.h"

class GameBlock;

struct ItemInfo {
  EColor color = EColor::NONE;
  EID ID = EID::NONE;
  engine::Vector2Int matrix{0, 0};
  BlockHandle block;

  explicit ItemInfo(GameBlock* b);
};

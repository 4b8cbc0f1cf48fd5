#pragma once
// How a block kind moves and pops; one shared record per kind, loaded from "BlockData".
#include "core/EDepth.h"
#include "engine/io/Json.h"

struct BlockMoveProperty {
  bool Swap = false;
  bool Drop = false;
  bool AnotherDrop = false;
  bool AnotherSwap = false;
};
ENGINE_RECORD(BlockMoveProperty, Swap, Drop, AnotherDrop, AnotherSwap)

struct BlockPopProperty {
  bool SidePop = false;
  bool SideBombPop = false;
  bool ColorPop = false;
  bool BombPop = false;
  bool Break = false;
  bool AnotherPop = false;
  bool SideColorPop = false;
  bool AntiBomb = false;
};
ENGINE_RECORD(BlockPopProperty, SidePop, SideBombPop, ColorPop, BombPop, Break, AnotherPop, SideColorPop, AntiBomb)

class BlockProperty {
 public:
  BlockProperty() = default;  // depth 0 and every flag false

  EDepth depth = static_cast<EDepth>(0);
  BlockMoveProperty moveProperty;
  BlockPopProperty popProperty;
};
ENGINE_RECORD(BlockProperty, depth, moveProperty, popProperty)

#pragma once
// The pictures of one piece kind, row by colour.
#include <vector>

#include "blocks/HpColorMatrix.h"
#include "core/EID.h"

struct BlockSpriteInfo {
  EID id = EID::NONE;
  std::vector<HpColorMatrix> colors;
};

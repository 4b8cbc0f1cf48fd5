#pragma once
// One result of judging a matched group: the special it makes (NONE for a plain pop), the block that
// becomes it and the blocks the result takes.
#include <vector>

#include "blocks/BlockHandle.h"
#include "core/EItem.h"

struct ItemBlockList {
  EItem eItem = EItem::NONE;
  BlockHandle masterBlock;
  std::vector<BlockHandle> removeBlocks;
};

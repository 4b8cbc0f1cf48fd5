/*
 * Pairs one ExceptionList value with the HpColorMatrix entries kept for it.
 */
#pragma once
#include <vector>

#include "blocks/ExceptionList.h"
#include "blocks/HpColorMatrix.h"

struct ExceptionSpriteInfo {
  ExceptionList Examples = ExceptionList::NONE;
  std::vector<HpColorMatrix> colors;
};

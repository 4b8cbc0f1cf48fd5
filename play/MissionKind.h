#pragma once
// One mission of a stage: collect `count` more pieces of a kind (and, for NORMAL, of a colour).
#include "core/EColor.h"
#include "core/EID.h"

class MissionKind {
 public:
  MissionKind(EID _id, EColor _color, int _count) : ID(_id), color(_color), count(_count) {}

  EID ID = EID::NONE;
  EColor color = EColor::NONE;
  int count = 0;  // still to collect
};

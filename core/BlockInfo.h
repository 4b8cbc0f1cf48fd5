#pragma once
// What block to make: kind, colour, hit points and a kind-specific extra value.
#include "core/EColor.h"
#include "core/EID.h"
#include "engine/io/Json.h"

// A plain record; where one is a map key the key is the object's identity, never its values.
class BlockInfo {
 public:
  BlockInfo() = default;
  BlockInfo(EID _id, EColor _color, int _hp, int _etc) : ID(_id), color(_color), HP(_hp), ETC(_etc) {}

  EID ID = EID::NONE;
  EColor color = EColor::NONE;
  int HP = 1;
  int ETC = 0;
};
ENGINE_RECORD(BlockInfo, ID, color, HP, ETC)

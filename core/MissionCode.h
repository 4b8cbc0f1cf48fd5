#pragma once
// One mission of a stage file: count * 10000 + EID * 10 + colour; -1 is an empty slot every reader skips.
#include "core/EColor.h"
#include "core/EID.h"

struct MissionCode {
  static constexpr int kEmptySlot = -1;

  int count = 0;
  EID id = EID::NORMAL;
  EColor color = EColor::NONE;

  static constexpr MissionCode Decode(int code) {
    return {code / 10000, static_cast<EID>((code % 10000) / 10), static_cast<EColor>(code % 10)};
  }
  static constexpr int Encode(int count, EID id, EColor color) {
    return count * 10000 + static_cast<int>(id) * 10 + static_cast<int>(color);
  }
};

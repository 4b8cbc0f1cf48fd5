#pragma once
// One block-mix entry of a stage file: weight * 10000 + EID * 10 + colour.
#include "core/EColor.h"
#include "core/EID.h"

struct BasicBlockCode {
  int weight = 0;
  EID id = EID::NORMAL;
  EColor color = EColor::RED;

  static constexpr BasicBlockCode Decode(int code) {
    return {code / 10000, static_cast<EID>((code % 10000) / 10), static_cast<EColor>(code % 10)};
  }
  static constexpr int Encode(int weight, EID id, EColor color) {
    return weight * 10000 + static_cast<int>(id) * 10 + static_cast<int>(color);
  }
};

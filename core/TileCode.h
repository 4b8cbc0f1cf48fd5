#pragma once
// One cell of a stage file: dropDirection * 10 + tileKind.
#include "core/EDirection.h"
#include "core/ETileKind.h"

struct TileCode {
  ETileKind tileKind = ETileKind::NORMAL;
  EDirection dropDirection = EDirection::UP;

  // A code below 10 falls upward. The result may hold out-of-range values for a bad code; CheckStageMapData
  // rejects those before the board reads them.
  static constexpr TileCode Decode(int code) {
    int dir = code >= 10 ? code / 10 : 0;
    return {static_cast<ETileKind>(code - 10 * dir), static_cast<EDirection>(dir)};
  }
  static constexpr int Encode(ETileKind kind, EDirection dropDirection) {
    return static_cast<int>(dropDirection) * 10 + static_cast<int>(kind);
  }
  // Kind 0..4 and a straight drop direction, the only ones the editor writes and the board can follow.
  static constexpr bool IsValid(int code) {
    TileCode t = Decode(code);
    int kind = static_cast<int>(t.tileKind), dir = static_cast<int>(t.dropDirection);
    return code >= 0 && IsETileKindValue(kind) && dir >= 0 && dir <= 3;
  }
};

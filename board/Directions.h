#pragma once
// Neighbour offsets of the board directions. Board rows grow downward, so UP is dy = -1.
#include "core/EDirection.h"
#include "engine/Math.h"

// The four straight directions, in the order every four-neighbour search visits them.
inline constexpr EDirection kSearchDirections[] = {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN};

// (dx, dy) of a direction; NONE and anything outside 0..7 give (0, 0).
inline constexpr engine::Vector2Int DirectionOffset(EDirection d) {
  switch (d) {
    case EDirection::UP: return {0, -1};
    case EDirection::LEFT: return {-1, 0};
    case EDirection::RIGHT: return {1, 0};
    case EDirection::DOWN: return {0, 1};
    case EDirection::UP_LEFT: return {-1, -1};
    case EDirection::UP_RIGHT: return {1, -1};
    case EDirection::DOWN_LEFT: return {-1, 1};
    case EDirection::DOWN_RIGHT: return {1, 1};
    default: return {0, 0};
  }
}

inline constexpr bool IsStraightDirection(EDirection d) {
  int v = static_cast<int>(d);
  return v >= 0 && v <= 3;
}

// The reverse of a straight direction d is 3 - d; other directions have none (NONE).
inline constexpr EDirection ReverseOf(EDirection d) {
  return IsStraightDirection(d) ? static_cast<EDirection>(3 - static_cast<int>(d)) : EDirection::NONE;
}

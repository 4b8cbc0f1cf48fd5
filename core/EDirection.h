#pragma once
// Board directions (y grows downward); offsets and neighbour logic live with the board.

enum class EDirection : int {
  UP = 0,
  LEFT = 1,
  RIGHT = 2,
  DOWN = 3,
  UP_LEFT = 4,
  UP_RIGHT = 5,
  DOWN_LEFT = 6,
  DOWN_RIGHT = 7,
  NONE = 8
};

inline constexpr bool IsEDirectionValue(int v) { return v >= 0 && v <= 8; }

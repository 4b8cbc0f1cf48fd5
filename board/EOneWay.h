#pragma once
// How a connection cell links its neighbours: X_TO_Y means the chain comes in from side X and leaves by side Y.

enum class EOneWay : int {
  NONE = 0,
  RIGHT_TO_LEFT = 1,
  LEFT_TO_RIGHT = 2,
  DOWN_TO_UP = 3,
  UP_TO_DOWN = 4,
  RIGHT_TO_DOWN = 5,
  DOWN_TO_LEFT = 6,
  DOWN_TO_RIGHT = 7,
  LEFT_TO_DOWN = 8,
  UP_TO_RIGHT = 9,
  LEFT_TO_UP = 10,
  RIGHT_TO_UP = 11,
  UP_TO_LEFT = 12
};

inline constexpr bool IsEOneWayValue(int v) { return v >= 0 && v <= 12; }

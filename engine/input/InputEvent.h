#pragma once
// One raw event from a backend, applied by the input phase in arrival order.
#include "engine/Math.h"
#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
  enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Pause, Resume, Quit };
  Type type = Type::PointerMove;
  Vector2 position;  // window px, y up (pointer events)
  Key key = Key::None;
  int button = 0;    // 0 = left (touch)
};

}  // namespace engine

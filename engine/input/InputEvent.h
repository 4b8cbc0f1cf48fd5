#pragma once
// One raw event from a backend, applied by the input phase in arrival order.
#include <string>

#include "engine/Math.h"
#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
  enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Pause, Resume, Quit, Text, Click };
  Type type = Type::PointerMove;
  Vector2 position;  // window px, y up (pointer events)
  Key key = Key::None;
  int button = 0;    // 0 = left (touch)
  std::string text;  // Text: UTF-8 typed while text input is on; Click: the object's name
};

}  // namespace engine

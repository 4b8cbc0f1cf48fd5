#pragma once
// Keys and pointer as of this frame's input phase. The left mouse button stands in for touch.
#include <vector>

#include "engine/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

struct Input {
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vector2 mousePosition();   // window px, y up

  // Backends queue raw events; the input phase takes them.
  static void Queue(const InputEvent& e);
  // Input phase: applies the queued events to the key and button state; returns them in order.
  static std::vector<InputEvent> BeginFrame();
  static void Reset();  // tests: nothing held, nothing queued
};

}  // namespace engine

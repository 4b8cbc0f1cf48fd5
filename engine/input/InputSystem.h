#pragma once
// The input phase: takes the backend's events, updates Input, and delivers pointer events to the top
// collider under the pointer: Exit, Enter and Over, then Down, Drag on each later held frame, and Up to
// the object that was pressed. Focus changes reach every component as OnApplicationPause.
#include "engine/Math.h"

namespace engine {

class Collider2D;

struct InputSystem {
  static void Install();  // once; later calls do nothing
  // The collider a pointer at this screen point (px, y up) would hit; null when none.
  static Collider2D* HitTest(Vector2 screen, class Camera** camera = nullptr);
  static void Reset();    // tests: forget the hover and press targets
};

}  // namespace engine

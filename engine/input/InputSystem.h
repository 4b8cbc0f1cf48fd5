#pragma once
// The input phase: takes the backend's events, updates Input, and delivers pointer events to the top
// collider under the pointer: Exit, Enter and Over, then Down, Drag on each later held frame, and Up to
// the object that was pressed. Focus changes reach every component as OnApplicationPause.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

class Camera;
class Collider2D;

// This frame's pointer input as the passes see it.
struct PointerFrame {
  const std::vector<InputEvent>& events;  // in arrival order
  Vector2 position, delta;                // px, y up
};

// The UI's pointer handling runs before the colliders (a press reaches both, UI first); its clicks after them.
enum class InputPass { BeforeColliders, AfterColliders };

struct InputSystem {
  static void Install();  // once; later calls do nothing
  static int AddPass(InputPass when, std::function<void(const PointerFrame&)> pass);
  static void RemovePass(int id);
  // The collider a pointer at this screen point (px, y up) would hit; null when none.
  static Collider2D* HitTest(Vector2 screen, Camera** camera = nullptr);
  static void Reset();    // tests: forget the hover and press targets
};

}  // namespace engine

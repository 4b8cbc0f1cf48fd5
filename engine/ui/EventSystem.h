#pragma once
// The UI's pointer: hover, press, drag and release bubble up from the top UI hit until a hook returns true;
// a press and release on the same selectable, moved less than dragThreshold px, clicks it. The UI does not
// block colliders: they get the same press after the UI.
#include <vector>

#include "engine/Math.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

class InputField;

struct EventSystem {
  static std::vector<UiHit> RaycastAll(Vector2 screen);  // px, y up; topmost first
  static bool IsPointerOverUI();                         // at the current pointer position
  static inline float dragThreshold = 10;                // px

  // The press in progress, for drag handlers.
  static bool pointerHeld();
  static Vector2 pressPosition();
  static int pressSerial();  // grows with each press

  static InputField* focused();
  static void SetFocus(InputField* field);  // null ends the edit of the focused field

  static void Reset();  // tests: no hover, press, focus or pending click
};

}  // namespace engine::ui

namespace engine {
using ui::EventSystem;
}

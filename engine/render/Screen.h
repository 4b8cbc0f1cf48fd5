#pragma once
// The window's size in pixels (540×960 portrait unless a backend or test says otherwise).
#include "engine/Math.h"

namespace engine {

struct Screen {
  static int width();
  static int height();
  static Rect safeArea();  // px, y up; the whole screen unless set
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
  static void ResetSafeArea();  // back to the whole screen
};

}  // namespace engine

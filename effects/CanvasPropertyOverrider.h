#pragma once
// Fits its canvas into the screen's safe area and sorts it relative to the root canvas.
#include "engine/core/Component.h"

class CanvasPropertyOverrider : public engine::Component {
 public:
  bool isSafeCanvas = true;
  int additionalSortingOrder = 0;
  void UpdateCanvasProperty(int rootSortingOrder);
};

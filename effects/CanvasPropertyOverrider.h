#pragma once
// Fits its canvas into the screen's safe area and sorts it relative to the root canvas.
#include <vector>

#include "engine/core/Component.h"

class CanvasPropertyOverrider : public engine::Component {
 public:
  bool isSafeCanvas = true;
  int additionalSortingOrder = 0;
  CanvasPropertyOverrider();
  ~CanvasPropertyOverrider() override;
  void UpdateCanvasProperty(int rootSortingOrder);
  // Live overriders in creation order (inactive and pending ones too).
  static const std::vector<CanvasPropertyOverrider*>& all();
};

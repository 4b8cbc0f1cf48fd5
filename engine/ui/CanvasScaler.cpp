/*
 * Turns a viewport size into a canvas scale factor and keeps the last answer until a setter or a
 * different viewport makes it stale.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/UiStructure.h"

namespace engine::ui {

CanvasScaler::CanvasScaler() { detail::UiStructureChanged(); }
CanvasScaler::~CanvasScaler() { detail::UiStructureChanged(); }

float CanvasScaler::FactorFor(Vector2 viewport) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constant_ > 1e-4f ? constant_ : 1e-4f;
  if (reference_.x <= 0 || reference_.y <= 0 || viewport.x <= 0 || viewport.y <= 0) return 1;
  if (known_ && knownViewport_.x == viewport.x && knownViewport_.y == viewport.y) return knownFactor_;
  float lw = std::log2(viewport.x / reference_.x), lh = std::log2(viewport.y / reference_.y);
  // Blending the log2 ratios lets opposite ones cancel: 1600 × 300 against 800 × 600 gives 1 and
  // -1, so match 0.5 yields factor 1.
  knownFactor_ = std::exp2(lw + (lh - lw) * match_);
  knownViewport_ = viewport;
  known_ = true;
  return knownFactor_;
}

}  // namespace engine::ui

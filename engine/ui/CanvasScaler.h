#pragma once
// Scales a root screen-space canvas: with ScaleWithScreenSize the factor is
// 2^lerp(log2(w / refW), log2(h / refH), match), w × h being the canvas's viewport.
#include "engine/Math.h"
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  CanvasScaler();
  ~CanvasScaler() override;
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) { mode_ = m; known_ = false; }
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r) { reference_ = r; known_ = false; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); known_ = false; }
  float scaleFactor() const { return constant_; }  // ConstantPixelSize
  void SetScaleFactor(float s) { constant_ = s; known_ = false; }

  float FactorFor(Vector2 viewport) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 reference_{800, 600};
  float match_ = 0;
  float constant_ = 1;
  // The last answer: layout asks for it many times a frame with the same viewport.
  mutable bool known_ = false;
  mutable Vector2 knownViewport_;
  mutable float knownFactor_ = 1;
};

}  // namespace engine::ui

namespace engine {
using ui::CanvasScaler;
}

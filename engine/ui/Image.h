#pragma once
// A sprite stretched over the rect, or a plain rectangle of its colour without one. A fill method other than None
// draws only fillAmount (clamped to 0–1) of it, from fillOrigin.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return clockwise_; }
  void SetFillClockwise(bool c) { clockwise_ = c; }

  // The rect takes the sprite's size in pixels (scaled by 100 / pixelsPerUnit).
  void SetNativeSize();
  void Paint(UiPainter& painter) override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool clockwise_ = true;
};

}  // namespace engine::ui

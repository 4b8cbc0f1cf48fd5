#pragma once
// Base of everything a canvas draws: a colour and whether raycasts can hit it.
#include "engine/Math.h"
#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;
struct UiPainter;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }
  RectTransform* rectTransform() const;

  // Adds this graphic's triangles; called depth-first, the last child on top.
  virtual void Paint(UiPainter& painter) = 0;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui

namespace engine {
using ui::Graphic;
}

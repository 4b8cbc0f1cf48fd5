#pragma once
// An editing tool: a drag that starts on its object moves the object's rectangle inside its parent, following
// the pointer; a press that moves less than EventSystem::dragThreshold leaves it where it is (so it still clicks).
#include "engine/Math.h"
#include "engine/core/Component.h"

namespace engine::ui {

class DragMover : public Component {
 public:
  bool OnPointerDrag(const PointerEvent& e) override;

 private:
  int serial_ = -1;
  bool moving_ = false;
  Vector2 grab_, start_;  // pointer and anchored position in the parent's space when the move began
};

}  // namespace engine::ui

namespace engine {
using ui::DragMover;
}

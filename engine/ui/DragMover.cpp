/*
 * Moves a rectangle by the pointer's travel in its parent's space, added to the anchored position
 * saved when the move began, so repeated drags pile up no rounding error.
 */
#include "engine/ui/DragMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PointerEvent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool DragMover::OnPointerDrag(const PointerEvent& e) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  RectTransform* space = rt ? rt->parentRect() : nullptr;
  if (!space) return false;
  if (serial_ != EventSystem::pressSerial()) {  // a new press
    serial_ = EventSystem::pressSerial();
    moving_ = false;
  }
  if (!moving_) {
    Vector2 d = e.position - EventSystem::pressPosition();
    // True still consumes the drag below the threshold, so it does not bubble on to the parents.
    if (std::sqrt(d.x * d.x + d.y * d.y) < EventSystem::dragThreshold) return true;
    if (!space->ScreenPointToLocalPoint(EventSystem::pressPosition(), grab_)) return true;
    start_ = rt->anchoredPosition();
    moving_ = true;
  }
  Vector2 now;
  if (space->ScreenPointToLocalPoint(e.position, now)) rt->SetAnchoredPosition(start_ + (now - grab_));
  return true;
}

}  // namespace engine::ui

#pragma once
// Moves its content inside the viewport. A drag past EventSystem::dragThreshold scrolls (and so never clicks).
// In phase 10 a content that moved since the last notice, by drag or by code, fires onValueChanged once with the
// normalized position; a handler that moves it again is notified the next frame, never from inside the call.
// normalizedPosition: 0 = left / bottom edges aligned, 1 = right / top.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect();
  ~ScrollRect() override;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* c);
  RectTransform* viewport() const;  // its own rect when none is set
  void SetViewport(RectTransform* v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool h) { horizontal_ = h; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  bool dragging() const { return dragging_; }
  // Off: every step clamps and compares in full, even when nothing it reads changed (tests compare both ways).
  static void SetSkipQuietSteps(bool on);

  Event<Vector2> onValueChanged;

  bool OnPointerDrag(const PointerEvent& e) override;
  // Phase 10: ends drags, keeps clamped content inside, sends the notices.
  static void UpdateAll();

 private:
  struct Bounds {
    Rect view, content;  // in the viewport's space
  };
  bool GetBounds(Bounds& b) const;
  void MoveContent(Vector2 delta);  // viewport-space units
  void Clamp();
  void Step(uint64_t mark);

  Ref<RectTransform> content_, viewport_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  bool dragging_ = false;
  int dragSerial_ = -1;
  Vector2 dragStart_, contentStart_;
  bool havePrev_ = false;
  Vector3 prevPos_;
  Vector2 prevSize_, prevView_;
  // What the last full step read (transforms by their change stamps against the mark taken before it): while all
  // of it stands, a step would clamp by nothing and find nothing moved.
  bool quiet_ = false;
  uint64_t quietMark_ = 0;
  const RectTransform* quietView_ = nullptr;
  bool quietClamps_ = false, quietH_ = false, quietV_ = false;
  Vector2 quietPivot_, quietViewPivot_;
};

}  // namespace engine::ui

namespace engine {
using ui::ScrollRect;
}

/*
 * Stores grid values behind plain getters and setters. A change triggers nothing here, so code
 * that has already placed children must read the values again to follow it.
 */
#pragma once
// Grid settings kept for the code that places the children; nothing is laid out automatically.
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/render/WorldText.h"

namespace engine::ui {

// Handed out by value, so changing one side of a group's padding means editing a copy and passing
// it to SetPadding.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 v) { cellSize_ = v; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v) { spacing_ = v; }
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  Corner startCorner() const { return corner_; }
  void SetStartCorner(Corner c) { corner_ = c; }
  Axis startAxis() const { return axis_; }
  void SetStartAxis(Axis a) { axis_ = a; }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { constraint_ = c; }
  int constraintCount() const { return constraintCount_; }
  // Zero and negative counts become 1 (-3 gives 1), so the count can be used as a divisor.
  void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

 private:
  Vector2 cellSize_{100, 100}, spacing_;
  RectOffset padding_;
  Corner corner_ = Corner::UpperLeft;
  Axis axis_ = Axis::Horizontal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  Constraint constraint_ = Constraint::Flexible;
  // Kept under Flexible too: switching to a fixed constraint without setting a count gives 2
  // columns or rows.
  int constraintCount_ = 2;
};

}  // namespace engine::ui

namespace engine {
using ui::GridLayoutGroup;
using ui::RectOffset;
}

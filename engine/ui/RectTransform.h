#pragma once
// A rectangle laid out inside its parent's rectangle. With parent rect P:
//   a = P.min + P.size·anchorMin, b = P.min + P.size·anchorMax, size = b − a + sizeDelta,
//   local position = a + (b − a)·pivot + anchoredPosition.
// The Transform's local position follows; moving the Transform directly updates anchoredPosition.
// A root canvas in screen space takes its size from the screen (see Canvas).
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component, public TransformWatcher {
 public:
  RectTransform();
  ~RectTransform() override;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Edges relative to the anchors: offsetMin = lower-left, offsetMax = upper-right.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // Own space, relative to the pivot: x = −width·pivot.x.
  Rect rect() const;
  Vector2 size() const;
  // Corners in world space (screen px for a screen-space canvas): lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;

  // Screen px (y up) → this rect's own space, through the canvas it is drawn on; false without a canvas or camera.
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
  Vector2 ScreenPoint() const;  // the pivot in screen px (y up)

  RectTransform* parentRect() const;  // null at a root
  // True when SetAnchorMin(min) and SetAnchorMax(max) would change nothing at all, now or in the frame's layout.
  bool AnchorsAlreadySettled(Vector2 min, Vector2 max) const;
  // Writes the Transform's local position from the layout values (done for every rect in phase 10).
  void ApplyLayout();
  // The same for a rect below a root canvas, with the parent's rect already known (null: no parent rect), so
  // that one pass from the root down lays out a whole tree; returns this rect for the children.
  Rect ApplyLayoutIn(const Rect* parent);

 private:
  friend class LayoutPass;
  static void Reparented(GameObject& moved);
  void TransformMoved() override;
  void Look() const;
  void MarkForLayout();
  void Sync() const;
  void SyncAt(Vector2 ref) const;
  Vector2 ReferencePoint() const;  // a + (b − a)·pivot in the parent's space
  Vector2 ReferenceIn(const Rect& parent) const;
  bool IsScreenRoot() const;

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchored_;
  mutable Vector3 written_;
  mutable bool haveWritten_ = false;
  // The frame's layout visits only rects marked since it last ran (see UiSystem).
  bool queued_ = false;
  bool laid_ = false;  // laidRect_ holds what the last layout handed the children
  Rect laidRect_;
  // Own canvas and parent rect, good while detail::uiStructure equals looked_.
  mutable uint64_t looked_ = 0;
  mutable const Canvas* canvas_ = nullptr;
  mutable RectTransform* parent_ = nullptr;
  // The topmost ancestor (or self) with a Canvas and the depth below the root, for the layout queue; good while
  // detail::uiStructure equals chainLooked_.
  uint64_t chainLooked_ = 0;
  GameObject* chainTop_ = nullptr;
  int chainDepth_ = 0;
};

}  // namespace engine::ui

namespace engine {
using ui::RectTransform;
}

#pragma once
// Position, rotation and scale of a GameObject relative to its parent; the hierarchy itself lives on GameObject.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Math.h"
#include "engine/core/Component.h"

namespace engine {

// Told of every move of the Transform it watches (a RectTransform: layout then lays out only what changed).
class TransformWatcher {
 public:
  virtual void TransformMoved() = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform : public Component {
 public:
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root() const;
  bool IsChildOf(const Transform& other) const;  // true for self too

  int childCount() const;
  Transform* GetChild(int index) const;
  // Direct child by exact name; "a/b" walks down. Inactive children count.
  Transform* Find(std::string_view name) const;

  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (!SameBits(localPosition_, p)) Touched();
    localPosition_ = p;
    if (watcher_) watcher_->TransformMoved();
  }
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (!SameBits(localScale_, s)) Touched();
    localScale_ = s;
  }
  Vector3 lossyScale() const;
  Vector3 localEulerAngles() const { return localEuler_; }  // degrees
  void SetLocalEulerAngles(Vector3 e) {
    if (!SameBits(localEuler_, e)) Touched();
    localEuler_ = e;
  }
  Vector3 eulerAngles() const;  // sum along the chain (exact for rotations about z)
  void SetEulerAngles(Vector3 e);
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDelta) {  // exact for turns about z
    Vector3 e = localEuler_ + eulerDelta;
    if (!SameBits(localEuler_, e)) Touched();
    localEuler_ = e;
  }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 dir) const;  // rotation only

  // Change marks. A reader takes NextMark() before it reads world-space values; any later write to a transform,
  // to one of its ancestors, or a re-parent of either, leaves the transform's changeStamp() above that mark. So
  // "changeStamp() <= mark" says in one look that nothing its world position depends on was written since.
  static uint64_t NextMark() { return changeEpoch_++; }
  uint64_t changeStamp() const { return changed_; }

  TransformWatcher* watcher() const { return watcher_; }
  void SetWatcher(TransformWatcher* w) { watcher_ = w; }
  // Hears of every re-parent, after it (the UI lays the moved subtree out again).
  static void SetReparentListener(void (*fn)(GameObject& moved));

 private:
  Vector3 ToParent(Vector3 p) const;    // local space → parent space
  Vector3 FromParent(Vector3 p) const;  // parent space → local space
  // A write of the very same value changes nothing (the UI puts its root canvases in place every frame).
  static bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  // Stamps this one and its subtree with the current epoch; a stamped node's subtree is always stamped too, so
  // the walk stops there, and a transform written again and again between two marks walks only once.
  void Touched() {
    if (changed_ != changeEpoch_) StampSubtree();
  }
  void StampSubtree();
  static inline uint64_t changeEpoch_ = 1;
  uint64_t changed_ = changeEpoch_;
  Vector3 localPosition_{0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Vector3 localEuler_{0, 0, 0};
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine

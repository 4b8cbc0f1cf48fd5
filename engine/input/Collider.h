#pragma once
// 2D shapes that take pointer input (no physics). The input phase hit-tests them.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o) { offset_ = o; }
  virtual bool OverlapPoint(Vector2 world) const = 0;
  uint64_t creationIndex() const { return creation_; }
  static const std::vector<Collider2D*>& all();  // every live collider, in creation order

 private:
  Vector2 offset_;
  uint64_t creation_;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }  // local units
  void SetSize(Vector2 s) { size_ = s; }
  bool OverlapPoint(Vector2 world) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }  // local units (the larger axis of the scale)
  void SetRadius(float r) { radius_ = r; }
  bool OverlapPoint(Vector2 world) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine

/*
 * Registers each live collider in one shared list and answers whether a world point lies inside a
 * box or a circle.
 */
#include "engine/input/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
std::vector<Collider2D*>& Colliders() {
  static std::vector<Collider2D*> all;
  return all;
}
uint64_t g_nextCollider = 0;
}  // namespace

Collider2D::Collider2D() : creation_(g_nextCollider++) {
  Colliders().push_back(this);
  InputSystem::Install();
}

Collider2D::~Collider2D() { std::erase(Colliders(), this); }

const std::vector<Collider2D*>& Collider2D::all() { return Colliders(); }

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
  // The inverse transform undoes rotation and scale, so the box test is a plain range check in
  // local units: size 2 spans -1 to 1, edges included.
  Vector3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  Vector2 d = Vector2{local.x, local.y} - offset();
  return std::fabs(d.x) <= size_.x * 0.5f && std::fabs(d.y) <= size_.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
  Vector3 centre = transform().TransformPoint({offset().x, offset().y, 0});
  Vector3 s = transform().lossyScale();
  // A mirrored object has a negative scale, hence fabs: radius 0.5 under scale (2, -3) gives 1.5.
  float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  float dx = world.x - centre.x, dy = world.y - centre.y;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace engine

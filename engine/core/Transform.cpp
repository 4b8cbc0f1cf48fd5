/*
 * Places objects relative to their parents and works out world values by walking up the chain at
 * each call. ToParent and FromParent cross one level, and the point functions chain them. World
 * angles are the per-axis sum of the chain and world scale the per-axis product. Setters taking
 * world values turn them into local ones first.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
// Exact values at multiples of 90 degrees, so quarter turns do not smear positions.
void SinCosDeg(float deg, float& s, float& c) {
  // Brings the angle into the range from 0 to 360, so -90 becomes 270 and takes an exact branch.
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  if (r == 0) { s = 0; c = 1; return; }
  if (r == 90) { s = 1; c = 0; return; }
  if (r == 180) { s = 0; c = -1; return; }
  if (r == 270) { s = -1; c = 0; return; }
  double rad = static_cast<double>(r) * 3.14159265358979323846 / 180.0;
  s = static_cast<float>(std::sin(rad));
  c = static_cast<float>(std::cos(rad));
}
bool Unturned(const Vector3& e) { return e.x == 0 && e.y == 0 && e.z == 0; }
// Rotation order as Z, then X, then Y.
Vector3 RotateBy(Vector3 e, Vector3 p) {
  float s, c;
  // With e.z at 90, s is 1 and c is 0, so (1, 0, 0) becomes (0, 1, 0).
  if (e.z != 0) { SinCosDeg(e.z, s, c); p = {c * p.x - s * p.y, s * p.x + c * p.y, p.z}; }
  if (e.x != 0) { SinCosDeg(e.x, s, c); p = {p.x, c * p.y - s * p.z, s * p.y + c * p.z}; }
  if (e.y != 0) { SinCosDeg(e.y, s, c); p = {c * p.x + s * p.z, p.y, -s * p.x + c * p.z}; }
  return p;
}
// Undoes RotateBy: the negated angles must go in the opposite order, as turns about different axes
// do not commute.
Vector3 Unrotate(Vector3 e, Vector3 p) {
  float s, c;
  if (e.y != 0) { SinCosDeg(-e.y, s, c); p = {c * p.x + s * p.z, p.y, -s * p.x + c * p.z}; }
  if (e.x != 0) { SinCosDeg(-e.x, s, c); p = {p.x, c * p.y - s * p.z, s * p.y + c * p.z}; }
  if (e.z != 0) { SinCosDeg(-e.z, s, c); p = {c * p.x - s * p.y, s * p.x + c * p.y, p.z}; }
  return p;
}
// An axis scaled to zero has no inverse; it gives 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
void (*reparentListener)(GameObject&) = nullptr;
}  // namespace

// There is one slot: a new listener replaces the last, and null turns the call off.
void Transform::SetReparentListener(void (*fn)(GameObject&)) { reparentListener = fn; }

// A child that already has the current epoch is skipped with all below it, so a transform must not
// be stamped without its subtree.
void Transform::StampSubtree() {
  changed_ = changeEpoch_;
  for (GameObject* child : gameObject().children_)
    if (Transform* t = child->transform_; t && t->changed_ != changeEpoch_) t->StampSubtree();
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent_;
  return p ? p->transform_ : nullptr;
}

Transform& Transform::root() const { return gameObject().root().transform(); }

// Starts at this transform itself, so SetParent also refuses an object as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  GameObject* np = newParent ? &newParent->gameObject() : nullptr;
  if (np == go.parent_) return;
  // Such a move would close a loop, and the walks up the chain would not end.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("SetParent refused: " + go.name() + " cannot go under its own descendant " + np->name());
    return;
  }
  Vector3 worldPos, worldEuler, worldScale;
  // Read before Reparent, while the old chain still gives the world values.
  if (worldPositionStays) {
    worldPos = position();
    worldEuler = eulerAngles();
    worldScale = lossyScale();
  }
  detail::World::Get().Reparent(go, np);
  Touched();  // a new chain above it
  if (worldPositionStays) {
    if (Transform* p = parent()) {
      Vector3 ps = p->lossyScale();
      // A world scale of 2 under a parent at 4 gives a local scale of 0.5.
      localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
      localEuler_ = worldEuler - p->eulerAngles();
    } else {
      localScale_ = worldScale;
      localEuler_ = worldEuler;
    }
    // Comes last, so that the watcher it calls sees the new scale and angles.
    SetPosition(worldPos);
  }
  if (reparentListener) reparentListener(go);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(ch.size())) {
    Log::Error("GetChild(" + std::to_string(index) + ") out of range on " + gameObject().name());
    return nullptr;
  }
  return ch[index]->transform_;
}

// Follows a path such as "Arm/Hand" one level at a time. Each level takes the first child of that
// name and does not try a later namesake if the rest of the path fails.
Transform* Transform::Find(std::string_view name) const {
  const Transform* t = this;
  while (t) {
    size_t slash = name.find('/');
    std::string_view part = name.substr(0, slash);
    const Transform* next = nullptr;
    for (GameObject* child : t->gameObject().children_)
      if (child->name() == part) {
        next = child->transform_;
        break;
      }
    if (!next || slash == std::string_view::npos) return const_cast<Transform*>(next);
    name = name.substr(slash + 1);
    t = next;
  }
  return nullptr;
}

// Top-level objects take their order from the World's roots. One missing from its list gives 0.
int Transform::siblingIndex() const {
  GameObject& go = gameObject();
  auto& list = go.parent_ ? go.parent_->children_ : detail::World::Get().roots;
  auto it = std::find(list.begin(), list.end(), &go);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = gameObject();
  auto& list = go.parent_ ? go.parent_->children_ : detail::World::Get().roots;
  auto it = std::find(list.begin(), list.end(), &go);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts places after the object is taken out: in A, B, C, moving A to 1 gives B, A,
  // C.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, &go);
}

// Relies on the clamp to bring this large index down to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Most levels are not turned: RotateBy would give p back as it is (it skips every zero angle).
Vector3 Transform::ToParent(Vector3 p) const {
  // Scale, then turn, then shift: with scale 2, z angle 90 and position (5, 0, 0), the point (1,
  // 0, 0) becomes (2, 0, 0), (0, 2, 0) and then (5, 2, 0).
  p = {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
  return (Unturned(localEuler_) ? p : RotateBy(localEuler_, p)) + localPosition_;
}

Vector3 Transform::FromParent(Vector3 p) const {
  p = p - localPosition_;
  if (!Unturned(localEuler_)) p = Unrotate(localEuler_, p);
  return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  for (const Transform* t = this; t; t = t->parent()) local = t->ToParent(local);
  return local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // A world point has to come down from the topmost level, so the parents go first, the reverse of
  // TransformPoint.
  if (Transform* p = parent()) world = p->InverseTransformPoint(world);
  return FromParent(world);
}

// Applies turns alone, so scale and position do not affect the direction.
Vector3 Transform::TransformDirection(Vector3 dir) const {
  for (const Transform* t = this; t; t = t->parent())
    if (!Unturned(t->localEuler_)) dir = RotateBy(t->localEuler_, dir);
  return dir;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  const Vector3 local = p ? p->InverseTransformPoint(world) : world;
  // Compared before the write. Touched is skipped when the local bits stay the same, but the
  // watcher is told at each call.
  if (!SameBits(localPosition_, local)) Touched();
  localPosition_ = local;
  if (watcher_) watcher_->TransformMoved();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* t = parent(); t; t = t->parent()) {
    Vector3 ps = t->localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

// The sum is not wrapped: 270 under a parent at 180 gives 450. SetEulerAngles subtracts the same
// parent sum, so the two agree up to rounding.
Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler_;
  for (Transform* t = parent(); t; t = t->parent()) e += t->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vector3 e) {
  Transform* p = parent();
  const Vector3 local = p ? e - p->eulerAngles() : e;
  if (!SameBits(localEuler_, local)) Touched();
  localEuler_ = local;
}

}  // namespace engine

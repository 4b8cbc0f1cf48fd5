/*
 * Converts between world positions and points of a sprite given as fractions of its size, and
 * tests whether the pointer is over UI. Snapping runs the conversion both ways: world position to
 * a pixel-aligned fraction, then back to a world position through the parent's transform.
 */
#include "core/zUtils.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// The centre of the pixel holding normalised coordinate p on an axis of n pixels.
float PixelCentre(float p, float n) {
  // The half pixel goes away from zero because trunc rounds towards it. On 10 pixels, 0.32 gives
  // (3 + 0.5) / 10 = 0.35 and -0.32 gives -0.35.
  float s = p < 0 ? -0.5f : 0.5f;
  return (std::trunc(n * p) + s) / n;
}
// An empty sprite would divide by zero.
bool HasArea(const engine::Sprite& spr) {
  return spr.rect().width > 0 && spr.rect().height > 0 && spr.pixelsPerUnit() > 0;
}
}  // namespace

bool zUtils::IsPointerOverUIObject() {
  return !engine::ui::EventSystem::RaycastAll(engine::Input::mousePosition()).empty();
}

Vector2 zUtils::zNormlizedPivot(const engine::Sprite& spr) {
  if (!HasArea(spr)) return {0, 0};
  engine::Rect r = spr.rect();
  return {spr.pivot().x / r.width, spr.pivot().y / r.height};
}

Vector2 zUtils::zWorldPositionToPivot(const engine::SpriteRenderer& rndr, Vector3 world_pos, bool pixel_align) {
  const auto& spr = rndr.sprite();
  if (!spr || !HasArea(*spr)) return {0, 0};
  Vector3 local = rndr.transform().InverseTransformPoint(world_pos);
  float w = spr->rect().width, h = spr->rect().height, ppu = spr->pixelsPerUnit();
  Vector2 p = zNormlizedPivot(*spr);
  // Local units become pixels, then a share of the width. With 100 pixels per unit, width 50 and
  // pivot 0.5, a local x of 0.102 gives 0.5 + 0.204 = 0.704, which aligns to 0.71. Positions
  // outside the sprite give values outside 0 to 1.
  p.x += local.x * ppu / w;
  p.y += local.y * ppu / h;
  if (pixel_align) {
    p.x = PixelCentre(p.x, w);
    p.y = PixelCentre(p.y, h);
  }
  return p;
}

Vector3 zUtils::zPivotToLocalPosition(const engine::SpriteRenderer& rndr, Vector2 pivot) {
  const auto& spr = rndr.sprite();
  if (!spr || !HasArea(*spr)) return {0, 0, 0};
  Vector2 n = zNormlizedPivot(*spr);
  float w = spr->rect().width, h = spr->rect().height, ppu = spr->pixelsPerUnit();
  // Inverse of the step above: 50 * (0.71 - 0.5) / 100 = 0.105 local units. The point lies in the
  // sprite's plane, so z is 0.
  return {w * (pivot.x - n.x) / ppu, h * (pivot.y - n.y) / ppu, 0};
}

Vector3 zUtils::zPivotToWorldPosition(const engine::SpriteRenderer& rndr, Vector2 pivot) {
  return rndr.transform().TransformPoint(zPivotToLocalPosition(rndr, pivot));
}

void zUtils::zSnapToParentPixelCenter(engine::Transform& tr, bool zkeep) {
  engine::Transform* parent = tr.parent();
  if (!parent) return;
  auto* rndr = parent->gameObject().GetComponent<engine::SpriteRenderer>();
  if (!rndr || !rndr->sprite()) return;
  Vector2 p = zWorldPositionToPivot(*rndr, tr.position(), true);
  Vector3 q = zPivotToWorldPosition(*rndr, p);
  // With zkeep the object keeps its world depth; without it, it moves into the plane of the
  // parent's sprite.
  tr.SetPosition({q.x, q.y, zkeep ? tr.position().z : q.z});
}

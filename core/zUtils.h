#pragma once
// Pointer-over-UI test and conversions between world positions and normalised sprite pivots, used to snap an
// object onto the centre of a pixel of its parent's sprite.
#include "engine/Math.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

class zUtils {
 public:
  static bool IsPointerOverUIObject();
  static engine::Vector2 zNormlizedPivot(const engine::Sprite& spr);
  static engine::Vector2 zWorldPositionToPivot(const engine::SpriteRenderer& rndr, engine::Vector3 world_pos,
                                               bool pixel_align);
  static engine::Vector3 zPivotToLocalPosition(const engine::SpriteRenderer& rndr, engine::Vector2 pivot);
  static engine::Vector3 zPivotToWorldPosition(const engine::SpriteRenderer& rndr, engine::Vector2 pivot);
  static void zSnapToParentPixelCenter(engine::Transform& tr, bool zkeep);
};

/*
 * Turns an object's name into a screen point, either from the corners of its laid-out rectangle or
 * by projecting a world position through a camera.
 */
#include "engine/input/ClickTarget.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<Vector2> ScreenCentreOf(std::string_view name) {
  GameObject* go = GameObject::Find(name);
  if (!go) return std::nullopt;
  if (const auto* rt = go->GetComponent<ui::RectTransform>()) {
    ui::UiSystem::Layout();  // as a raycast does: rects made this frame have their place
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 are taken as opposite, so their midpoint is the centre even of a turned
    // rectangle: (10, 20) and (30, 60) give (20, 40).
    Vector3 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z};
    const ui::Canvas* canvas = go->GetComponentInParent<ui::Canvas>();
    // Corners on a screen-space canvas are used as pixels directly; others must go through the
    // canvas's event camera.
    if (canvas && !canvas->isScreenSpace()) {
      Camera* cam = canvas->eventCamera();
      if (!cam) return std::nullopt;
      mid = cam->WorldToScreenPoint(mid);
    }
    return Vector2{mid.x, mid.y};
  }
  Vector3 world = go->transform().position();
  if (const auto* col = go->GetComponent<Collider2D>())
    world = go->transform().TransformPoint({col->offset().x, col->offset().y, 0});
  // The top camera that draws the object's layer, as the hit test looks.
  const int layer = go->layer();
  std::vector<Camera*> cams = Camera::allCameras();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    // Layer 5 tests bit 32 of the mask. A layer outside 0 to 31 has no bit, so the first camera
    // tried is taken.
    if (layer >= 0 && layer < 32 && !((*it)->cullingMask() & (1u << layer))) continue;
    Vector3 s = (*it)->WorldToScreenPoint(world);
    return Vector2{s.x, s.y};
  }
  return std::nullopt;
}

}  // namespace engine

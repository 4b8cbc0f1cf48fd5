#pragma once
// One camera's mapping from world units to window pixels while a frame is drawn.
#include <vector>

#include "engine/Math.h"

namespace engine {

class Camera;

struct RenderView {
  const Camera* camera = nullptr;
  int cameraIndex = 0;
  Rect viewport;                 // window px, y down
  bool partialViewport = false;  // viewport smaller than the window: clip to it
  float pixelsPerUnit = 1;       // window px per world unit
  std::vector<Rect> masks;       // active sprite masks, window px, y down
  // The camera's mapping, taken once per frame so vertices need no transform walk.
  Vector2 camera2D;              // camera position, units
  Vector2 halfExtent{1, 1};      // half the view, units
  Vector2 ToWindow(Vector3 world) const {
    float x = viewport.x + (world.x - camera2D.x + halfExtent.x) / (2 * halfExtent.x) * viewport.width;
    float y = viewport.y + (camera2D.y + halfExtent.y - world.y) / (2 * halfExtent.y) * viewport.height;
    return {x, y};
  }
};

}  // namespace engine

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
  Vector2 ToWindow(Vector3 world) const;
};

}  // namespace engine

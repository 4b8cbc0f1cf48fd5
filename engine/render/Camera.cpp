/*
 * Keeps a process-wide list of living cameras and converts between world units and pixels. The
 * constructor and destructor maintain the list, while main and allCameras filter it by active
 * state on each call. The conversions start from pixelRect, which follows the current screen size,
 * and MakeView packs the same numbers for drawing.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> all;
  return all;
}
uint64_t g_nextCamera = 0;
bool Usable(const Camera* c) { return c->isActiveAndEnabled(); }
}  // namespace

Camera::Camera() : creation_(g_nextCamera++) {
  Cameras().push_back(this);
  RenderSystem::Install();
}

Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!Usable(c)) continue;
    // A tagged camera wins at once, even over an older untagged one; depth plays no part here.
    if (c->gameObject().tag() == "MainCamera") return c;
    if (!first || c->creation_ < first->creation_) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Cameras())
    if (Usable(c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->creation_ < b->creation_;
  });
  return out;
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1;
}

Rect Camera::pixelRect() const {
  float w = float(Screen::width()), h = float(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Rect p = pixelRect();
  Vector3 cam = transform().position();
  float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
  // With size 5, a full 540x960 screen and the camera at the origin, world y 2.5 gives (2.5 + 5) /
  // 10 * 960 = 720.
  return {p.x + (world.x - cam.x + halfW) / (2 * halfW) * p.width,
          p.y + (world.y - cam.y + halfH) / (2 * halfH) * p.height, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect p = pixelRect();
  Vector3 cam = transform().position();
  float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
  return {cam.x + (screen.x - p.x) / p.width * 2 * halfW - halfW,
          cam.y + (screen.y - p.y) / p.height * 2 * halfH - halfH, cam.z + screen.z};
}

RenderView Camera::MakeView(int index) const {
  RenderView v;
  v.camera = this;
  v.cameraIndex = index;
  Rect p = pixelRect();
  float h = float(Screen::height());
  // Window y runs down, so the viewport's top edge becomes its y: on a 960 px screen, the lower
  // half has yMax 480 and starts at 480.
  v.viewport = {p.x, h - p.yMax(), p.width, p.height};
  // Half a pixel of slack keeps float rounding from marking a full-screen camera as partial.
  v.partialViewport = p.x > 0.5f || p.y > 0.5f || p.xMax() < Screen::width() - 0.5f || p.yMax() < h - 0.5f;
  v.pixelsPerUnit = p.height / (2 * orthographicSize_);
  Vector3 cam = transform().position();
  v.camera2D = {cam.x, cam.y};
  v.halfExtent = {orthographicSize_ * aspect(), orthographicSize_};
  return v;
}

}  // namespace engine

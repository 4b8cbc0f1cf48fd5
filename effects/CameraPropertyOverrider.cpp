/*
 * Keeps a shared list of its instances, which the constructor joins and the destructor leaves, and
 * sets a camera viewport from two flags. Code that walks the list calls UpdateCameraProperty.
 */
#include "effects/CameraPropertyOverrider.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {
// The list is created on first use, so it exists before the first constructor adds to it.
std::vector<CameraPropertyOverrider*>& Overriders() {
  static std::vector<CameraPropertyOverrider*> all;
  return all;
}
}  // namespace

CameraPropertyOverrider::CameraPropertyOverrider() { Overriders().push_back(this); }
CameraPropertyOverrider::~CameraPropertyOverrider() { std::erase(Overriders(), this); }
const std::vector<CameraPropertyOverrider*>& CameraPropertyOverrider::all() { return Overriders(); }

void CameraPropertyOverrider::Awake() {
  if (!myCamera) myCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
}

void CameraPropertyOverrider::UpdateCameraProperty() {
  // Looked up again because the reference may still be empty if this runs before Awake.
  if (!myCamera) myCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  engine::Camera* cam = myCamera.get();
  if (!cam) return;
  // With neither flag set the camera keeps its own viewport.
  if (!isSafeAreaCamera) {
    if (useFullSize) cam->SetRect(engine::Rect{0, 0, 1, 1});
    return;
  }
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (w <= 0 || h <= 0) return;
  engine::Rect s = engine::Screen::safeArea();
  // Pixels become fractions of the screen: on 1000 x 2000, a safe area with y 100 and height 1800
  // gives y 0.05 and height 0.9.
  engine::Rect safe{s.x / w, s.y / h, s.width / w, s.height / h};
  if (useFullSize) {
    cam->SetRect(safe);
  } else {
    // Its own viewport, taken as a part of the safe area.
    engine::Rect r = cam->rect();
    cam->SetRect(engine::Rect{safe.x + r.x * safe.width, safe.y + r.y * safe.height, r.width * safe.width, r.height * safe.height});
  }
}

/*
 * Keeps a list of the existing canvases and works out their size, scale and camera. Most answers
 * come from the topmost canvas above this one, found by walking the parents and cached until the
 * UI structure value changes. Drawing first filters the views a canvas appears in, then hands over
 * to UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiStructure.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

Canvas::Canvas() {
  detail::UiStructureChanged();
  Canvases().push_back(this);
  UiSystem::Install();
}

Canvas::~Canvas() {
  detail::UiStructureChanged();
  std::erase(Canvases(), this);
}

const std::vector<Canvas*>& Canvas::all() { return Canvases(); }

void Canvas::Look() const {
  if (looked_ == detail::uiStructure) return;
  const Canvas* root = this;
  // Does not stop at the first canvas found: the last match is the highest one, which is the root.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
  root_ = root;
  scaler_ = gameObject().GetComponent<CanvasScaler>();
  looked_ = detail::uiStructure;
}

const Canvas* Canvas::rootCanvas() const {
  Look();
  return root_;
}

Canvas* Canvas::rootCanvas() { return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas()); }

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

bool Canvas::isScreenSpace() const {
  const Canvas* r = rootCanvas();
  return r->mode_ != RenderMode::World;
}

bool Canvas::drawsAsOverlay() const {
  const Canvas* r = rootCanvas();
  // A camera canvas without a camera falls back to overlay drawing.
  return r->mode_ == RenderMode::Overlay || (r->mode_ == RenderMode::Camera && !r->camera_);
}

Rect Canvas::viewport() const {
  const Canvas* r = rootCanvas();
  if (r->mode_ == RenderMode::Camera)
    if (engine::Camera* cam = r->camera_.get()) return cam->pixelRect();
  // Also used for world canvases and for a camera canvas whose camera is missing.
  return {0, 0, float(Screen::width()), float(Screen::height())};
}

float Canvas::scaleFactor() const {
  const Canvas* r = rootCanvas();
  if (r != this) return r->scaleFactor();
  if (mode_ == RenderMode::World) return 1;
  Look();
  // An enabled scaler takes precedence over the canvas's own factor.
  if (const CanvasScaler* s = scaler_; s && s->enabled()) {
    Rect v = viewport();
    return s->FactorFor({v.width, v.height});
  }
  return scaleFactor_;
}

// scaleFactor() with the viewport already known (the root's, which is every canvas's of the tree).
float Canvas::ScaleFactorIn(const Rect& v) const {
  const Canvas* r = rootCanvas();
  if (r != this) return r->ScaleFactorIn(v);
  if (mode_ == RenderMode::World) return 1;
  Look();
  if (const CanvasScaler* s = scaler_; s && s->enabled()) return s->FactorFor({v.width, v.height});
  return scaleFactor_;
}

Vector2 Canvas::rootSize() const {
  Rect v = viewport();
  float s = ScaleFactorIn(v);
  // A 1920 x 1080 viewport at scale 2 is 960 x 540 canvas units.
  return {v.width / s, v.height / s};
}

engine::Camera* Canvas::eventCamera() const {
  const Canvas* r = rootCanvas();
  if (r->mode_ == RenderMode::Overlay) return nullptr;
  if (r->mode_ == RenderMode::Camera) return r->camera_.get();
  // Only world canvases fall back to the main camera.
  return r->camera_ ? r->camera_.get() : engine::Camera::main();
}

void Canvas::Draw(const RenderView& view, DrawList& out, const DrawItem& item) {
  if (!drawsOnItsOwn() || drawsAsOverlay()) return;
  const Canvas* r = rootCanvas();
  if (r->mode_ == RenderMode::Camera && view.camera != r->camera_.get()) return;
  // A world canvas without a camera of its own passes this test in every view.
  if (r->mode_ == RenderMode::World && r->camera_ && view.camera != r->camera_.get()) return;
  UiSystem::DrawCanvas(*this, &view, out, item);
}

}  // namespace engine::ui

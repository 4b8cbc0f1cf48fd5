#pragma once
// The root of a UI tree. Overlay canvases draw over every camera by sortingOrder; a Camera canvas covers its camera's
// viewport and a World canvas sits in the world, both sorted among that camera's sprites. A nested canvas with
// overrideSorting draws on its own with its own sortingOrder; otherwise it is part of its parent's drawing.
// Screen-space root rect = viewport size / scaleFactor (CanvasScaler on the same object, else SetScaleFactor).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

enum class RenderMode { Overlay, Camera, World };
class CanvasScaler;

class Canvas : public Renderer {
 public:
  Canvas();
  ~Canvas() override;

  RenderMode renderMode() const { return mode_; }
  void SetRenderMode(RenderMode m) { mode_ = m; }
  engine::Camera* worldCamera() const { return camera_.get(); }
  void SetWorldCamera(engine::Camera* c) { camera_ = c; }
  bool overrideSorting() const { return override_; }
  void SetOverrideSorting(bool o) { override_ = o; }

  float scaleFactor() const;
  void SetScaleFactor(float s) { scaleFactor_ = s > 1e-4f ? s : 1e-4f; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  const Canvas* rootCanvas() const;
  // Overlay, or Camera mode (a Camera canvas without a camera behaves as an overlay).
  bool isScreenSpace() const;
  bool drawsAsOverlay() const;  // this tree goes to the overlay pass
  bool drawsOnItsOwn() const { return isRootCanvas() || override_; }
  Rect viewport() const;        // screen px, y up (screen-space roots)
  Vector2 rootSize() const;     // viewport / scaleFactor
  // The camera a pointer event over this canvas carries: null for overlays.
  engine::Camera* eventCamera() const;

  void Draw(const RenderView& view, DrawList& out, const DrawItem& item) override;

  static const std::vector<Canvas*>& all();  // live canvases, in creation order

 private:
  RenderMode mode_ = RenderMode::Overlay;
  Ref<engine::Camera> camera_;
  bool override_ = false;
  float scaleFactor_ = 1;
  // Root canvas and own scaler, good while detail::uiStructure equals looked_.
  mutable uint64_t looked_ = 0;
  mutable const Canvas* root_ = nullptr;
  mutable const CanvasScaler* scaler_ = nullptr;
  void Look() const;
  float ScaleFactorIn(const Rect& viewport) const;
};

}  // namespace engine::ui

namespace engine {
using ui::Canvas;
using ui::RenderMode;
}

#pragma once
// Orthographic 2D camera. It looks down -z from wherever it sits; z never culls anything.
#include <cstdint>

#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/render/RenderView.h"

namespace engine {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The first active camera tagged "MainCamera", else the first active camera; null when none.
  static Camera* main();
  static std::vector<Camera*> allCameras();  // active and enabled, in draw order (depth, then creation)

  float orthographicSize() const { return orthographicSize_; }  // half the view height, units
  void SetOrthographicSize(float s) { orthographicSize_ = s > 1e-4f ? s : 1e-4f; }
  Rect rect() const { return rect_; }                           // viewport, 0..1 of the screen, y up
  void SetRect(Rect r) { rect_ = r; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  uint32_t cullingMask() const { return cullingMask_; }         // bit per object layer
  void SetCullingMask(uint32_t m) { cullingMask_ = m; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  float aspect() const;

  Rect pixelRect() const;  // viewport in screen px, y up
  // Screen px (y up) and world units; z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

  RenderView MakeView(int index) const;
  uint64_t creationIndex() const { return creation_; }

 private:
  float orthographicSize_ = 5;
  Rect rect_{0, 0, 1, 1};
  float depth_ = 0;
  uint32_t cullingMask_ = 0xffffffffu;
  Color background_{0.08f, 0.09f, 0.14f, 1};
  uint64_t creation_;
};

}  // namespace engine

#pragma once
// Fits its camera's viewport to the screen's safe area or the full screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class CameraPropertyOverrider : public engine::Component {
 public:
  bool isSafeAreaCamera = false;
  bool useFullSize = false;
  engine::Ref<engine::Camera> myCamera;
  void UpdateCameraProperty();

 protected:
  void Awake() override;
};

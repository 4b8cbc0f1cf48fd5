#pragma once
// Fits its camera's viewport to the screen's safe area or the full screen.
#include <vector>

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
  CameraPropertyOverrider();
  ~CameraPropertyOverrider() override;
  void UpdateCameraProperty();
  // Live overriders in creation order, so the safe-area fit need not scan every component each frame.
  static const std::vector<CameraPropertyOverrider*>& all();

 protected:
  void Awake() override;
};

#pragma once
// The interface camera follows the main camera's position and zoom.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_CameraMovning : public engine::Component {
 public:
  engine::Ref<engine::Transform> _MainCamera_Transform;

 protected:
  void Update() override;
};

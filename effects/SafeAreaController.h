#pragma once
// Root canvas helper: at the chosen moments fits the safe-area canvases under it, or every safe-area camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Canvas;
}

enum class SafeAreaMethodType : int { CanvasBased = 0, CameraBased = 1 };

// Bits of the moments an update runs at.
enum class AreaUpdateTiming : int {
  OnReciveMessage = 1,
  Awake = 2,
  OnEnable = 4,
  Start = 8,
  Update = 16,
  FixedUpdate = 32,
};

class SafeAreaController : public engine::Component {
 public:
  SafeAreaMethodType ControlType = SafeAreaMethodType::CanvasBased;
  int UpdateTimming = static_cast<int>(AreaUpdateTiming::Awake);
  engine::Ref<engine::ui::Canvas> _mainCanvas;

  bool haveMask(AreaUpdateTiming bit) const { return (UpdateTimming & static_cast<int>(bit)) != 0; }
  void UpdateSafeArea();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};

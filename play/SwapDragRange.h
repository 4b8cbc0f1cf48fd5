#pragma once
// Keeps the board's swap threshold at a fixed share of a cell as drawn on screen, so a shaky mouse click
// is not a move whatever the window size.
#include "engine/core/Component.h"

class SwapDragRange : public engine::Component {
 public:
  static constexpr float kCellShare = 0.3f;   // of a cell's width, in screen pixels

  // The threshold for the camera on this object; the board's default when there is no camera.
  float Pixels() const;

 protected:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

#pragma once
// Draws the LineRenderer of its own object as part of the canvas it sits in, in the canvas's order, so a line
// can lie over a popup's pictures instead of under the whole canvas. The line renderer's own drawing is
// switched off; its points, widths and colours (in the object's local units) are what is painted.
#include "engine/ui/Graphic.h"

namespace engine::ui {

class LineGraphic : public Graphic {
 public:
  LineGraphic() { SetRaycastTarget(false); }
  void Paint(UiPainter& painter) override;

 protected:
  void Awake() override;
};

}  // namespace engine::ui

namespace engine {
using ui::LineGraphic;
}

#pragma once
// The strip over the screen's notch: it darkens with the tutorial's backdrop and with any popup that dims the
// screen, so the notch area does not stay bright around them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class NotchHighlight : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Image> tutoBackground;  // the strip acts only when this is set
  engine::Ref<engine::GameObject> tutoObj;        // the tutorial's root, active while a step shows
  float tutoAlpha = 0;
  bool isPopupActive = false;

  void SetPopupActive(bool value) { isPopupActive = value; }

 protected:
  void Update() override;

 private:
  bool dimmed_ = false;
};

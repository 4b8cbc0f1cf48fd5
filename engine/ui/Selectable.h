#pragma once
// Something the pointer can click. It is interactable when its own flag and every CanvasGroup above allow it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {



class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  bool IsInteractable() const;
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g) { target_ = g; }

  // A press and release on this selectable that moved less than EventSystem::dragThreshold (phase 1).
  virtual void OnPointerClick() {}
  // The press landed here; bubbling stops at a selectable.
  bool OnPointerDown(const PointerEvent&) override { return true; }

 private:
  bool interactable_ = true;
  Ref<Graphic> target_;
};

}  // namespace engine::ui

namespace engine {
using ui::Selectable;
}

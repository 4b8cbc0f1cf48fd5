#pragma once
// Multiplies the alpha of its subtree; can make it non-interactable or let raycasts pass through it.
#include "engine/Math.h"
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
  bool ignoreParentGroups() const { return ignoreParent_; }
  void SetIgnoreParentGroups(bool i) { ignoreParent_ = i; }

 private:
  float alpha_ = 1;
  bool interactable_ = true, blocksRaycasts_ = true, ignoreParent_ = false;
};

}  // namespace engine::ui

namespace engine {
using ui::CanvasGroup;
}

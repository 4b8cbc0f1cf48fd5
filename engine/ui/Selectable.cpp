/*
 * Walks from the object up to the root, refusing at the first enabled group that is not
 * interactable; a group that ignores its parents ends the walk after its own object.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const GameObject* g = &gameObject(); g; g = g->parent()) {
    bool stop = false;
    for (const CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      if (!cg->interactable()) return false;
      if (cg->ignoreParentGroups()) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine::ui

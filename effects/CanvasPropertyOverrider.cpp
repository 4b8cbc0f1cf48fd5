/*
 * Instances join a shared list when constructed and leave it when destroyed. The update call moves
 * the anchors to the safe area if asked to, and sets the sorting order in either case.
 */
#include "effects/CanvasPropertyOverrider.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
std::vector<CanvasPropertyOverrider*>& Overriders() {
  static std::vector<CanvasPropertyOverrider*> all;
  return all;
}
}  // namespace

CanvasPropertyOverrider::CanvasPropertyOverrider() { Overriders().push_back(this); }
CanvasPropertyOverrider::~CanvasPropertyOverrider() { std::erase(Overriders(), this); }
const std::vector<CanvasPropertyOverrider*>& CanvasPropertyOverrider::all() { return Overriders(); }

void CanvasPropertyOverrider::UpdateCanvasProperty(int rootSortingOrder) {
  if (isSafeCanvas) {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    engine::ui::RectTransform* rect = GetComponent<engine::ui::RectTransform>();
    // The size test keeps a screen that reports zero from causing a division by zero.
    if (rect && w > 0 && h > 0) {
      engine::Rect safe = engine::Screen::safeArea();
      // Anchors are fractions of the screen: on 1000 x 2000, a safe area at y 100 with height 1800
      // gives min y 0.05 and max y 0.95.
      const engine::Vector2 min(safe.x / w, safe.y / h), max((safe.x + safe.width) / w, (safe.y + safe.height) / h);
      // Called every frame: setting the same anchors again queued the HUD's layout each time for nothing.
      if (!rect->AnchorsAlreadySettled(min, max)) {
        rect->SetAnchorMin(min);
        rect->SetAnchorMax(max);
      }
    }
  }
  // Relative to the root: root order 10 with an addition of 2 sorts at 12.
  if (engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetSortingOrder(rootSortingOrder + additionalSortingOrder);
}

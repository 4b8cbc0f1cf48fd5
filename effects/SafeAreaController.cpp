#include "effects/SafeAreaController.h"

#include "effects/CameraPropertyOverrider.h"
#include "effects/CanvasPropertyOverrider.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void SafeAreaController::Awake() {
  _mainCanvas = engine::Ref<engine::ui::Canvas>(GetComponent<engine::ui::Canvas>());
  if (haveMask(AreaUpdateTiming::Awake)) UpdateSafeArea();
}
void SafeAreaController::OnEnable() {
  if (haveMask(AreaUpdateTiming::OnEnable)) UpdateSafeArea();
}
void SafeAreaController::Start() {
  if (haveMask(AreaUpdateTiming::Start)) UpdateSafeArea();
}
void SafeAreaController::Update() {
  if (haveMask(AreaUpdateTiming::Update)) UpdateSafeArea();
}
void SafeAreaController::FixedUpdate() {
  if (haveMask(AreaUpdateTiming::FixedUpdate)) UpdateSafeArea();
}

// The overriders come from their registries rather than a scan of every component (or of the whole canvas
// tree) each frame; the ones reached and their order are as the scans give them.
void SafeAreaController::UpdateSafeArea() {
  if (ControlType == SafeAreaMethodType::CanvasBased) {
    int order = _mainCanvas ? _mainCanvas->sortingOrder() : 0;
    const engine::GameObject& root = gameObject();
    CanvasPropertyOverrider* only = nullptr;
    int found = 0;
    for (CanvasPropertyOverrider* o : CanvasPropertyOverrider::all()) {
      const engine::GameObject* g = &o->gameObject();
      while (g && g != &root) g = g->parent();
      if (!g) continue;
      only = o;
      if (++found > 1) break;
    }
    if (found == 1) {
      only->UpdateCanvasProperty(order);
    } else if (found > 1) {  // several: the tree's order
      for (CanvasPropertyOverrider* o : root.GetComponentsInChildren<CanvasPropertyOverrider>(true))
        o->UpdateCanvasProperty(order);
    }
  } else {
    const auto& all = CameraPropertyOverrider::all();
    for (size_t i = 0; i < all.size(); ++i) {
      CameraPropertyOverrider* o = all[i];
      if (o->isPendingDestroy() || !o->gameObject().activeInHierarchy()) continue;
      o->UpdateCameraProperty();
    }
  }
}

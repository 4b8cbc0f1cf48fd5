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

void SafeAreaController::UpdateSafeArea() {
  if (ControlType == SafeAreaMethodType::CanvasBased) {
    int order = _mainCanvas ? _mainCanvas->sortingOrder() : 0;
    for (CanvasPropertyOverrider* o : gameObject().GetComponentsInChildren<CanvasPropertyOverrider>(true))
      o->UpdateCanvasProperty(order);
  } else {
    for (CameraPropertyOverrider* o : engine::FindObjectsOfType<CameraPropertyOverrider>()) o->UpdateCameraProperty();
  }
}

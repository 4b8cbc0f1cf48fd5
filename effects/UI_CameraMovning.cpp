/*
 * Copies the referenced transform's whole position, z included, then its orthographic size if both
 * objects carry a Camera; an empty reference skips the update.
 */
#include "effects/UI_CameraMovning.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void UI_CameraMovning::Update() {
  engine::Transform* main = _MainCamera_Transform.get();
  if (!main) return;
  transform().SetPosition(main->position());
  auto* mainCam = main->GetComponent<engine::Camera>();
  auto* own = GetComponent<engine::Camera>();
  if (mainCam && own) own->SetOrthographicSize(mainCam->orthographicSize());
}

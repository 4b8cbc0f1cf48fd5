/*
 * Fits the orthographic camera to the screen's shape on Awake, then slides or places it on
 * request. The static IsMoving is the state others can watch: a timed move raises it, and the
 * move's end or the component's destruction lowers it.
 */
#include "play/CameraWork.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"

void CameraWork::Awake() {
  IsMoving = false;
  engine::Camera* cam = GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::main();
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (!cam || w <= 0 || h <= 0) return;
  // Screens narrower than about 9:16 still show the whole board width.
  constexpr float kAspect = 0.5622189f;
  // At a = 0.5 the size becomes 6.67 * 0.5622 / 0.5, about 7.5, so the half width stays about
  // 3.75.
  float a = w / h;
  cam->SetOrthographicSize(a >= kAspect ? 6.67f : 6.67f * kAspect / a);
}

void CameraWork::Move(engine::Vector2 destination, float duration) {
  IsMoving = true;
  engine::Tweens::Move(transform(), {destination.x, destination.y, -10}, duration).OnComplete([] {
    // Lowered before the callback, so that whatever onMoveEnd starts already finds the camera at
    // rest.
    IsMoving = false;
    if (onMoveEnd) onMoveEnd();
  });
}

void CameraWork::SetPosition(engine::Vector2 position) { transform().SetPosition({position.x, position.y, 0}); }

void CameraWork::OnDestroy() { IsMoving = false; }

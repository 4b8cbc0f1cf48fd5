/*
 * Flies one reward picture from its start to its end point while scaling it, then reports the
 * landing to the popup and hides itself. The positions and moveTime must be set before StartMove,
 * since the curves are built from them as the flight begins.
 */
#include "lobby/StarChestMoveObject.h"

#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "lobby/StarChestPopup.h"

void StarChestMoveObject::Place(engine::Vector2 p) {
  if (auto* rt = GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition(p);
}

void StarChestMoveObject::StartMove(std::shared_ptr<const engine::Sprite> sprite, int type) {
  // The object waits inactive, so it is woken before its sequence is started.
  gameObject().SetActive(true);
  if (image) image->SetSprite(std::move(sprite));
  if (type == 1) transform().Rotate({0, 0, -45});
  StartSequence(MoveCoroutine());
}

engine::Sequence StarChestMoveObject::MoveCoroutine() {
  xPositionCurved_0 = engine::AnimationCurve({{0, startPosition.x}, {moveTime, endPosition.x}});
  yPositionCurved_0 = engine::AnimationCurve({{0, startPosition.y}, {moveTime, endPosition.y}});
  float t = 0;
  while (t < moveTime) {
    t += engine::Time::deltaTime();
    Place({xPositionCurved_0.Evaluate(t), yPositionCurved_0.Evaluate(t)});
    const float s = scaleCurve_0.Evaluate(t);
    transform().SetLocalScale({s, s, 1});
    co_await engine::NextFrame{};
  }
  // The last frame can overshoot moveTime; this sets the exact end.
  Place(endPosition);
  const float s = scaleCurve_0.Evaluate(moveTime);
  transform().SetLocalScale({s, s, 1});
  if (starchestPopup) starchestPopup->EndMoveAnimation();
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->GetCoin);
  gameObject().SetActive(false);  // landed: its counter shows the new value
}

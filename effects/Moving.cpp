/*
 * Builds one ease curve per axis when a flight begins and samples both each frame by elapsed time.
 * StartAnim stores everything Fly reads, so it has to fill the fields before it starts the
 * sequence.
 */
#include "effects/Moving.h"

#include "effects/EffectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "play/StageManager.h"

using engine::Vector3;

void Moving::StartAnim(engine::Transform* StartTransform, engine::Transform* EndTransform, std::function<void()> action,
                       float _MovingTime) {
  StageManager* stage = StageManager::GetInstance();
  if (!stage || !stage->IsSkipOn) EffectPool::PlaySound(&SoundManager::RemainMoveFireworkShoot);
  _StartTransform = engine::Ref<engine::Transform>(StartTransform);
  _EndTransform = engine::Ref<engine::Transform>(EndTransform);
  MoveTime = _MovingTime;
  endAction = std::move(action);
  StopAllSequences();   // a restart replaces the running flight
  StartSequence(Fly());
}

engine::Sequence Moving::Fly() {
  // A missing start means flying from where the object stands; a missing end makes the path a
  // single point. Both ends are read once, so a target that moves is only caught up with by the
  // final snap.
  Vector3 from = _StartTransform ? _StartTransform->position() : transform().position();
  Vector3 to = _EndTransform ? _EndTransform->position() : from;
  _MoveningPosition_X = engine::AnimationCurve::EaseInOut(0, from.x, MoveTime, to.x);
  _MoveningPosition_Y = engine::AnimationCurve::EaseInOut(0, from.y, MoveTime, to.y);
  float t = 0;
  while (t < MoveTime) {
    t += engine::Time::deltaTime();
    transform().SetPosition(Vector3(_MoveningPosition_X.Evaluate(t), _MoveningPosition_Y.Evaluate(t), 0));
    co_await engine::EndOfFrame{};
  }
  // A target destroyed in flight: stay on the path's end, but the callback still comes, once.
  if (engine::Transform* end = _EndTransform.get()) transform().SetPosition(Vector3(end->position().x, end->position().y, 0));
  // Leaves one more frame at the end point before the callback runs.
  co_await engine::EndOfFrame{};
  // Runs a copy, so a callback that calls StartAnim can overwrite endAction without replacing the
  // function being executed.
  std::function<void()> action = endAction;
  if (action) action();
}

#pragma once
// Flies its object from one object to another on an eased path, then calls back once.
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Moving : public engine::Component {
 public:
  engine::AnimationCurve _MoveningPosition_X;
  engine::AnimationCurve _MoveningPosition_Y;
  engine::Ref<engine::Transform> _StartTransform;
  engine::Ref<engine::Transform> _EndTransform;
  float MoveTime = 0.4f;
  std::function<void()> endAction;

  void StartAnim(engine::Transform* StartTransform, engine::Transform* EndTransform, std::function<void()> action,
                 float _MovingTime);

 private:
  engine::Sequence Fly();
};

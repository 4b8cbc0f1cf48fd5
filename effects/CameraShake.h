#pragma once
// Jitters the board object for a while with a strength that falls to zero; a new shake replaces the running one.
#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/core/Ref.h"

class CameraShake : public Singleton<CameraShake> {
 public:
  engine::Ref<engine::GameObject> ShakingObj;
  engine::Vector2 _defalutPosition{0, 0};
  float _strong = 0;
  float _rangeX = 0;
  float _rangeY = 0;

  void Shaking(float time, float strong);

 private:
  engine::Sequence Shake(float time, float strong);
  void PutAtRest(engine::GameObject& obj) const;
};

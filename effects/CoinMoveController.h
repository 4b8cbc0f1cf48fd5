#pragma once
// A weekly-reward coin's tumble preparation: a random rotation curve and a 0.6 s run.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

class CoinMoveController : public engine::Component {
 public:
  engine::AnimationCurve _curve_rotation;
  void StartCurved();

 private:
  engine::Sequence Run();
};

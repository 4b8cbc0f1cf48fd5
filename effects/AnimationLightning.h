#pragma once
// A help picture's demonstration bolt: the head runs to the end point, a burst shows there, the tail follows.
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

class AnimationLightning : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> mLineRenderer;
  engine::Vector3 mStartPosition;
  engine::Vector3 mEndPosition;
  float Speed = 1;
  float ParticleEndTime = 0;
  engine::Ref<engine::GameObject> Particle;

  void StartLightningAnimation();

 protected:
  void Awake() override;

 private:
  engine::Sequence Bolt();
};

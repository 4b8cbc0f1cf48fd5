#pragma once
// The player marker on the world map: after a first clear it travels from the cleared stage to the next one.
#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
}

class WorldMapPlayer : public engine::Component {
 public:
  static constexpr float kMoveTime = 1.5f;

  engine::AnimationCurve curveX, curveY;
  engine::Ref<engine::GameObject> stageParticle;

  engine::Animator* parentAnimator() const { return parentAnimator_.get(); }
  void SetParentAnimator(engine::Animator* a) { parentAnimator_ = engine::Ref<engine::Animator>(a); }

  // Under `parent`, keeping the marker's own depth, at the world position given.
  void SetPosition(engine::Transform* parent, engine::Vector3 position);
  void StageClearMove(engine::Vector3 StartPosition, float WorldMaplocalPositionY);
  bool moving() const { return moving_; }

 private:
  engine::Sequence MoveCurved(engine::Vector3 StartPosition, float WorldMaplocalPositionY);
  engine::Ref<engine::Animator> parentAnimator_;
  bool moving_ = false;
};

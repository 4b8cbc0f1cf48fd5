#pragma once
// One colour-bomb bolt: a jagged five-point line that fades in point by point, converts its target half
// way, then thins and fades out while its middle drifts, and reports its end to the source block once.
#include <vector>

#include "blocks/BlockHandle.h"
#include "core/EID.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Gradient.h"

namespace engine {
class LineRenderer;
}
class GameBlock;

class LightningLine : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> mLineRenderer;
  engine::Ref<engine::LineRenderer> mLineRenderer_Child_WhiteLine;
  engine::Ref<engine::LineRenderer> mLineRenderer_Child_ColorLine;
  engine::Vector2 mStartPosition;
  engine::Vector2 mEndPosition;
  float moveTime = 0.4f;
  engine::TemplateRef rainbowParticle;
  engine::Ref<engine::Transform> mStartTransform;
  engine::Ref<engine::Transform> mTargetTransform;
  BlockHandle bossBlock;
  BlockHandle targetBlock;
  EID changeID = EID::NONE;
  engine::Ref<engine::GameObject> ParticleObject;
  std::vector<engine::Vector2> RandomVactorValues;
  std::vector<engine::Vector2> BeforeValues;

  void SetBossBlock(GameBlock* bBlock, GameBlock* tBlock, EID id);
  void RendererSetting(engine::Transform* StartTransform, engine::Transform* EndTransform, float MoveTime);
  void EndAnimation();

  bool ended() const { return ended_; }

 protected:
  void Update() override;

 private:
  engine::Sequence Run();
  void RefreshEnds();
  bool TargetActive() const;
  void LayOut(float drift);
  void Report();
  bool ended_ = false;
};

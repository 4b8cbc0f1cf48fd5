#pragma once
// A short spark between the two halves of the colour-bomb pair; hides itself when done so it can be reused.
#include <vector>

#include "core/EDirection.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

class DoubleRainbowLightning : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> mLineRenderer_Child_WhiteLine;
  engine::Ref<engine::LineRenderer> mLineRenderer_Child_ColorLine;
  engine::Vector2 mStartPosition;
  engine::Vector2 mEndPosition;
  engine::Ref<engine::Transform> mStartTransform;
  engine::Ref<engine::Transform> mTargetTransform;
  float LightningTime = 0.2f;
  std::vector<engine::Vector2> RandomVactorValues;
  std::vector<engine::Vector2> BeforeValues;
  float Scale = 1;

  void RendererSetting(engine::Transform* StartTransform, engine::Transform* EndTransform, EDirection eDirection,
                       float scale);

 protected:
  void Update() override;

 private:
  void RefreshEnds();
  void LayOut();
  engine::Sequence Run();
};

#pragma once
// One half of the colour-bomb pair effect: flies away from the other half, hovers while sparks crackle
// between them, rushes back; the master half shows the big pop and releases the board when it is over.
#include <vector>

#include "core/EDirection.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

class DoubleRainbowPart : public engine::Component {
 public:
  engine::AnimationCurve ScaleCurve;
  engine::AnimationCurve MoveCurve_X;
  engine::AnimationCurve MoveCurve_Y;
  float animTime = 2;
  float showParticleTime = 1.6f;
  float showLightningTime = 0.4f;
  engine::TemplateRef LineObject;
  std::vector<engine::Ref<engine::GameObject>> Lines;
  engine::Ref<DoubleRainbowPart> differentPart;
  bool isMaster = false;
  EDirection direction = EDirection::UP;

  void Init();
  void LineInit();
  engine::GameObject* GetLineObject();

 private:
  engine::Sequence Run();
};

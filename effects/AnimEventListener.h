#pragma once
// Named animation events of the board effects: the end of a blocking animation, big pops, shakes,
// handing a finished effect back and starting a shine.
#include "engine/core/Component.h"

class AnimEventListener : public engine::Component {
 public:
  void StartAnim();
  void EndAnim();
  void BigBombPop();
  void BigRainPop();
  void RocketPop();
  void RainbowShaking();
  void RainbowShakingSecond();
  void BoardShaking(float Time, float Strong);
  void SetActiveFalse();
  void ShineItem();

 protected:
  void Awake() override;
};

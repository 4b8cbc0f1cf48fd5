#pragma once
// Easing curves for tweens: t in [0, 1] → eased progress, exact at both ends.
namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack,
};

enum class LoopType { Restart, Yoyo };

float EaseEvaluate(Ease ease, float t);

}  // namespace engine

#pragma once
// Colour and alpha keys over 0..1, evaluated linearly; keys outside 0..1 are clamped.
#include <vector>

#include "engine/Math.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0;
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(Color start, Color end);  // two keys, alpha included
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color Evaluate(float t) const;
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

 private:
  std::vector<GradientColorKey> colors_{{Color::white(), 0}, {Color::white(), 1}};
  std::vector<GradientAlphaKey> alphas_{{1, 0}, {1, 1}};
};

}  // namespace engine

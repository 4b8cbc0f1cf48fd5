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
  // In place, for effects that change a gradient every frame: one alpha key's value (the keys keep their
  // order), and every colour key's time through `move`, then clamped and put in order as SetKeys does.
  void SetAlphaAt(size_t i, float alpha) {
    if (i < alphas_.size()) alphas_[i].alpha = alpha;
  }
  template <class F>
  void MoveColorTimes(F&& move) {
    for (auto& k : colors_) k.time = Mathf::Clamp01(move(k.time));
    SortColors();
  }
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

 private:
  void SortColors();
  std::vector<GradientColorKey> colors_{{Color::white(), 0}, {Color::white(), 1}};
  std::vector<GradientAlphaKey> alphas_{{1, 0}, {1, 1}};
};

}  // namespace engine

/*
 * Keeps colour and alpha as two separate key tracks and samples each on its own. Both tracks must
 * stay sorted by time and never empty, because sampling reads the first and last key and searches
 * forwards between them.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(Color start, Color end) {
  SetKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

namespace {
// Stable, by time. Gradients hold a handful of keys: an insertion sort, without the buffer stable_sort takes.
template <class K>
void SortByTime(std::vector<K>& keys) {
  if (keys.size() > 16) {
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return;
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    K k = keys[i];
    size_t j = i;
    // The strict comparison stops at an equal time, so keys that share a time keep their given
    // order.
    for (; j > 0 && k.time < keys[j - 1].time; --j) keys[j] = keys[j - 1];
    keys[j] = k;
  }
}
}  // namespace

void Gradient::SortColors() { SortByTime(colors_); }

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  for (auto& k : colors) k.time = Mathf::Clamp01(k.time);
  for (auto& k : alphas) k.time = Mathf::Clamp01(k.time);
  SortByTime(colors);
  SortByTime(alphas);
  // One default key is enough, since Sample returns it for any t.
  colors_ = colors.empty() ? std::vector<GradientColorKey>{{Color::white(), 0}} : std::move(colors);
  alphas_ = alphas.empty() ? std::vector<GradientAlphaKey>{{1, 0}} : std::move(alphas);
}

namespace {
template <class K, class V, class F>
V Sample(const std::vector<K>& keys, float t, F value) {
  if (t <= keys.front().time) return value(keys.front());
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      // Keys at 0.2 and 0.6 with t 0.3 give u = 0.25. Two keys at one time make a hard step: t
      // exactly there gives the earlier key, and anything past it starts from the later.
      float u = span > 0 ? (t - keys[i - 1].time) / span : 1;
      V a = value(keys[i - 1]), b = value(keys[i]);
      if constexpr (std::is_same_v<V, float>) return a + (b - a) * u;
      else return Color::Lerp(a, b, u);
    }
  return value(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  Color c = Sample<GradientColorKey, Color>(colors_, t, [](const GradientColorKey& k) { return k.color; });
  // The alpha track replaces whatever alpha the colour keys carry.
  c.a = Sample<GradientAlphaKey, float>(alphas_, t, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace engine

#pragma once
// Keyed value-over-time curve: cubic Hermite between keys, holding the end values outside them.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // kept sorted by time

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k);

  float Evaluate(float time) const;
  // Inserts in time order (after keys of equal time); returns the key's index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
  int length() const { return static_cast<int>(keys.size()); }
  float firstTime() const { return keys.empty() ? 0 : keys.front().time; }
  float lastTime() const { return keys.empty() ? 0 : keys.back().time; }

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // flat tangents: smoothstep
  static AnimationCurve Constant(float t0, float t1, float value);
};

}  // namespace engine

#pragma once
// A clip: tracks keying transform, alpha, sprite or active on child paths, and events at clip times.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class Sprite;

// "position.x" etc. key the local position; "scale" keys x and y together; "rotation" is the z angle in degrees.
enum class TrackProperty { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, Scale, RotationZ, Alpha, Sprite, Active };

bool ParseTrackProperty(std::string_view text, TrackProperty& out);

struct SpriteKey {
  float time = 0;
  std::string sprite;  // empty: no sprite
};

struct ClipTrack {
  std::string path;  // "" = the animator's object; "Body/Eye" walks children by name
  TrackProperty property = TrackProperty::PositionX;
  AnimationCurve curve;            // numeric tracks; Active reads value != 0 as a step
  std::vector<SpriteKey> sprites;  // Sprite tracks, sorted by time
  // Sprites resolved on first use.
  mutable std::vector<std::shared_ptr<const Sprite>> resolved;
  mutable bool spritesResolved = false;
};

struct ClipEvent {
  float time = 0;
  std::string function;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  // sorted by time; equal times keep authored order

  AnimationClip() = default;
  AnimationClip(std::string n, float len, bool lp) : name(std::move(n)), length(len), loop(lp) {}

  AnimationClip& AddEvent(float time, std::string function, int i = 0, float f = 0, std::string s = {});
  AnimationClip& AddTrack(std::string path, TrackProperty property, AnimationCurve curve);
  AnimationClip& AddSpriteTrack(std::string path, std::vector<SpriteKey> keys);
  // Active track from (time, on) steps.
  AnimationClip& AddActiveTrack(std::string path, std::vector<std::pair<float, bool>> steps);
  const ClipEvent* FindEvent(std::string_view function) const;
};

}  // namespace engine

/*
 * Fills a clip with tracks and events and looks them up by name. The Add methods return the clip
 * itself, so calls can be chained. Events and sprite keys are put in time order on entry, because
 * the animator stops its event walk at the first event past its range.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <limits>

namespace engine {

// Matches the whole text, case included. On a miss out keeps its old value, so the result must be
// checked.
bool ParseTrackProperty(std::string_view t, TrackProperty& out) {
  static const std::pair<std::string_view, TrackProperty> kNames[] = {
      {"position.x", TrackProperty::PositionX}, {"position.y", TrackProperty::PositionY},
      {"position.z", TrackProperty::PositionZ}, {"scale.x", TrackProperty::ScaleX},
      {"scale.y", TrackProperty::ScaleY},       {"scale.z", TrackProperty::ScaleZ},
      {"scale", TrackProperty::Scale},          {"rotation", TrackProperty::RotationZ},
      {"rotation.z", TrackProperty::RotationZ}, {"alpha", TrackProperty::Alpha},
      {"sprite", TrackProperty::Sprite},        {"active", TrackProperty::Active},
  };
  for (const auto& [name, p] : kNames)
    if (name == t) {
      out = p;
      return true;
    }
  return false;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function, int i, float f, std::string s) {
  ClipEvent e{time, std::move(function), i, f, std::move(s)};
  // Lands after events of equal time: adding 0.5 to events at 0, 0.5 and 1 inserts at index 2.
  auto it = std::upper_bound(events.begin(), events.end(), time, [](float t, const ClipEvent& x) { return t < x.time; });
  events.insert(it, std::move(e));
  return *this;
}

AnimationClip& AnimationClip::AddTrack(std::string path, TrackProperty property, AnimationCurve curve) {
  ClipTrack t;
  t.path = std::move(path);
  t.property = property;
  t.curve = std::move(curve);
  tracks.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::AddSpriteTrack(std::string path, std::vector<SpriteKey> keys) {
  // Stable, so of two keys with equal time the one given last stays last, and the animator's
  // sampling picks it.
  std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
  ClipTrack t;
  t.path = std::move(path);
  t.property = TrackProperty::Sprite;
  t.sprites = std::move(keys);
  tracks.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::AddActiveTrack(std::string path, std::vector<std::pair<float, bool>> steps) {
  AnimationCurve c;
  const float step = std::numeric_limits<float>::infinity();  // holds each value until the next key
  // Steps may come unsorted, as AddKey places them. (0, on), (0.5, off) reads 1 before 0.5 and 0
  // from there on.
  for (auto [time, on] : steps) c.AddKey({time, on ? 1.f : 0.f, step, step});
  return AddTrack(std::move(path), TrackProperty::Active, std::move(c));
}

// Returns the earliest match, or null. The pointer goes into events, so a later AddEvent can
// invalidate it.
const ClipEvent* AnimationClip::FindEvent(std::string_view function) const {
  for (const auto& e : events)
    if (e.function == function) return &e;
  return nullptr;
}

}  // namespace engine

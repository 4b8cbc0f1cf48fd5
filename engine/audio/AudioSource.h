#pragma once
// Plays clips on its object. One-shots overlap on the same source, and isPlaying covers them too.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> c) { clip_ = std::move(c); }
  float volume() const { return volume_; }
  void SetVolume(float v);  // 0..1; reaches sounds already playing
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }
  bool mute() const { return mute_; }
  void SetMute(bool m);

  void Play();  // the clip from its start (replacing this source's previous Play, not its one-shots)
  void Stop();  // everything this source plays
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  bool isPlaying() const;  // false while paused

 protected:
  void OnDisable() override;

 private:
  float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
  void Apply();  // sends Effective() to every voice of this source
  void Prune() const;
  void Record(const AudioClip& c, float volume, bool oneShot, bool loop) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false, mute_ = false, paused_ = false;
  int main_ = 0;
  // The mixer (generation) that last had every voice set from volume_ and mute_: nothing else writes a voice's
  // volume, so setting the same volume again there changes nothing.
  uint64_t appliedMixer_ = 0;
  // The mixer (generation) and its endings count at the last prune: while both stand, every shot plays.
  mutable uint64_t prunedMixer_ = 0, prunedEndings_ = 0;
  mutable std::vector<std::pair<int, float>> shots_;  // voice, volume scale
};

}  // namespace engine

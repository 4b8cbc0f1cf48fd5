#pragma once
// Silent mixer: each sound ends after its clip's length in game time.
#include <unordered_map>

#include "engine/audio/AudioMixer.h"

namespace engine {

class NullMixer : public AudioMixer {
 public:
  int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;
  bool IsAlive(int voice) const override;
  void Advance(double seconds) override;

  float VolumeOf(int voice) const;  // tests: -1 when the voice is gone
  int aliveCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    double remaining;
    float volume;
    bool loop, paused;
  };
  std::unordered_map<int, Voice> voices_;
  int next_ = 1;
};

}  // namespace engine

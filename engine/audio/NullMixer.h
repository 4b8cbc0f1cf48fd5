#pragma once
// Silent mixer: each sound ends after its clip's length in game time.
#include <vector>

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
  struct Entry {
    int id;
    Voice v;
  };
  // By id (ids only grow, so a new voice goes at the end): no allocation per sound, a search per call.
  std::vector<Entry> voices_;
  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  int next_ = 1;
};

}  // namespace engine

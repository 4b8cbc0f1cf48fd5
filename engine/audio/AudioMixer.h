#pragma once
// The mixer seam: the null mixer (headless, CI) or SDL2_mixer (engine/backend/sdl/SdlAudio.cpp).
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;
  // Starts a voice; 0 when nothing could play (no free channel, undecodable file).
  virtual int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsAlive(int voice) const = 0;  // started and not yet ended or stopped (paused counts)
  // Game time passed (once a frame); a real device keeps its own clock.
  virtual void Advance(double seconds) {}
  // A mixer that knows when its voices end keeps a count that moves with every voice ended or stopped, so a
  // source can tell that all it started still plays without asking voice by voice.
  virtual bool countsEndings() const { return false; }
  virtual uint64_t endings() const { return 0; }
};

}  // namespace engine

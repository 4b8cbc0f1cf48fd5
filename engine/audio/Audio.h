#pragma once
// Process-wide audio: the mixer in use (null until the SDL backend installs its own) and, for tests that turn it
// on, the log of every play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource;

struct AudioPlay {
  std::string clip;
  const AudioSource* source = nullptr;  // identity only; may be gone by the time a test reads it
  std::string sourceObject;             // the source's object name
  float volume = 0;                     // as sent to the mixer (mute gives 0)
  bool oneShot = false;
  bool loop = false;
  int64_t frame = 0;
};

struct Audio {
  static AudioMixer& mixer();
  static void SetMixer(std::unique_ptr<AudioMixer> m);  // null: back to the null mixer
  static bool usingNullMixer();
  static uint64_t mixerGeneration();  // changes with every SetMixer

  // Off by default: a long run would grow it without end. App::Reset clears it; the switch stays as set.
  static void SetPlayLogOn(bool on);
  static bool playLogOn();
  static const std::vector<AudioPlay>& playLog();
  static void ClearPlayLog();
  static void Record(AudioPlay play);  // ignored while the log is off

  // Hooks the mixer's clock into the frame (called by the first AudioSource).
  static void EnsureHooked();
};

}  // namespace engine

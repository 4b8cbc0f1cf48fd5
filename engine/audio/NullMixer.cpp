#include "engine/audio/NullMixer.h"

#include <iterator>

#include "engine/audio/AudioClip.h"

namespace engine {

int NullMixer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  int id = next_++;
  voices_[id] = Voice{clip->length(), volume, loop, false};
  return id;
}

void NullMixer::Stop(int voice) { voices_.erase(voice); }

void NullMixer::SetPaused(int voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullMixer::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullMixer::IsAlive(int voice) const { return voices_.count(voice) > 0; }

float NullMixer::VolumeOf(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.f : it->second.volume;
}

void NullMixer::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {  // no list of the ended made each frame
    Voice& v = it->second;
    if (!v.paused && !v.loop) v.remaining -= seconds;
    it = !v.paused && !v.loop && v.remaining <= 1e-9 ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace engine

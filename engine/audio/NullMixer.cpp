/*
 * Keeps the living voices in a vector sorted by id, which Play extends and the other calls search
 * by bisection. Time passes only in Advance, which drops voices that have run out. Calls on an
 * ended or stopped id do nothing.
 */
#include "engine/audio/NullMixer.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

int NullMixer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  // Ids start at 1, so 0 is free to mean that nothing plays.
  if (!clip) return 0;
  int id = next_++;
  voices_.push_back({id, Voice{clip->length(), volume, loop, false}});
  return id;
}

NullMixer::Voice* NullMixer::Find(int voice) {
  auto it = std::lower_bound(voices_.begin(), voices_.end(), voice, [](const Entry& e, int id) { return e.id < id; });
  return it != voices_.end() && it->id == voice ? &it->v : nullptr;
}

const NullMixer::Voice* NullMixer::Find(int voice) const { return const_cast<NullMixer*>(this)->Find(voice); }

void NullMixer::Stop(int voice) {
  auto it = std::lower_bound(voices_.begin(), voices_.end(), voice, [](const Entry& e, int id) { return e.id < id; });
  if (it != voices_.end() && it->id == voice) voices_.erase(it);
}

void NullMixer::SetPaused(int voice, bool paused) {
  if (Voice* v = Find(voice)) v->paused = paused;
}

void NullMixer::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

bool NullMixer::IsAlive(int voice) const { return Find(voice) != nullptr; }

float NullMixer::VolumeOf(int voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : -1.f;
}

void NullMixer::Advance(double seconds) {
  std::erase_if(voices_, [seconds](Entry& e) {
    // Paused and looping voices lose no time, so a loop ends only through Stop.
    if (e.v.paused || e.v.loop) return false;
    e.v.remaining -= seconds;
    // The margin absorbs rounding: 1.0 less ten steps of 0.1 leaves about 1.4e-16, which must
    // count as ended.
    return e.v.remaining <= 1e-9;
  });
}

}  // namespace engine

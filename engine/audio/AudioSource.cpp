#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace engine {

AudioSource::AudioSource() { Audio::EnsureHooked(); }

AudioSource::~AudioSource() { Stop(); }

// The sound manager asks every effect source whether it plays for each sound it starts.
void AudioSource::Prune() const {
  const AudioMixer& m = Audio::mixer();
  if (m.countsEndings()) {
    // Nothing ended or stopped in this mixer since the last prune: the shots kept then, and those started
    // since (alive when kept), all still play.
    const uint64_t mixer = Audio::mixerGeneration(), ends = m.endings();
    if (mixer == prunedMixer_ && ends == prunedEndings_) return;
    prunedMixer_ = mixer;
    prunedEndings_ = ends;
  }
  std::erase_if(shots_, [&m](const std::pair<int, float>& s) { return !m.IsAlive(s.first); });
}

void AudioSource::Record(const AudioClip& c, float volume, bool oneShot, bool loop) const {
  if (!Audio::playLogOn()) return;
  AudioPlay p;
  p.clip = c.name();
  p.source = this;
  p.sourceObject = gameObject().name();
  p.volume = volume;
  p.oneShot = oneShot;
  p.loop = loop;
  p.frame = Time::frameCount();
  Audio::Record(std::move(p));
}

// The sound manager sets every source's volume each frame, mostly to the value it already has.
void AudioSource::SetVolume(float v) {
  const float clamped = std::clamp(v, 0.f, 1.f);
  if (std::memcmp(&clamped, &volume_, sizeof clamped) == 0 && appliedMixer_ == Audio::mixerGeneration()) return;
  volume_ = clamped;
  Apply();
}

void AudioSource::Apply() {
  auto& m = Audio::mixer();
  appliedMixer_ = Audio::mixerGeneration();
  if (main_) m.SetVolume(main_, Effective(1));
  for (auto& [voice, scale] : shots_) m.SetVolume(voice, Effective(scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Apply();
}

void AudioSource::Play() {
  auto& m = Audio::mixer();
  if (main_) m.Stop(main_);
  main_ = 0;
  paused_ = false;
  if (!clip_) {
    Log::Once("audio-noclip:" + gameObject().name(), LogLevel::Warning,
              "AudioSource on " + gameObject().name() + ": Play without a clip");
    return;
  }
  main_ = m.Play(clip_, Effective(1), loop_);
  Record(*clip_, Effective(1), false, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
  if (!c) return;  // a missing clip was logged when it was loaded
  Prune();
  float scale = std::max(0.f, volumeScale);
  int voice = Audio::mixer().Play(c, Effective(scale), false);
  if (voice) {
    shots_.push_back({voice, scale});
    if (paused_) Audio::mixer().SetPaused(voice, true);
  }
  Record(*c, Effective(scale), true, false);
}

void AudioSource::Stop() {
  auto& m = Audio::mixer();
  if (main_) m.Stop(main_);
  main_ = 0;
  for (auto& s : shots_) m.Stop(s.first);
  shots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  paused_ = true;
  auto& m = Audio::mixer();
  if (main_) m.SetPaused(main_, true);
  for (auto& s : shots_) m.SetPaused(s.first, true);
}

void AudioSource::UnPause() {
  paused_ = false;
  auto& m = Audio::mixer();
  if (main_) m.SetPaused(main_, false);
  for (auto& s : shots_) m.SetPaused(s.first, false);
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  Prune();
  return (main_ && Audio::mixer().IsAlive(main_)) || !shots_.empty();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine

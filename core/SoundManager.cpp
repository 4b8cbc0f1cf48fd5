/*
 * Plays effects on a pool of sources and music on a single one, looking up each source through its
 * reference on every use, so a destroyed source is skipped. Play and PlayBGM never touch volume;
 * Update alone sets it, so a switch flipped in the profile takes effect at the next update.
 */
#include "core/SoundManager.h"

#include "core/PlayerData.h"
#include "engine/io/Log.h"

using engine::AudioSource;
using engine::Log;

namespace {
constexpr float kOnVolume = 0.8f;
}

void SoundManager::Play(const Clip& audioClip) {
  if (!audioClip) return;
  AudioSource* first = nullptr;
  for (const auto& ref : SFXSource) {
    AudioSource* source = ref.get();
    if (!source) continue;
    if (!first) first = source;
    if (!source->isPlaying()) {
      source->PlayOneShot(audioClip);
      return;
    }
  }
  // Reached when the list is empty or all its references are dead.
  if (!first) {
    Log::Once("SoundManager.noSources", engine::LogLevel::Warning, "SoundManager: no effect sources; effects are not played");
    return;
  }
  first->PlayOneShot(audioClip);  // one-shots overlap; nothing is cut off
}

void SoundManager::Play(int id) {
  if (id < 0 || id >= static_cast<int>(soundClip.size())) return;
  Play(soundClip[id]);
}

void SoundManager::PlayBGM(int id) {
  if (id < 0 || id >= static_cast<int>(sceneBGM.size())) {
    Log::Info("this");
    return;
  }
  AudioSource* source = BGMSource.get();
  if (!source) return;
  source->Stop();
  // A null entry leaves the music stopped.
  if (sceneBGM[id]) {
    source->SetClip(sceneBGM[id]);
    source->Play();
  }
}

void SoundManager::PauseBGM() {
  if (AudioSource* source = BGMSource.get()) source->Pause();
}

void SoundManager::ResumeRGM() {
  if (AudioSource* source = BGMSource.get(); source && !source->isPlaying()) source->Play();
}

void SoundManager::Update() {
  if (PlayerData* profile = PlayerData::GetInstance()) {
    if (AudioSource* music = BGMSource.get()) music->SetVolume(profile->IsPlayBGM() ? kOnVolume : 0.0f);
    for (const auto& ref : SFXSource)
      if (AudioSource* source = ref.get()) source->SetVolume(profile->IsPlaySFX() ? kOnVolume : 0.0f);
  }
  // Must follow the profile rule, since the last volume set wins. Once IsAdsTime is false again,
  // the next update restores the music by itself.
  if (IsAdsTime)
    if (AudioSource* music = BGMSource.get()) music->SetVolume(0.0f);
}

SoundManager::Clip* SoundManager::NamedClip(std::string_view name) {
// Each list entry becomes one exact, case-sensitive comparison with the field's own spelling.
#define SOUNDMANAGER_FIND(field) \
  if (name == #field) return &field;
  SOUNDMANAGER_CLIPS(SOUNDMANAGER_FIND)
#undef SOUNDMANAGER_FIND
  return nullptr;
}

const std::vector<std::string_view>& SoundManager::NamedClipNames() {
#define SOUNDMANAGER_NAME(field) #field,
  // Built on the first call; the views point at string literals, so they stay valid.
  static const std::vector<std::string_view> names = {SOUNDMANAGER_CLIPS(SOUNDMANAGER_NAME)};
#undef SOUNDMANAGER_NAME
  return names;
}

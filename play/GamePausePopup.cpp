/*
 * Pauses the board by disabling swaps while the menu is open, and keeps the sound switches, their
 * icons, the audio volumes and the profile in step. Data flows from the profile to the switches on
 * opening, and from a switch to the volumes and the profile when the player changes it. Closing
 * through OffPopupSetting enables swaps again, while Home and Replay go straight to the loading
 * screen.
 */
#include "play/GamePausePopup.h"

#include "blocks/BlockManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "play/PopupManager.h"

namespace {
void Swaps(bool on) {
  if (BlockManager* blocks = BlockManager::GetInstance()) blocks->IsSwapAble = on;
}
void PlayPopupClip() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->Popup);
}
}  // namespace

void GamePausePopup::OnPopupSetting() {
  if (PopupManager* host = PopupManager::Find()) host->SetNotchHighlight(true);
  ToggleCheck();
  PlayPopupClip();
  Swaps(false);
}

void GamePausePopup::ToggleCheck() {
  PlayerData* pd = PlayerData::GetInstance();
  if (!pd) return;
  // Set without the change handler: opening the menu must not write the profile or the volumes.
  if (engine::ui::Toggle* bgm = _soundBGM.get(); bgm && !pd->IsPlayBGM()) bgm->SetIsOnWithoutNotify(false);
  // Only an off setting is applied; with sound on, the switch keeps the state it was built with.
  if (engine::ui::Toggle* sfx = _soundSFX.get(); sfx && !pd->IsPlaySFX()) sfx->SetIsOnWithoutNotify(false);
  // The icon lists need both entries, on and off, or the icon is left as it is.
  if (_soundBGMImage && _bgmImage.size() >= 2) _soundBGMImage->SetSprite(_bgmImage[pd->IsPlayBGM() ? 0 : 1]);
  if (_soundSFXImage && _sfxImage.size() >= 2) _soundSFXImage->SetSprite(_sfxImage[pd->IsPlaySFX() ? 0 : 1]);
}

void GamePausePopup::OffPopupSetting() {
  if (closed_) return;
  // A second back key or button press during the closing animation must not play the clip or start
  // the closing again.
  closed_ = true;
  if (PopupManager* host = PopupManager::Find()) host->SetNotchHighlight(false);
  CloseWithAnimation();
  PlayPopupClip();
  Swaps(true);
}

// One handler serves both switches and tells them apart by comparing pointers; any other toggle is
// ignored.
void GamePausePopup::ChangeToggle(engine::ui::Toggle* toggle) {
  if (!toggle) return;
  SoundManager* sound = SoundManager::GetInstance();
  PlayerData* pd = PlayerData::GetInstance();
  const bool on = toggle->isOn();
  if (toggle == _soundBGM.get()) {
    if (_soundBGMImage && _bgmImage.size() >= 2) _soundBGMImage->SetSprite(_bgmImage[on ? 0 : 1]);
    // Music is silenced by volume and the source is not stopped, so switching it on needs no
    // restart here.
    if (sound && sound->BGMSource) sound->BGMSource->SetVolume(on ? 0.8f : 0.0f);
    if (pd) pd->SetIsPlayBGM(on);
  } else if (toggle == _soundSFX.get()) {
    if (_soundSFXImage && _sfxImage.size() >= 2) _soundSFXImage->SetSprite(_sfxImage[on ? 0 : 1]);
    if (sound)
      for (const auto& source : sound->SFXSource)
        if (engine::AudioSource* s = source.get()) s->SetVolume(on ? 1.0f : 0.0f);
    if (pd) pd->SetIsPlaySFX(on);
  }
}

void GamePausePopup::OnClickGoMain() {
  if (PopupManager* host = PopupManager::Find()) host->CallLoadingTutorialPop("MainScene", 100);
}

// Like OnClickGoMain, this does not go through OffPopupSetting, so the board stays locked against
// swaps while the loading screen is called.
void GamePausePopup::OnClickRePlay() {
  if (PopupManager* host = PopupManager::Find()) host->CallLoadingTutorialPop("GameScene", 0);
}

#pragma once
// The settings: music, effects and push switches, game-service sign-in, cloud save and load, and the way to the
// language chooser, the how-to-play pages, the support mail and the privacy page.
#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/PopupSetting.h"

class SetupPopup : public PopupSetting {
 public:
  using Icons = std::array<std::shared_ptr<const engine::Sprite>, 2>;  // [0] on, [1] off
  engine::Ref<engine::ui::Toggle> _soundBGM, _soundSFX, _push;
  Icons _bgmImage, _sfxImage, _pushImage;
  engine::Ref<engine::ui::Image> _soundBGMImageobj, _soundSFXImageobj, _pushImageobj;
  engine::Ref<engine::GameObject> SaveButton, LoadButton, LoginButton, LogoutButton;
  engine::Ref<engine::ui::Text> versionText;

  static constexpr float kMusicVolume = 0.8f;

  void ChangeToggle(engine::ui::Toggle& toggle);
  void OnClickLanguage();
  void OnClickSetup() { OnClickLanguage(); }
  void OnClickTutorial();
  void OnClickServiceCenter();
  void OnClickPrivacyPoilicy();
  void OnClickLogin();
  void OnClickLogout();
  void OnClickSave();
  void OnClickLoad();

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;

  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }
  void Update() override;

 private:
  void ShowSignedIn(bool signedIn);
};

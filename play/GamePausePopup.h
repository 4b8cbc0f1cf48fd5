#pragma once
// The pause menu of a stage: the music and effects switches, Home, Replay, and back to the board.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "play/PopupSetting.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

class GamePausePopup : public PopupSetting {
 public:
  engine::Ref<engine::ui::Toggle> _soundBGM, _soundSFX;
  engine::Ref<engine::ui::Image> _soundBGMImage, _soundSFXImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _bgmImage, _sfxImage;  // 0 on, 1 off

  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void PressedBackKey() override { OffPopupSetting(); }
  // The switches as the profile has them.
  void ToggleCheck();
  // The switches' change handler.
  void ChangeToggle(engine::ui::Toggle* toggle);
  void OnClickGoMain();
  void OnClickRePlay();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  bool closed_ = false;
};

#pragma once
// The victory ceremony over the board: fireworks and a cheer while the remaining moves become bonus bombs. A touch
// on the screen after its start event skips the bonus.
#include "engine/core/Ref.h"
#include "play/PopupSetting.h"

class CongratulationClearPopup : public PopupSetting {
 public:
  CongratulationClearPopup();
  bool isSkipAble = false;
  bool isSkipButtonTouch = false;

  void PressedBackKey() override {}
  void OnPopupSetting() override;
  void OffPopupSetting() override;

  // Animation events.
  void OnSfxFirePlay();
  void OnBraboPlay();
  void StartCeremony();
  // The skip; once, and only after StartCeremony.
  void TouchSkipScreen();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  bool closed_ = false;
};

// On the ceremony's touch area: a press there is the skip.
class SkipConnecter : public engine::Component {
 public:
  engine::Ref<CongratulationClearPopup> clearPopup;
  bool OnPointerDown(const engine::PointerEvent&) override;
};

#pragma once
// The question before a cloud load replaces the profile on this device.
#include "play/PopupSetting.h"

class LoadQuestionPopup : public PopupSetting {
 public:
  void OnClickLoadButton();

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override {}
  void OffPopupSetting() override;

  static void RegisterTemplate();
};

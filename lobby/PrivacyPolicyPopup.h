#pragma once
// The terms consent the intro shows on a first run: it closes only once every consent switch is on.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "play/PopupSetting.h"

class PrivacyPolicyPopup : public PopupSetting {
 public:
  std::vector<engine::Ref<engine::ui::Toggle>> _toggleList;

  void PrivacyCheck();
  void PrivacyPolicyOpenRUL();

  void PressedBackKey() override { PrivacyCheck(); }
  void OnPopupSetting() override {}
  void OffPopupSetting() override;
  void OnButtonClick() override {}

  static void RegisterTemplate();
};

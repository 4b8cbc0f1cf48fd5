#pragma once
// Short status message (cloud save and load, network), shown as a localisation term until closed.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/LocalizedText.h"
#include "play/PopupSetting.h"

class TextLogPopup : public PopupSetting {
 public:
  engine::Ref<engine::LocalizedText> _localization;

  // Term of message `num`; empty for a number outside the table.
  static std::string_view TermFor(int num);
  // Shows message `num`; any other number leaves the text as it was.
  void SetString(int num);

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override {}
  void OffPopupSetting() override;

  // Registers the "Popup_TextLog" template (panel, message, close button).
  static void RegisterTemplate();
};

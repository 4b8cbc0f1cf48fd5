#pragma once
// The waiting spinner of cloud transfers: turns its image, ignores the back key, gives up after about 5 s.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "play/PopupSetting.h"

class LoadingPopup : public PopupSetting {
 public:
  engine::Ref<engine::Transform> LoadingImage;

  void PressedBackKey() override {}
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override {}

  static constexpr float kGiveUpSeconds = 5.0f;
  // Registers the "Popup_Loading" template.
  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  engine::Sequence Spin();
  bool spinning_ = false;
};

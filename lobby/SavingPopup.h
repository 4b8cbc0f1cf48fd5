#pragma once
// The saving box: the coins held, a gauge and the box's state, following the profile while open.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "play/PopupSetting.h"

class SavingPopup : public PopupSetting {
 public:
  engine::Ref<engine::ui::Image> savingGauge_Front;
  engine::Ref<engine::LocalizedText> savingBoxInfo;
  engine::Ref<engine::ui::Text> mySavingGoldText;
  std::vector<std::shared_ptr<const engine::Sprite>> mainSprites;
  engine::Ref<engine::ui::Image> mainImage;
  int savingCoin = 0;

  // The state term of a box holding `coins`.
  static std::string_view StateTerm(int coins);
  void CheckSavingCoin();

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;

  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  engine::Sequence CheckCoroutine();
};

#pragma once
// The popups of stage play, one header: the mission guide, the booster explanation and purchase, the
// reshuffle notice, the combo praise and the few-moves warning; and their templates for the stage scene.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "play/PopupSetting.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
class LocalizedText;
}  // namespace ui
}  // namespace engine
class PopupList;
class RewardAdsButton;
class UserGold;

// The booster terms by popup index (0 hammer .. 3 rainbow bomb).
struct BoosterTerms {
  const char* name;
  const char* info;
};
const BoosterTerms* BoosterTermsOf(int index);  // null outside 0..3

class PopupMissionGuid : public PopupSetting {
 public:
  std::vector<engine::Ref<engine::ui::Image>> _mImages;
  std::vector<engine::Ref<engine::ui::Text>> _mTexts;
  engine::Ref<engine::GameObject> adsButton;
  bool _isTouchable = false;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override {}
  void OnClickScreen();
  // Animation events.
  void StartAnimation();
  void EndAnimation();
  void SerchTutorial();

 protected:
  void Awake() override;
  void Start() override { OnPopupSetting(); }

 private:
  bool holdingBoard_ = false;  // this guide's raise of the effect count is still out
  bool closed_ = false;
};

// Shared by the booster explanation and purchase: which booster the popup shows.
class ItemPopupBase : public PopupSetting {
 public:
  std::vector<engine::Ref<engine::GameObject>> _itemList, _itemShadow;
  engine::Ref<engine::ui::LocalizedText> _itemName, _itemInfomation;
  int _itemValues = 0;
  virtual void ItemSetting(int WhatItem);
};

class UseItemPopup : public ItemPopupBase {
 public:
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  // The popup's video button.
  void OnClickVideo();
};

class BuyItemPopup : public ItemPopupBase {
 public:
  std::vector<int> _itemPrice;
  engine::Ref<engine::ui::Text> _itemPayGold;
  engine::Ref<UserGold> Gold;
  engine::Ref<RewardAdsButton> rewardAdsButton;

  void ItemSetting(int WhatItem) override;
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void BuyItem();
  void OnClickShopButton();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  bool closed_ = false;
};

class ShufflePopup : public PopupSetting {
 public:
  void PressedBackKey() override {}
  void OnPopupSetting() override {}
  void OffPopupSetting() override { CloseWithAnimation(); }
};

class ComboPopup : public PopupSetting {
 public:
  void PressedBackKey() override {}
  void OnPopupSetting() override {}
  void OffPopupSetting() override {}
};

class MoveWarringPopup : public PopupSetting {
 public:
  MoveWarringPopup();
  // Its clip's event: the display's move counter pulses along.
  void ShowFiveCountAnim();
  void PressedBackKey() override {}
  void OnPopupSetting() override;
  void OffPopupSetting() override {}
  void OnButtonClick() override {}

 protected:
  void Start() override { OnPopupSetting(); }
};

namespace PlayPopups {
void Register();
void Fill(PopupList& list);
}  // namespace PlayPopups

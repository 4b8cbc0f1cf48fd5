#pragma once
// Opens one star chest: a random gold amount and two different boosters, credited when the chest is drawn,
// then flown to their counters; offers another chest while one is due.
#include <memory>
#include <vector>

#include "core/EUseItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/PopupSetting.h"

class PopupManager;
class StarChestMoveObject;

struct ItemAndSprite {
  EUseItem eUseitem = EUseItem::NONE;
  std::shared_ptr<const engine::Sprite> eUseSprite;
};

class StarChestPopup : public PopupSetting {
 public:
  engine::Ref<PopupManager> popupManager;
  int goldValue = 0;
  engine::Ref<engine::GameObject> closeButton, openButton, oneMoreButton;
  std::vector<ItemAndSprite> itemAndSprites;
  std::vector<int> getGoldList;
  std::vector<engine::Ref<engine::ui::Image>> rewardImages;
  std::vector<engine::Ref<engine::ui::Text>> rewardTexts;
  engine::Ref<engine::ui::Text> rewardGoldText;
  engine::Ref<engine::ui::Image> showItemSprite_0, showItemSprite_1;
  engine::Ref<engine::ui::Text> showItemValue_0, showItemValue_1, goldCounter;
  std::vector<engine::Ref<StarChestMoveObject>> moveObjects;
  std::vector<engine::Ref<engine::GameObject>> showParticles;
  EUseItem rewarditem_1 = EUseItem::NONE, rewarditem_2 = EUseItem::NONE;
  bool isPlay = false;
  int moveAnimations = 0;
  bool credited = false;  // the chest on show was due and has been credited

  void ItemSetting();
  void AnimationStart();
  void rewardItemActive();
  void ObjectsMove();
  void ButtonActive();
  void isPlayFalse() { isPlay = false; }
  void EndMoveAnimation();
  void OneMoreOpen();
  void OneMoreClose() { OffPopupSetting(); }

  void PressedBackKey() override;
  void OnPopupSetting() override;
  void OffPopupSetting() override;

  static int CountOf(EUseItem kind);
  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  engine::Sequence StartMove();
  engine::Sequence Opening();
  engine::Sequence CloseAfterHold();
  void Trigger(const char* name);
};

#pragma once
// The main shop: package cards and coin entries on two tabs, each bought through the platform's store, and a
// reward-video button that pays coins.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/PopupSetting.h"

class PackageSetting;
class RewardAdsButton;

enum class EShopKind { PACKAGE = 0, COIN = 1 };

// A coin entry of the coin tab.
struct PurchaserItem {
  engine::Ref<engine::GameObject> object;
  int gold = 0;
};

class ShopPopup : public PopupSetting {
 public:
  engine::Ref<RewardAdsButton> rewardAdsButton;
  engine::Ref<engine::GameObject> viewMoreButtonFrame;
  std::vector<std::shared_ptr<const engine::Sprite>> EUseItemSprites;
  std::vector<engine::Ref<PackageSetting>> packages;
  std::vector<PurchaserItem> PurchaserItems;
  std::vector<engine::Ref<engine::GameObject>> viewMoreObject;
  std::vector<std::shared_ptr<const engine::Sprite>> buttonSprites;  // [0] selected tab, [1] unselected
  engine::Ref<engine::ui::Button> packageListButton, coinListButton;
  int PackageListCount = 0;

  void ChangeShopList(EShopKind kind);
  void ViewMore(bool isbool);
  std::shared_ptr<const engine::Sprite> GetSpriteOrNull(int num) const;
  // Buys package card `num` / coin entry `num`; the store's answer decides whether anything is credited.
  void BuyPackage(int num);
  void BuyCoins(int num);

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;

  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }
};

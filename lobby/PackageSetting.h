#pragma once
// One package card of the shop: fills its slots from its content list and buys that list through the store.
#include <string>
#include <vector>

#include "core/EUseItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShopPopup;

struct PackageContent {
  EUseItem code = EUseItem::NONE;  // NONE is gold
  std::string text;                // the amount as shown
};

class PackageSetting : public engine::Component {
 public:
  engine::Ref<ShopPopup> Shop;
  engine::Ref<engine::ui::Text> TotalGoldText;
  std::vector<engine::Ref<engine::ui::Image>> PackageItemImages;
  std::vector<engine::Ref<engine::ui::Text>> PackageItemValues;
  bool _goldIsSpecial = false;
  int number = -1;  // the card's content list, set by Init

  virtual void Init(int num);

  // The content lists of the package cards, in card order, and the product each is sold as.
  static const std::vector<std::vector<PackageContent>>& Contents();
  static std::string ProductId(int num);
  // Credits every content of list `num` to the profile; false when there is no such list or no profile.
  static bool CreditContents(int num);
};

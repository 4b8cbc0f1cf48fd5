/*
 * Holds the content lists of the shop's packages and uses them twice: Init draws a list on a card,
 * and CreditContents pays it out. Both read the same table, so what is shown and what is credited
 * stay in step.
 */
#include "lobby/PackageSetting.h"

#include "core/PlayerData.h"
#include "engine/core/GameObject.h"
#include "lobby/RewardItem.h"
#include "lobby/ShopPopup.h"

const std::vector<std::vector<PackageContent>>& PackageSetting::Contents() {
  static const std::vector<std::vector<PackageContent>> kContents = {
      {{EUseItem::NONE, "1000"}, {EUseItem::HAMMER, "3"}, {EUseItem::CROSS, "3"}},
      {{EUseItem::NONE, "3000"}, {EUseItem::BOMB, "5"}, {EUseItem::COLOR, "5"}},
      {{EUseItem::NONE, "8000"}, {EUseItem::HAMMER, "10"}, {EUseItem::CROSS, "10"}, {EUseItem::BOMB, "10"},
       {EUseItem::COLOR, "10"}},
  };
  return kContents;
}

// Lists count from 0 but products from 1: list 0 is sold as lumoria.package.1.
std::string PackageSetting::ProductId(int num) { return "lumoria.package." + std::to_string(num + 1); }

bool PackageSetting::CreditContents(int num) {
  // Checked before anything is credited, so a refused call leaves the profile untouched.
  if (num < 0 || num >= int(Contents().size()) || !PlayerData::GetInstance()) return false;
  for (const PackageContent& c : Contents()[num]) CreditReward({c.code, std::atoi(c.text.c_str())});
  return true;
}

void PackageSetting::Init(int num) {
  number = num;
  if (num < 0 || num >= int(Contents().size())) {
    gameObject().SetActive(false);
    return;
  }
  // Counts slots used, not contents read. With gold held apart, list 0 puts 1000 in the gold text,
  // hammers in slot 0 and crosses in slot 1, and hiding starts at slot 2.
  int c = 0;
  for (const PackageContent& content : Contents()[num]) {
    if (content.code == EUseItem::NONE && _goldIsSpecial) {
      if (TotalGoldText) TotalGoldText->SetText(content.text);
      continue;
    }
    if (c < int(PackageItemImages.size()) && PackageItemImages[c] && int(content.code) >= 0 && int(content.code) <= 4)
      if (Shop) PackageItemImages[c]->SetSprite(Shop->GetSpriteOrNull(int(content.code)));
    if (c < int(PackageItemValues.size()) && PackageItemValues[c]) PackageItemValues[c]->SetText("x" + content.text);
    ++c;
  }
  // Slots the contents did not fill are hidden (the gold held apart takes none of them).
  for (int i = c; i < int(PackageItemImages.size()); ++i)
    if (PackageItemImages[i])
      if (engine::Transform* parent = PackageItemImages[i]->transform().parent()) parent->gameObject().SetActive(false);
}

/*
 * Adds a reward's amount to the matching balance in the profile, through that balance's getter and
 * setter.
 */
#include "lobby/RewardItem.h"

#include "core/PlayerData.h"

bool CreditReward(const RewardItem& item) {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return false;
  switch (item.useItem) {
    case EUseItem::NONE: p->SetGold(p->Gold() + item.intValue); break;
    case EUseItem::HAMMER: p->SetItemHammer(p->ItemHammer() + item.intValue); break;
    case EUseItem::CROSS: p->SetItemCross(p->ItemCross() + item.intValue); break;
    case EUseItem::BOMB: p->SetItemBomb(p->ItemBomb() + item.intValue); break;
    case EUseItem::COLOR: p->SetItemColor(p->ItemColor() + item.intValue); break;
  }
  // Means that a profile was there: a kind outside the switch also ends here, with nothing added.
  return true;
}

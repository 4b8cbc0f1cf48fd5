#pragma once
// One reward of a list: a booster count, or gold for NONE.
#include "core/EUseItem.h"

struct RewardItem {
  EUseItem useItem = EUseItem::NONE;
  int intValue = 0;
};

// Adds `item` to the profile: gold, or the booster's count. Unknown kinds add nothing. False without a profile.
bool CreditReward(const RewardItem& item);

#pragma once
// The profile's count of each booster, by booster.
#include "core/EUseItem.h"
#include "core/PlayerData.h"

// The held count of a booster; 0 for NONE or an unknown value.
inline int BoosterCount(const PlayerData& pd, EUseItem item) {
  switch (item) {
    case EUseItem::HAMMER: return pd.ItemHammer();
    case EUseItem::CROSS: return pd.ItemCross();
    case EUseItem::BOMB: return pd.ItemBomb();
    case EUseItem::COLOR: return pd.ItemColor();
    default: return 0;
  }
}

// Stores a booster's count (written to the store at once); NONE or an unknown value changes nothing.
inline void SetBoosterCount(PlayerData& pd, EUseItem item, int count) {
  switch (item) {
    case EUseItem::HAMMER: pd.SetItemHammer(count); break;
    case EUseItem::CROSS: pd.SetItemCross(count); break;
    case EUseItem::BOMB: pd.SetItemBomb(count); break;
    case EUseItem::COLOR: pd.SetItemColor(count); break;
    default: break;
  }
}

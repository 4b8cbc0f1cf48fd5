#pragma once
// Saving-box constants shared by the lobby and the profile.
struct SavingInfomation {
  static inline int isTotalSavingCoin = 12000;  // the box's capacity; the profile never stores more
};

/*
 * Declares the profile from two macro lists: each row names one scalar, and the class expands the
 * joined list once for property declarations and once for the private fields. A new scalar
 * therefore needs only a new row to get both. Star counts don't fit a row, so they sit in a map of
 * their own, with a list of stages still to be written beside it. The remaining methods load and
 * save by string key and exchange the whole profile as a cloud snapshot.
 */
#pragma once
// The player's persistent profile. Every value is an int field written to the guarded store the
// moment its property is set; LoadData reads them all once at start-up.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"

// A forward declaration is enough, because the class only takes the snapshot by reference.
struct SaveDataClass;

// Each scalar key: store key, property, field, default on load, value of a new component.
// Order is load order; the star table is read between the two lists.
#define PLAYERDATA_KEYS_BEFORE_STARS(INT, FLAG, CAPPED)  \
  INT("PresentLevel", PresentLevel, _presentLevel, 0, 0) \
  INT("Gold", Gold, _gold, 0, 0)                         \
  INT("ItemHammer", ItemHammer, _itemHammer, 3, 0)       \
  INT("ItemCross", ItemCross, _itemCross, 3, 0)          \
  INT("ItemBomb", ItemBomb, _itemBomb, 3, 0)             \
  INT("ItemColor", ItemColor, _itemColor, 3, 0)          \
  INT("Language", NumLanguage, _language, 0, 0)

// The last two numbers of a row are independent. Here they agree, and the rows with 1, 1 are
// switches that are on both in a new component and when loading falls back to the default.
#define PLAYERDATA_KEYS_AFTER_STARS(INT, FLAG, CAPPED)                    \
  INT("DailyYear", DailyYear, _dailyYear, 0, 0)                           \
  INT("DailyMonth", DailyMonth, _dailyMonth, 0, 0)                        \
  INT("DailyDay", DailyDay, _dailyDay, 0, 0)                              \
  INT("RouletteYear", RouletteYear, _RouletteYear, 0, 0)                  \
  INT("RouletteMonth", RouletteMonth, _RouletteMonth, 0, 0)               \
  INT("RouletteDay", RouletteDay, _RouletteDay, 0, 0)                     \
  FLAG("IsDailyRoulette", IsDailyRoulette, _isDailyRoulette, 0, 0)        \
  FLAG("IsAdsRoulette", IsAdsRoulette, _isAdsRoulette, 0, 0)              \
  INT("WeeklyXDay", WeeklyXDay, _weeklyXDay, 0, 0)                        \
  INT("RateUsYear", RateUsYear, _rateUsYear, 0, 0)                        \
  INT("RateUsMonth", RateUsMonth, _rateUsMonth, 0, 0)                     \
  INT("RateUsDay", RateUsDay, _rateUsDay, 0, 0)                           \
  INT("FaceBookYear", FaceBookYear, _faceBookYear, 0, 0)                  \
  INT("FaceBookMonth", FaceBookMonth, _faceBookMonth, 0, 0)               \
  INT("FaceBookDay", FaceBookDay, _faceBookDay, 0, 0)                     \
  INT("MoreGameYear", MoreGameYear, _moreGameYear, 0, 0)                  \
  INT("MoreGameMonth", MoreGameMonth, _moreGameMonth, 0, 0)               \
  INT("MoreGameDay", MoreGameDay, _moreGameDay, 0, 0)                     \
  INT("NotificationYear", NotificationYear, _notificationYear, 0, 0)      \
  INT("NotificationMonth", NotificationMonth, _notificationMonth, 0, 0)   \
  INT("NotificationDay", NotificationDay, _notificationDay, 0, 0)         \
  INT("NotificationHour", NotificationHour, _notificationHour, 0, 0)      \
  FLAG("IsPlayBGM", IsPlayBGM, _isPlayBGM, 1, 1)                          \
  FLAG("IsPlaySFX", IsPlaySFX, _isPlaySFX, 1, 1)                          \
  FLAG("IsPush", IsPush, _isPush, 1, 1)                                   \
  FLAG("IsTermsOfUse_KR", IsTermsOfUse_KR, _isTermsOfUse_KR, 0, 0)        \
  FLAG("IsTermsOfUse_EU", IsTermsOfUse_EU, _isTermsOfUse_EU, 0, 0)        \
  FLAG("IsRateUs", IsRateUs, _isRateUs, 0, 0)                             \
  FLAG("IsGpgsLogin", IsGpgsLogin, _isGpgsLogin, 0, 0)                    \
  CAPPED("SavingCoin", SavingCoin, _savingCoin, 0, 0)                     \
  INT("StarBoxOpenCount", StarBoxOpenCount, _starBoxOpenCount, 0, 0)      \
  FLAG("IsSeeLimitedPackage", IsSeeLimitedPackage, _isSeeLimitedPackage, 0, 0) \
  INT("LimitedShopYear", LimitedShopYear, _limitedShopYear, 0, 0)         \
  INT("LimitedShopMonth", LimitedShopMonth, _limitedShopMonth, 0, 0)      \
  INT("LimitedShopDay", LimitedShopDay, _limitedShopDay, 0, 0)

// For expansions that need every scalar and don't depend on where the star table is read.
#define PLAYERDATA_ALL_KEYS(INT, FLAG, CAPPED)    \
  PLAYERDATA_KEYS_BEFORE_STARS(INT, FLAG, CAPPED) \
  PLAYERDATA_KEYS_AFTER_STARS(INT, FLAG, CAPPED)

class PlayerData : public Singleton<PlayerData> {
 public:
  // Properties: Gold() / SetGold(v), ...; flags are true only when the field holds exactly 1.
#define PLAYERDATA_INT_PROP(key, Prop, field, def, init) \
  int Prop() const { return field; }                     \
  void Set##Prop(int value);
// A flag is kept as an int, so a stored 2 or -1 reads as false, just like 0.
#define PLAYERDATA_FLAG_PROP(key, Prop, field, def, init) \
  bool Prop() const { return field == 1; }                \
  void Set##Prop(bool value);
  // CAPPED rows go through the INT expander, so SavingCoin gets the same int getter and setter
  // signatures as Gold. Nothing in the declaration tells a caller that the row is of another kind.
  PLAYERDATA_ALL_KEYS(PLAYERDATA_INT_PROP, PLAYERDATA_FLAG_PROP, PLAYERDATA_INT_PROP)
#undef PLAYERDATA_INT_PROP
#undef PLAYERDATA_FLAG_PROP

  bool IsAdsFree() const { return true; }

  void LoadData();
  void SaveAllData();
  void SaveLevel();
  void SetLevelStartCount(int level, int count);
  int GetLevelStartCount(int level) const;
  int GetTotalStarCount() const;
  // Hands out the map itself, not a copy: the reference shows later changes and must not outlive
  // the component. Iteration runs in ascending key order.
  const std::map<int, int>& levelStarCount() const { return _levelStarCount; }

  int LoadGameInt(const std::string& key, int defaultValue);
  void SaveGameInt(const std::string& key, int value);
  void SaveData(const std::string& key, int value);
  float LoadGameFloat(const std::string& key);
  void SaveGameFloat(const std::string& key, float value);

  // Cloud snapshot.
  std::string ToJsonData() const;
  // The record holds plain ints, so a member missing from the snapshot can't be told from a real 0
  // here: without _isPlayBGM the record simply says 0.
  void SetCloudData(const SaveDataClass& data);

  static std::string StarKey(int level);

 protected:
  void Awake() override;

 private:
// Uses init and ignores def. ItemHammer (3, 0) thus starts at 0 in a new component; the 3 matters
// only on loading.
#define PLAYERDATA_FIELD(key, Prop, field, def, init) int field = init;
  PLAYERDATA_ALL_KEYS(PLAYERDATA_FIELD, PLAYERDATA_FIELD, PLAYERDATA_FIELD)
#undef PLAYERDATA_FIELD
  std::map<int, int> _levelStarCount;
  std::vector<int> _unsavedLevels;  // stages whose stars SaveLevel has still to write
};

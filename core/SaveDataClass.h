#pragma once
// The cloud snapshot of the profile: one JSON object, members in this order. A member missing from
// a snapshot read back stays 0 (an empty star array); unknown members are ignored.
#include <vector>

#include "engine/io/Json.h"

struct SaveDataClass {
  int _presentLevel = 0;
  int _gold = 0;
  int _itemHammer = 0;
  int _itemCross = 0;
  int _itemBomb = 0;
  int _itemColor = 0;
  std::vector<int> _levelStarCount;  // element k: stars of stage k+1
  int _dailyYear = 0;
  int _dailyMonth = 0;
  int _dailyDay = 0;
  int _weeklyXDay = 0;
  int _rateUsYear = 0;
  int _rateUsMonth = 0;
  int _rateUsDay = 0;
  int _faceBookYear = 0;
  int _faceBookMonth = 0;
  int _faceBookDay = 0;
  int _moreGameYear = 0;
  int _moreGameMonth = 0;
  int _moreGameDay = 0;
  int _notificationYear = 0;
  int _notificationMonth = 0;
  int _notificationDay = 0;
  int _notificationHour = 0;
  int _isPlayBGM = 0;
  int _isPlaySFX = 0;
  int _language = 0;
  int _isTermsOfUse_KR = 0;
  int _isTermsOfUse_EU = 0;
  int _isRateUs = 0;
  int _RouletteYear = 0;
  int _RouletteMonth = 0;
  int _RouletteDay = 0;
  int _isDailyRoulette = 0;
  int _isAdsRoulette = 0;
  int _isPush = 0;
  int _isGpgsLogin = 0;  // always written as 0, never restored
  int _savingCoin = 0;
  int _starBoxOpenCount = 0;
  int _isSeeLimitedPackage = 0;
  int _limitedShopYear = 0;
  int _limitedShopMonth = 0;
  int _limitedShopDay = 0;

  // Whether a JSON value is an object holding at least one snapshot member.
  static bool LooksLikeSnapshot(const engine::Json& j);
  // Whether every star entry j holds is 0 to 3; names the member in `bad` otherwise.
  static bool StarsInRange(const engine::Json& j, std::string* bad);
};

ENGINE_RECORD(SaveDataClass, _presentLevel, _gold, _itemHammer, _itemCross, _itemBomb, _itemColor, _levelStarCount,
              _dailyYear, _dailyMonth, _dailyDay, _weeklyXDay, _rateUsYear, _rateUsMonth, _rateUsDay, _faceBookYear,
              _faceBookMonth, _faceBookDay, _moreGameYear, _moreGameMonth, _moreGameDay, _notificationYear,
              _notificationMonth, _notificationDay, _notificationHour, _isPlayBGM, _isPlaySFX, _language,
              _isTermsOfUse_KR, _isTermsOfUse_EU, _isRateUs, _RouletteYear, _RouletteMonth, _RouletteDay,
              _isDailyRoulette, _isAdsRoulette, _isPush, _isGpgsLogin, _savingCoin, _starBoxOpenCount,
              _isSeeLimitedPackage, _limitedShopYear, _limitedShopMonth, _limitedShopDay)

inline bool SaveDataClass::LooksLikeSnapshot(const engine::Json& j) {
  if (!j.is_object()) return false;
  const engine::Json names = engine::RecordToJson(SaveDataClass{});
  for (auto it = names.begin(); it != names.end(); ++it)
    if (j.contains(it.key())) return true;
  return false;
}

inline bool SaveDataClass::StarsInRange(const engine::Json& j, std::string* bad) {
  auto it = j.find("_levelStarCount");
  if (it == j.end() || !it->is_array()) return true;
  for (const auto& e : *it)
    if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 3) {
      if (bad) *bad = "_levelStarCount";
      return false;
    }
  return true;
}

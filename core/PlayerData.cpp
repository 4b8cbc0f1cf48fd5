#include "core/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/EncryptedPlayerPrefs.h"
#include "core/SaveDataClass.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "lobby/SavingInfomation.h"
#include "play/StageManager.h"

using engine::Log;

// Setters: keep the field and write the key at once (the store flushes).
#define PLAYERDATA_INT_SET(key, Prop, field, def, init) \
  void PlayerData::Set##Prop(int value) {               \
    field = value;                                      \
    SaveGameInt(key, field);                            \
  }
#define PLAYERDATA_FLAG_SET(key, Prop, field, def, init) \
  void PlayerData::Set##Prop(bool value) {               \
    field = value ? 1 : 0;                               \
    SaveGameInt(key, field);                             \
  }
#define PLAYERDATA_CAPPED_SET(key, Prop, field, def, init)          \
  void PlayerData::Set##Prop(int value) {                           \
    field = std::min(value, SavingInfomation::isTotalSavingCoin);   \
    SaveGameInt(key, field);                                        \
  }
PLAYERDATA_ALL_KEYS(PLAYERDATA_INT_SET, PLAYERDATA_FLAG_SET, PLAYERDATA_CAPPED_SET)
#undef PLAYERDATA_INT_SET
#undef PLAYERDATA_FLAG_SET
#undef PLAYERDATA_CAPPED_SET

void PlayerData::Awake() {
  if (auto keys = EncryptedPlayerPrefs::ConfiguredKeys())
    EncryptedPlayerPrefs::InstallKeys(std::move(*keys));
  else
    Log::Error("PlayerData: no key strings configured; the profile reads defaults and is not saved");
}

std::string PlayerData::StarKey(int level) { return "Star_Level" + std::to_string(level); }

void PlayerData::LoadData() {
#define PLAYERDATA_LOAD(key, Prop, field, def, init) field = LoadGameInt(key, def);
  PLAYERDATA_KEYS_BEFORE_STARS(PLAYERDATA_LOAD, PLAYERDATA_LOAD, PLAYERDATA_LOAD)
  _levelStarCount.clear();
  _unsavedLevels.clear();
  // Only the stages with a key in the store can have stars: those are read, not 1,100 keys a load. The key of
  // stage n is exactly StarKey(n); the check keys beside it and look-alikes are passed over.
  constexpr std::string_view kStarPrefix = "Star_Level";
  for (const std::string& key : engine::Prefs::KeysStartingWith(kStarPrefix)) {
    const std::string_view digits = std::string_view(key).substr(kStarPrefix.size());
    int n = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || n < 1 || n > StageManager::TotalStage ||
        StarKey(n) != key)
      continue;
    int stars = LoadGameInt(key, 0);
    if (stars != 0) _levelStarCount[n] = stars;
  }
  PLAYERDATA_KEYS_AFTER_STARS(PLAYERDATA_LOAD, PLAYERDATA_LOAD, PLAYERDATA_LOAD)
#undef PLAYERDATA_LOAD
}

void PlayerData::SaveAllData() {
  // One flush at the end instead of one per key; the stored state after the call is the same.
  engine::Prefs::Batch batch;
#define PLAYERDATA_SAVE(key, Prop, field, def, init) SaveGameInt(key, field);
  PLAYERDATA_KEYS_BEFORE_STARS(PLAYERDATA_SAVE, PLAYERDATA_SAVE, PLAYERDATA_SAVE)
  for (const auto& [level, stars] : _levelStarCount) SaveGameInt(StarKey(level), stars);
  _unsavedLevels.clear();
  PLAYERDATA_KEYS_AFTER_STARS(PLAYERDATA_SAVE, PLAYERDATA_SAVE, PLAYERDATA_SAVE)
#undef PLAYERDATA_SAVE
}

// Only the stages whose stars changed since they were last written: the rest already sit in the store
// with their check values, and rewriting 1,100 of them cost several milliseconds on the frame of a clear.
void PlayerData::SaveLevel() {
  if (_unsavedLevels.empty()) return;
  engine::Prefs::Batch batch;  // one flush for all of them
  for (int level : _unsavedLevels) {
    auto it = _levelStarCount.find(level);
    if (it != _levelStarCount.end()) SaveGameInt(StarKey(level), it->second);
  }
  _unsavedLevels.clear();
}

void PlayerData::SetLevelStartCount(int level, int count) {
  auto it = _levelStarCount.find(level);
  if (it == _levelStarCount.end()) {
    _levelStarCount.emplace(level, count);
    _unsavedLevels.push_back(level);
  } else if (count > it->second) {
    it->second = count;  // a stage keeps its best result
    _unsavedLevels.push_back(level);
  }
  SaveLevel();
}

int PlayerData::GetLevelStartCount(int level) const {
  auto it = _levelStarCount.find(level);
  return it == _levelStarCount.end() ? 0 : it->second;
}

int PlayerData::GetTotalStarCount() const {
  int total = 0;
  for (const auto& [level, stars] : _levelStarCount) total += stars;
  return total;
}

int PlayerData::LoadGameInt(const std::string& key, int defaultValue) {
  return EncryptedPlayerPrefs::GetInt(key, defaultValue);
}

void PlayerData::SaveGameInt(const std::string& key, int value) { EncryptedPlayerPrefs::SetInt(key, value); }

void PlayerData::SaveData(const std::string& key, int value) { SaveGameInt(key, value); }

float PlayerData::LoadGameFloat(const std::string& key) { return EncryptedPlayerPrefs::GetFloat(key, 0.0f); }

void PlayerData::SaveGameFloat(const std::string& key, float value) { EncryptedPlayerPrefs::SetFloat(key, value); }

std::string PlayerData::ToJsonData() const {
  SaveDataClass data;
#define PLAYERDATA_COPY_OUT(key, Prop, field, def, init) data.field = field;
  PLAYERDATA_ALL_KEYS(PLAYERDATA_COPY_OUT, PLAYERDATA_COPY_OUT, PLAYERDATA_COPY_OUT)
#undef PLAYERDATA_COPY_OUT
  data._isGpgsLogin = 0;  // the sign-in belongs to the device, not the snapshot
  // Only stages the game has: an entry far past the last stage would make an array of that length, and a
  // restore keeps no more than TotalStage elements anyway.
  const int total = StageManager::TotalStage;
  int highest = 0;
  for (const auto& [level, stars] : _levelStarCount)
    if (level >= 1 && level <= total) highest = level;
  if (!_levelStarCount.empty() &&
      (_levelStarCount.begin()->first < 1 || _levelStarCount.rbegin()->first > total))
    Log::Warning("PlayerData: star entries outside stages 1 to " + std::to_string(total) + " left out of the snapshot");
  if (highest > 0) {
    data._levelStarCount.assign(static_cast<size_t>(highest), 0);
    for (const auto& [level, stars] : _levelStarCount)
      if (level >= 1 && level <= highest) data._levelStarCount[static_cast<size_t>(level - 1)] = stars;
  }
  return engine::WriteRecord(data);
}

void PlayerData::SetCloudData(const SaveDataClass& data) {
  const int pushBefore = _isPush;
  const int loginBefore = _isGpgsLogin;
#define PLAYERDATA_COPY_IN(key, Prop, field, def, init) field = data.field;
  PLAYERDATA_ALL_KEYS(PLAYERDATA_COPY_IN, PLAYERDATA_COPY_IN, PLAYERDATA_COPY_IN)
#undef PLAYERDATA_COPY_IN
  _isPush = pushBefore;  // the push switch and the sign-in stay the device's own
  _isGpgsLogin = loginBefore;

  const int total = StageManager::TotalStage;
  const int count = static_cast<int>(data._levelStarCount.size());
  // Peer data: stages past the last one would be written but never read back.
  const int taken = std::min(count, total);
  if (count > total)
    Log::Warning("PlayerData: cloud star array has " + std::to_string(count) + " stages; ignored the " +
                 std::to_string(count - total) + " past stage " + std::to_string(total));
  for (int k = 0; k < taken; ++k) _levelStarCount[k + 1] = data._levelStarCount[k];
  for (int level = taken + 1; level <= total; ++level) _levelStarCount[level] = 0;
  SaveAllData();
}

/*
 * Keeps the language as a number in the profile and turns it into the name given to the
 * localisation service. At start a valid stored number is used as it is; otherwise the device
 * language picks one, which is stored. A later choice by the player replaces it. Without a profile
 * the language is still applied, but not kept.
 */
#include "core/LanguageManager.h"

#include <array>
#include <utility>

#include "core/PlayerData.h"
#include "engine/io/Log.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/Localization.h"

using engine::Log;

namespace {

// The position is the stored number minus 1, so reordering would change the language of existing
// profiles. The notification and device tables use the same numbering and must change with it.
constexpr std::array<const char*, LanguageManager::kLanguageCount> kNames = {
    "English", "French",  "German", "Spanish",      "Italian",      "Russian",    "Portuguese", "Turkish",
    "Korean",  "Japanese", "Chinese (SW)", "Chinese (TW)", "Indonesian", "Malay", "Thai",       "Arabic"};

// Numbering of the push-notification texts, by language number 1..16.
constexpr std::array<int, LanguageManager::kLanguageCount> kNotification = {1, 7, 5, 6, 14, 8, 12, 13,
                                                                            0, 4, 2, 3, 9, 10, 11, 15};

// Malay is never taken from the device: only the player can choose it.
constexpr std::pair<std::string_view, int> kDevice[] = {
    {"Arabic", 16},  {"French", 2},   {"German", 3},   {"Indonesian", 13},       {"Italian", 5},
    {"Japanese", 10}, {"Korean", 9},  {"Portuguese", 7}, {"Russian", 6},         {"Spanish", 4},
    {"Thai", 15},    {"Turkish", 8}, {"ChineseSimplified", 11}, {"ChineseTraditional", 12}};

bool Valid(int number) { return number >= 1 && number <= LanguageManager::kLanguageCount; }

}  // namespace

const char* LanguageManager::LanguageName(int number) { return Valid(number) ? kNames[number - 1] : nullptr; }

// Names must match exactly. English is not in the table and gets 1 through the fallback.
int LanguageManager::NumberForDeviceLanguage(std::string_view deviceLanguage) {
  for (const auto& [name, number] : kDevice)
    if (name == deviceLanguage) return number;
  return 1;
}

void LanguageManager::Init() {
  PlayerData* profile = PlayerData::GetInstance();
  // 0 lies outside the valid range, so a missing profile takes the same path as a first start.
  int number = profile ? profile->NumLanguage() : 0;
  if (!Valid(number)) {
    std::string device = engine::sdk::Application::systemLanguage();
    number = NumberForDeviceLanguage(device);
    Log::Info("LanguageManager: device language " + device + " gives language " + std::to_string(number));
    if (profile)
      profile->SetNumLanguage(number);
    else
      Log::Warning("LanguageManager: no profile; the language is not stored");
  }
  Apply(LanguageName(number));
}

void LanguageManager::SetLanguage(int LanguageNumber) {
  // An out-of-range choice becomes English; LanguageName would give null for it, and a std::string
  // cannot be built from null.
  int number = Valid(LanguageNumber) ? LanguageNumber : 1;
  if (PlayerData* profile = PlayerData::GetInstance())
    profile->SetNumLanguage(number);
  else
    Log::Warning("LanguageManager: no profile; the language is not stored");
  Apply(LanguageName(number));
}

// Reads the profile, not the Language member, so it gives nothing without a profile even after a
// name was applied.
std::optional<std::string> LanguageManager::GetLanguages() const {
  PlayerData* profile = PlayerData::GetInstance();
  const char* name = profile ? LanguageName(profile->NumLanguage()) : nullptr;
  if (!name) return std::nullopt;
  return std::string(name);
}

int LanguageManager::GetLanguagesForNotification() const {
  PlayerData* profile = PlayerData::GetInstance();
  int number = profile ? profile->NumLanguage() : 0;
  // Korean is 9 and gives entry 8, which is 0; a missing or invalid number gives the same 0.
  return Valid(number) ? kNotification[number - 1] : 0;
}

void LanguageManager::Apply(const std::string& name) {
  Language = name;
  engine::sdk::Localization::SetLanguage(Language);
}

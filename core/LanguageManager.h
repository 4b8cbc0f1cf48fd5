#pragma once
// Turns the profile's language number into the name the localisation service knows and applies it; on the first
// start the device language picks the number, which is then kept.
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"

class LanguageManager : public Singleton<LanguageManager> {
 public:
  static constexpr int kLanguageCount = 16;

  // The name last written and applied; the localisation service reads its tables by this name.
  std::string Language;

  void Init();
  void SetLanguage(int LanguageNumber);
  // Null (nullopt) while the profile holds no number from 1 to 16.
  std::optional<std::string> GetLanguages() const;
  int GetLanguagesForNotification() const;

  // Tables: number → name (null outside 1..16); a device language name → number (1 for any language not listed).
  static const char* LanguageName(int number);
  static int NumberForDeviceLanguage(std::string_view deviceLanguage);

 private:
  void Apply(const std::string& name);
};

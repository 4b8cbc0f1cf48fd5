#pragma once
// Texts by term for the current language, read from res/Language/<name>.json (a flat object of strings).
// Parentheses are not allowed in resource names, so they are dropped from the file name:
// "Chinese (SW)" reads Language/Chinese SW.json. A term without a text returns the term itself, logged once.
#include <string>
#include <string_view>

#include "engine/sdk/Listeners.h"

namespace engine::sdk {

struct Localization {
  // Loads the language's table and notifies onLanguageChanged. False (logged) when the table is missing or
  // unreadable; the language is still selected and every term then reads as itself.
  static bool SetLanguage(std::string_view name);
  static std::string language();
  static std::string Get(std::string_view term);
  static bool Has(std::string_view term);
  static std::string ResourceName(std::string_view language);  // "Language/Chinese SW"
  static void Reset();  // tests: no language, no listeners

  static inline Listeners onLanguageChanged;  // main thread
};

}  // namespace engine::sdk

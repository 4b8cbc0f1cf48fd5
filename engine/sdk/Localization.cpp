#include "engine/sdk/Localization.h"

#include <map>

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace engine::sdk {

namespace {
struct State {
  std::string language;
  std::map<std::string, std::string, std::less<>> texts;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

std::string Localization::ResourceName(std::string_view language) {
  std::string out = "Language/";
  for (char c : language)
    if (c != '(' && c != ')') out += c;
  while (out.size() > 9 && out.back() == ' ') out.pop_back();
  return out;
}

bool Localization::SetLanguage(std::string_view name) {
  auto& s = S();
  s.language = std::string(name);
  s.texts.clear();
  bool ok = false;
  std::string res = ResourceName(name);
  if (auto text = Resources::LoadText(res)) {
    if (auto j = ParseJson(*text, res); j && j->is_object()) {
      int skipped = 0;
      for (auto it = j->begin(); it != j->end(); ++it) {
        if (it.value().is_string())
          s.texts[it.key()] = it.value().get<std::string>();
        else
          ++skipped;
      }
      if (skipped) Log::Warning("Localization: " + std::to_string(skipped) + " non-text entries in " + res + " ignored");
      ok = true;
    } else {
      Log::Warning("Localization: " + res + " is not a JSON object; terms show as themselves");
    }
  } else {
    Log::Warning("Localization: no table for \"" + std::string(name) + "\" (" + res + "); terms show as themselves");
  }
  Log::Info("Localization: language " + s.language);
  onLanguageChanged.Invoke();
  return ok;
}

std::string Localization::language() { return S().language; }

std::string Localization::Get(std::string_view term) {
  auto& s = S();
  auto it = s.texts.find(term);
  if (it != s.texts.end()) return it->second;
  Log::Once("loc:" + s.language + ":" + std::string(term), LogLevel::Warning,
            "Localization: no text for \"" + std::string(term) + "\" in " + s.language);
  return std::string(term);
}

bool Localization::Has(std::string_view term) { return S().texts.find(term) != S().texts.end(); }

void Localization::Reset() {
  S().language.clear();
  S().texts.clear();
  onLanguageChanged.Clear();
}

}  // namespace engine::sdk

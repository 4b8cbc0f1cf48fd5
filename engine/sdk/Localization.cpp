/*
 * Selects a language, loads its table of texts and looks terms up in it. SetLanguage() builds the
 * resource name, takes the table from its own cache or parses it, stores it in the shared state
 * and then tells the listeners. Get() and Has() read that state, so they follow the last language
 * set.
 */
#include "engine/sdk/Localization.h"

#include <map>
#include <memory>

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace engine::sdk {

namespace {
using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string language;
  std::shared_ptr<const Table> texts;  // null: no table, every term reads as itself
};
State& S() {
  static State s;
  return s;
}
}  // namespace

// The trim stops at 9 characters, the length of "Language/", so the prefix survives. "Chinese ()"
// first becomes "Language/Chinese " and then loses the trailing space.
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
  // Dropped before loading, so a failed load cannot show the previous language's texts.
  s.texts.reset();
  bool ok = false;
  std::string res = ResourceName(name);
  // Every stage scene sets the language again: a table read cleanly is kept while its file stays as it was.
  struct Kept {
    uint64_t version;
    std::shared_ptr<const Table> texts;
  };
  static std::map<std::string, Kept, std::less<>> kept;
  if (auto text = Resources::LoadSharedText(res)) {
    if (auto it = kept.find(res); it != kept.end() && it->second.version == text->version) {
      s.texts = it->second.texts;
      ok = true;
    } else if (auto j = ParseJson(*text->text, res); j && j->is_object()) {
      auto table = std::make_shared<Table>();
      int skipped = 0;
      for (auto it = j->begin(); it != j->end(); ++it) {
        if (it.value().is_string())
          (*table)[it.key()] = it.value().get<std::string>();
        else
          ++skipped;
      }
      // A table with skipped entries is not kept, so it is parsed again and the warning repeats
      // each time the language is set.
      if (skipped) Log::Warning("Localization: " + std::to_string(skipped) + " non-text entries in " + res + " ignored");
      else kept.insert_or_assign(res, Kept{text->version, table});
      s.texts = std::move(table);
      ok = true;
    } else {
      Log::Warning("Localization: " + res + " is not a JSON object; terms show as themselves");
    }
  } else {
    Log::Warning("Localization: no table for \"" + std::string(name) + "\" (" + res + "); terms show as themselves");
  }
  Log::Info("Localization: language " + s.language);
  // Runs after a failed load too, and last, so listeners that call Get() already see the new
  // language.
  onLanguageChanged.Invoke();
  return ok;
}

std::string Localization::language() { return S().language; }

std::string Localization::Get(std::string_view term) {
  auto& s = S();
  if (s.texts)
    if (auto it = s.texts->find(term); it != s.texts->end()) return it->second;
  // The key includes the language, so a term missing in two languages is logged once for each.
  Log::Once("loc:" + s.language + ":" + std::string(term), LogLevel::Warning,
            "Localization: no text for \"" + std::string(term) + "\" in " + s.language);
  return std::string(term);
}

bool Localization::Has(std::string_view term) {
  const auto& texts = S().texts;
  return texts && texts->find(term) != texts->end();
}

void Localization::Reset() {
  S().language.clear();
  S().texts.reset();
  onLanguageChanged.Clear();
}

}  // namespace engine::sdk

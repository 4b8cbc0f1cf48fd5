#pragma once
#include <optional>
// Key-value preference store in one file, <data>/prefs.json:
//   {"format":1,"entries":{"key":{"i":5},"other":{"f":0.5},"name":{"s":"text"}}}
// Save replaces the file atomically. Outside a Batch every Save writes at once; inside one, saves coalesce into a
// single write when the outermost Batch ends. An unreadable file is moved aside (prefs.json.bad-<time>), logged,
// and the store starts empty. A read of a missing key or of another type gives the default.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Prefs {
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);         // NaN and infinities are refused (logged)
  static void SetString(std::string_view key, std::string_view value);  // must be UTF-8 (refused, logged)
  // The value when the key holds one of that type; nullopt when it is missing or of another type.
  static std::optional<int> FindInt(std::string_view key);
  static std::optional<float> FindFloat(std::string_view key);
  static std::optional<std::string> FindString(std::string_view key);
  static bool HasKey(std::string_view key);  // any type
  static std::vector<std::string> KeysStartingWith(std::string_view prefix);  // any type, in key order
  static void DeleteKey(std::string_view key);  // takes effect on disk at the next Save
  // Writes the store if it changed since the last write; false (logged) when the file could not be written.
  static bool Save();
  // Write-behind (the game turns it on): Save builds the file's text and hands it to a writer thread, so a save
  // costs its frame no disk wait. The file is replaced just as atomically, a little later; a write that fails is
  // logged and the store stays changed, so the next Save tries again. Off: Save writes before it returns.
  static void SetWriteBehind(bool on);
  // Waits until every handed-over text is on disk; false when the last of them could not be written. Reload and
  // turning write-behind off wait too, and so does the end of the process.
  static bool Flush();

  static void Load();    // reads the file of the current data folder unless already loaded; every call above loads
  static void Reload();  // drops unsaved changes and reads <data>/prefs.json again (a data-folder change, a restart)
  static std::string filePath();  // the file the store belongs to
  static int64_t writeCount();    // files written so far in this process

  // RAII: saves made while any Batch lives become one write when the outermost one ends.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};

}  // namespace engine

#pragma once
// The preference store with a keyed MD5 check value beside every value, so a value edited outside
// the game reads as the caller's default. Values stay in the clear: this detects edits, it hides nothing.
//
// Store layout per key K: K (the value), K_encryption_check (32 hex digits), K_used_key (index 0..4).
// The private key and the five key strings live in res/Config/ProfileIntegrity.json; they are never logged.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EncryptedPlayerPrefs {
 public:
  static constexpr int KeyCount = 5;

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  static bool HasKey(const std::string& key);
  // Removes the value and both check keys; does not flush.
  static void DeleteKey(const std::string& key);

  static std::string Md5(std::string_view strToEncrypt);
  static void SaveEncryption(const std::string& key, std::string_view type, const std::string& value);
  static bool CheckEncryption(const std::string& key, std::string_view type, const std::string& value);

  // The value text of a float: floor(value * 1000) in decimal, computed in 64 bits.
  static std::string FloatText(float value);

  // The profile installs the key strings when it wakes; nothing may use the store before.
  static void InstallKeys(std::vector<std::string> keyStrings);
  static bool keysInstalled();
  // The configured key strings; nullopt (logged) when the configuration is missing or malformed.
  static std::optional<std::vector<std::string>> ConfiguredKeys();
  // Tests: forget the installed keys and the cached configuration (read again on next use).
  static void Reset();

 private:
  static std::string CheckValue(std::string_view type, const std::string& value, int index);
  static bool Ready(const std::string& key, bool forWrite);

  static inline std::string privateKey;
  static inline std::vector<std::string> keys;
  static inline bool readRefusalLogged = false;
};

#include "core/EncryptedPlayerPrefs.h"

#include <cmath>
#include <cstdio>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Md5.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"

using engine::Log;
using engine::Prefs;

namespace {

constexpr const char* kConfigName = "Config/ProfileIntegrity";
constexpr const char* kCheckSuffix = "_encryption_check";
constexpr const char* kIndexSuffix = "_used_key";

struct IntegrityConfig {
  std::string privateKey;
  std::vector<std::string> keys;
};
ENGINE_RECORD(IntegrityConfig, privateKey, keys)

// Read once per run; the values themselves never reach the log.
std::optional<IntegrityConfig>& CachedConfig(bool reload = false) {
  static std::optional<IntegrityConfig> config;
  static bool loaded = false;
  if (reload) {
    config.reset();
    loaded = false;
    return config;
  }
  if (loaded) return config;
  loaded = true;
  auto text = engine::Resources::LoadText(kConfigName);
  if (!text) {
    Log::Error("EncryptedPlayerPrefs: integrity configuration res/Config/ProfileIntegrity.json is missing");
    return config;
  }
  auto parsed = engine::ParseRecord<IntegrityConfig>(*text, "Config/ProfileIntegrity");
  bool ok = parsed && !parsed->privateKey.empty() &&
            static_cast<int>(parsed->keys.size()) == EncryptedPlayerPrefs::KeyCount;
  if (ok)
    for (const auto& k : parsed->keys) ok = ok && !k.empty();
  if (!ok) {
    Log::Error("EncryptedPlayerPrefs: integrity configuration needs a private key and 5 non-empty key strings");
    return config;
  }
  config = std::move(parsed);
  return config;
}

}  // namespace

std::optional<std::vector<std::string>> EncryptedPlayerPrefs::ConfiguredKeys() {
  const auto& config = CachedConfig();
  if (!config) return std::nullopt;
  return config->keys;
}

void EncryptedPlayerPrefs::InstallKeys(std::vector<std::string> keyStrings) {
  if (static_cast<int>(keyStrings.size()) != KeyCount) {
    Log::Error("EncryptedPlayerPrefs: refused a key table without exactly 5 key strings");
    return;
  }
  keys = std::move(keyStrings);
  readRefusalLogged = false;
}

bool EncryptedPlayerPrefs::keysInstalled() { return static_cast<int>(keys.size()) == KeyCount; }

void EncryptedPlayerPrefs::Reset() {
  keys.clear();
  readRefusalLogged = false;
  privateKey.clear();
  CachedConfig(true);
}

// The private key is taken from the configuration at first use; the key strings must be installed.
bool EncryptedPlayerPrefs::Ready(const std::string& key, bool forWrite) {
  if (privateKey.empty()) {
    if (const auto& config = CachedConfig()) privateKey = config->privateKey;
  }
  if (!privateKey.empty() && keysInstalled()) return true;
  if (forWrite)
    Log::Error("EncryptedPlayerPrefs: key strings not installed; write of \"" + key + "\" refused");
  else if (!readRefusalLogged) {
    // One line, not one per key: a profile load reads over a thousand keys.
    readRefusalLogged = true;
    Log::Warning("EncryptedPlayerPrefs: key strings not installed; \"" + key +
                 "\" reads its default, as does every read until they are");
  }
  return false;
}

std::string EncryptedPlayerPrefs::Md5(std::string_view strToEncrypt) { return engine::Md5Hex(strToEncrypt); }

std::string EncryptedPlayerPrefs::CheckValue(std::string_view type, const std::string& value, int index) {
  std::string text;
  text.reserve(type.size() + privateKey.size() + keys[index].size() + value.size() + 3);
  text.append(type).append("_").append(privateKey).append("_").append(keys[index]).append("_").append(value);
  return Md5(text);
}

std::string EncryptedPlayerPrefs::FloatText(float value) {
  // Exact in double (24-bit mantissa times 1000), and int64 holds every float up to 9.2e15.
  double scaled = std::floor(static_cast<double>(value) * 1000.0);
  if (std::isnan(scaled)) return "nan";
  if (std::isinf(scaled)) return scaled > 0 ? "inf" : "-inf";
  if (scaled >= -9.2e18 && scaled <= 9.2e18) return std::to_string(static_cast<int64_t>(scaled));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", scaled);
  return buf;
}

void EncryptedPlayerPrefs::SaveEncryption(const std::string& key, std::string_view type, const std::string& value) {
  if (!Ready(key, true)) return;
  // Its own stream, so profile writes never shift the game's random sequence.
  int index = engine::Random::Store().Range(0, KeyCount);
  Prefs::SetString(key + kCheckSuffix, CheckValue(type, value, index));
  Prefs::SetInt(key + kIndexSuffix, index);
  Prefs::Save();
}

bool EncryptedPlayerPrefs::CheckEncryption(const std::string& key, std::string_view type, const std::string& value) {
  if (!Ready(key, false)) return false;
  int index = Prefs::GetInt(key + kIndexSuffix, 0);
  if (index < 0 || index >= KeyCount) return false;
  std::string checkKey = key + kCheckSuffix;
  if (!Prefs::HasKey(checkKey)) return false;
  return Prefs::GetString(checkKey, "") == CheckValue(type, value, index);
}

void EncryptedPlayerPrefs::SetInt(const std::string& key, int value) {
  if (!Ready(key, true)) return;
  Prefs::SetInt(key, value);
  SaveEncryption(key, "int", std::to_string(value));
}

void EncryptedPlayerPrefs::SetFloat(const std::string& key, float value) {
  if (!Ready(key, true)) return;
  Prefs::SetFloat(key, value);
  SaveEncryption(key, "float", FloatText(value));
}

void EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (!Ready(key, true)) return;
  Prefs::SetString(key, value);
  SaveEncryption(key, "string", value);
}

// A value that is missing or of another type reads the default: it must never be read as 0 or "" and
// then checked against a check value that happens to fit.
int EncryptedPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto value = Prefs::FindInt(key);
  if (!value) {
    Ready(key, false);  // still says once when the store is not configured
    return defaultValue;
  }
  return CheckEncryption(key, "int", std::to_string(*value)) ? *value : defaultValue;
}

float EncryptedPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  auto value = Prefs::FindFloat(key);
  if (!value) {
    Ready(key, false);  // still says once when the store is not configured
    return defaultValue;
  }
  return CheckEncryption(key, "float", FloatText(*value)) ? *value : defaultValue;
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto value = Prefs::FindString(key);
  if (!value) {
    Ready(key, false);  // still says once when the store is not configured
    return defaultValue;
  }
  return CheckEncryption(key, "string", *value) ? *value : defaultValue;
}

bool EncryptedPlayerPrefs::HasKey(const std::string& key) { return Prefs::HasKey(key); }

void EncryptedPlayerPrefs::DeleteKey(const std::string& key) {
  Prefs::DeleteKey(key);
  Prefs::DeleteKey(key + kCheckSuffix);
  Prefs::DeleteKey(key + kIndexSuffix);
}

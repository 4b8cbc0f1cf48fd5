#pragma once
// Shared set-up of the profile tests: a fresh data folder per test, a popup host that records its calls.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/EncryptedPlayerPrefs.h"
#include "core/IPopupHost.h"
#include "core/PlayerData.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/SavedGames.h"

namespace profile_test {

struct TempDir {
  std::string path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumoria-profile-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string Sub(const std::string& name) const {
    std::string p = path + "/" + name;
    std::filesystem::create_directories(p);
    return p;
  }
};

// Switching the data folder is switching device: the store and the service state are read again.
inline void UseDataDir(const std::string& dir) {
  engine::Paths::SetDataDir(dir);
  engine::Prefs::Reload();
  engine::sdk::GameServices::Reload();
}

struct RecordingPopupHost : IPopupHost {
  std::vector<std::string> calls;  // "close" (a loading popup closed), "text N"
  bool loadingOnTop = true;
  void CallTextLog(int num) override { calls.push_back("text " + std::to_string(num)); }
  bool CloseLoadingPopupOnTop() override {
    if (!loadingOnTop) return false;
    loadingOnTop = false;
    calls.push_back("close");
    return true;
  }
};

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    EncryptedPlayerPrefs::Reset();
    engine::sdk::SavedGames::SetCloudDir("");
    engine::sdk::SavedGames::ClearFailures();
    engine::sdk::GameServices::SetSignInResult(true);
    UseDataDir(dir.Sub("device"));
    IPopupHost::SetHost(&host);
  }
  void TearDown() override {
    IPopupHost::SetHost(nullptr);
    engine::App::Reset();
    EncryptedPlayerPrefs::Reset();
    engine::sdk::SavedGames::SetCloudDir("");
    engine::sdk::SavedGames::ClearFailures();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
  }

  // A new profile component (its wake-up installs the key strings).
  static PlayerData& NewProfile() {
    auto& go = engine::CreateObject("PlayerData");
    return go.AddComponent<PlayerData>();
  }
  // The profile as the next start of the game would load it from the current data folder.
  static PlayerData& Restart() {
    engine::App::Reset();
    engine::Prefs::Reload();
    PlayerData& p = NewProfile();
    p.LoadData();
    return p;
  }

  TempDir dir;
  RecordingPopupHost host;
};

}  // namespace profile_test

#pragma once
// Runs of the game binary as a player or CI would: headless, on the test's own data folder, reading back the log
// and the profile the run left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/EncryptedPlayerPrefs.h"
#include "core/PlayerData.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "support/TempDir.h"

namespace testsupport {

class GameRunTest : public ::testing::Test {
 protected:
  // Exit code of a headless `lumoria args` on the data folder `data` under the test's folder.
  int Run(const std::string& args, const std::string& data = "data") {
    std::string cmd = std::string(LUMORIA_BINARY_DIR) + "/lumoria --headless --data-dir " + (dir / data) + " " + args +
                      " >" + (dir / "out.txt") + " 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Writes an input script and gives the switch that plays it.
  std::string Script(const std::string& text) {
    WriteFile(dir / "script.txt", text);
    return " --input-script " + (dir / "script.txt");
  }
  std::string Output() const { return ReadFile(dir / "out.txt"); }
  std::string Log(const std::string& data = "data") const { return ReadFile(dir / (data + "/lumoria.log")); }
  // The log's info lines that start with `prefix` (frame number and level stripped), in order.
  std::vector<std::string> Lines(const std::string& prefix, const std::string& data = "data") const {
    std::vector<std::string> out;
    std::istringstream in(Log(data));
    std::string line;
    while (std::getline(in, line)) {
      auto at = line.find(" info ");
      if (at != std::string::npos && line.compare(at + 6, prefix.size(), prefix) == 0) out.push_back(line.substr(at + 6));
    }
    return out;
  }
  // The profile as the game keeps it in data folder `data`; valid until the next App::Reset.
  PlayerData& Profile(const std::string& data = "data") {
    engine::App::Reset();
    engine::Paths::SetDataDir(dir / data);
    engine::Prefs::Reload();
    EncryptedPlayerPrefs::Reset();
    auto& profile = engine::CreateObject("PlayerData").AddComponent<PlayerData>();
    profile.LoadData();
    return profile;
  }
  TempDir dir;
};

}  // namespace testsupport

#pragma once
// The headless set-up the benchmark programs share: the backend and the systems `lumoria --headless` installs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/backend/Backend.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace bench {
// The stage numbers "first last" left after the switches (fewer keep the defaults); false, said on stderr,
// for a range that holds no stage.
inline bool ReadStageRange(const std::vector<std::string>& pos, int& first, int& last) {
  if (pos.size() >= 2) {
    first = std::atoi(pos[0].c_str());
    last = std::atoi(pos[1].c_str());
  }
  if (first <= 0 || last < first) {
    std::fprintf(stderr, "bad stage range %d-%d\n", first, last);
    return false;
  }
  return true;
}

// Saves go to a scratch folder of this process (PREFIX-PID), never the player's profile; with `workThere` it is
// also the working folder (the editor's reports land there) and the profile goes to its "data" folder.
inline std::filesystem::path UseScratchFolder(const std::string& prefix, const std::string& resDir, bool workThere) {
  namespace fs = std::filesystem;
  const fs::path scratch = fs::temp_directory_path() / (prefix + "-" + std::to_string(getpid()));
  const fs::path data = workThere ? scratch / "data" : scratch;
  fs::create_directories(data);
  if (workThere) fs::current_path(scratch);
  engine::Paths::SetDataDir(data.string());
  engine::Paths::SetResDir(resDir);
  engine::Log::SetEcho(false);
  return scratch;
}

// Null when the backend cannot open; keep the result alive while the game runs.
inline std::unique_ptr<engine::Backend> OpenHeadlessGame(const engine::BackendConfig& config) {
  engine::Screen::SetSize(config.width, config.height);
  std::unique_ptr<engine::Backend> backend = engine::MakeHeadlessBackend();
  if (!backend->Open(config)) return nullptr;
  engine::Backend::SetCurrent(backend.get());
  engine::InputSystem::Install();
  engine::RenderSystem::Install();
  engine::UiSystem::Install();
  return backend;
}
}  // namespace bench

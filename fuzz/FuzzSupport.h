#pragma once
// Shared set-up of the fuzz targets: a private data folder, quiet logging, the game's own content.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace fuzzsupport {

// A data folder of this process, made once.
inline const std::string& DataDir() {
  static const std::string dir = [] {
    // In memory where the machine has it: every profile write syncs its file.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path();
    auto d = base / ("lumoria-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

inline void QuietStart() {
  static const bool once = [] {
    engine::Log::SetEcho(false);
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    engine::Paths::SetDataDir(DataDir());
    return true;
  }();
  (void)once;
}

}  // namespace fuzzsupport

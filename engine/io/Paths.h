#pragma once
// Where the game reads and writes: data (profile, prefs, logs), res (JSON content), asset roots, editor output.
// Every getter returns a copy so worker threads may read them while the main thread sets them.
#include <string>
#include <vector>

namespace engine {

struct Paths {
  static void SetDataDir(std::string dir);
  static std::string dataDir();  // default $XDG_DATA_HOME/lumoria, else ~/.local/share/lumoria
  static void SetResDir(std::string dir);
  static std::string resDir();  // default the source tree's res/
  static void SetAssetRoots(std::vector<std::string> roots);
  static std::vector<std::string> assetRoots();  // default source assets/, then the generated ones
  static void SetOutDir(std::string dir);
  static std::string outDir();  // editor outputs; default the working folder
  static std::string DefaultDataDir();
};

}  // namespace engine
